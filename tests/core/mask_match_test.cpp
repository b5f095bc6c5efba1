#include "core/mask_match.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct MaskCase
{
    const char16_t* text;
    const char16_t* mask;
    bool matches;
};

// Reference: the plain dynamic-programming glob over UTF-16 units, ASCII case folding only.
bool ReferenceMatch(const QString& text, const QString& mask)
{
    const QString lowered = text.toLower();
    const QChar* t = lowered.constData();
    for (const QString& alternative : mask.split(u';')) {
        const qsizetype n = text.size(), m = alternative.size();
        // can[j][i]: alternative from j matches text from i; two rows of it, j + 1 and j.
        std::vector<char> rows(2 * (n + 1), 0);
        char* next = rows.data();
        char* row = next + n + 1;
        next[n] = 1;
        for (qsizetype j = m - 1; j >= 0; --j) {
            const char16_t p = alternative[j].toLower().unicode();
            row[n] = p == u'*' && next[n];
            for (qsizetype i = n - 1; i >= 0; --i) {
                if (p == u'*')
                    row[i] = next[i] || row[i + 1];
                else
                    row[i] = (p == u'?' || p == t[i].unicode()) && next[i + 1];
            }
            std::swap(next, row);
        }
        if (next[0])
            return true;
    }
    return false;
}

// "*", then units - 2 - distinct units of "a?" pairs, then distinct letters, then "*".
QString LongSegmentMask(int units, int distinct)
{
    QString mask(1, u'*');
    for (int i = 0; i < units - 2 - distinct; ++i)
        mask += i % 2 == 0 ? u'a' : u'?';
    for (int i = 0; i < distinct; ++i)
        mask += QChar(char16_t(0x4E00 + i));
    return mask + u'*';
}

} // namespace

TEST(MaskMatch, Cases)
{
    const MaskCase cases[] = {
        {u"Nick!user@host.example", u"nick!*@*", true},
        {u"nick!user@host.example", u"NICK!*@*", true},
        {u"[x]bot!~b@a.b", u"[x]*!*@*", true},
        {u"xbot!~b@a.b", u"[x]*!*@*", false},
        {u"\\o/!u@h", u"\\o/*", true},
        {u"n!u@users/foo", u"*!*@*/foo", true},
        {u"n!u@users/foobar", u"*!*@*/foo", false},
        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},
        {u"", u"*", true},
        {u"", u"", true},
        {u"x", u"", false},
        {u"abc", u"abc", true},
        {u"abcd", u"abc", false},
        {u"abc", u"a**c", true},
        {u"ab", u"a*b*", true},
        {u"aXbYc", u"a*b*c", true},
        {u"acb", u"a*b*c", false},
        {u"abab", u"*ab", true},
        {u"aab", u"*?ab", true},
        {u"ab", u"*?ab", false},
        {u"one", u"two;one", true},
        {u"three", u"two;one", false},
        {u"", u"two;", true},
        {u"日本!u@h", u"日?!*", true},
        {u"ÄBC!u@h", u"äbc!*", true},
        {u"n!u@host", u"*!*@ho?t;x", true},
        // Unicode folding on either side, beside ASCII.
        {u"\u212A!u@h", u"k!*", true},
        {u"K!u@h", u"\u212A!*", true},
        {u"\u00C4B!u@H", u"\u00E4b!*@h", true},
        {u"\u00C4B!u@H", u"ab!*", false},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(MatchMask(QString::fromUtf16(c.text), QString::fromUtf16(c.mask)), c.matches)
            << QString::fromUtf16(c.text).toStdString() << " ~ " << QString::fromUtf16(c.mask).toStdString();
}

TEST(MaskMatch, OneCharacterIsOneCodePoint)
{
    EXPECT_TRUE(MatchMask(u"a\U0001F600b", u"a?b"));
    EXPECT_FALSE(MatchMask(u"a\U0001F600b", u"a??b"));
}

TEST(MaskMatch, AgreesWithReferenceOnRandomMasks)
{
    std::mt19937 random(12345);
    const QString letters = QStringLiteral("abAB*?;");
    auto make = [&](int maxLength, int alphabet) {
        QString s;
        int length = int(random() % (maxLength + 1));
        for (int i = 0; i < length; ++i)
            s += letters[int(random() % alphabet)];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        QString text = make(10, 4);
        QString mask = make(8, 7);
        ASSERT_EQ(MatchMask(text, mask), ReferenceMatch(text, mask))
            << text.toStdString() << " ~ " << mask.toStdString();
    }
}

TEST(MaskMatch, AgreesWithReferenceOnSegmentsOfManyWords)
{
    // Segments of up to 300 units cut from the text, some units turned into "?" and some changed, so
    // that they match at some places, nearly match at others, and hold letters both common and rare.
    std::mt19937 random(54321);
    const QString common = QStringLiteral("ab");
    const QString rare = QStringLiteral("xyz\u3042");
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int length = 100 + int(random() % 500);
        for (int i = 0; i < length; ++i)
            text += random() % 50 == 0 ? rare[int(random() % rare.size())] : common[int(random() % common.size())];
        QString mask;
        for (int piece = 1 + int(random() % 2); piece > 0; --piece) {
            const int size = 1 + int(random() % 300);
            QString segment = text.mid(int(random() % text.size()), size);
            for (QChar& c : segment) {
                const unsigned roll = random() % 100;
                if (roll < 30)
                    c = u'?';
                else if (roll < 31)
                    c = rare[int(random() % rare.size())];
            }
            mask += u'*' + segment;
        }
        mask += u'*';
        ASSERT_EQ(MatchMask(text, mask), ReferenceMatch(text, mask))
            << text.toStdString() << " ~ " << mask.toStdString();
    }
}

TEST(MaskMatch, LongMasksAndTexts)
{
    // The shapes that make a backtracking matcher take exponential or quadratic time.
    const QString text = QString(65536, u'a');
    QString stars;
    for (int i = 0; i < 32768; ++i)
        stars += QStringLiteral("a*");
    EXPECT_TRUE(MatchMask(text, stars));
    EXPECT_FALSE(MatchMask(text, stars + u'b'));
    EXPECT_FALSE(MatchMask(text, u'*' + QString(200, u'a') + u'b' + u'*'));
    EXPECT_FALSE(MatchMask(text, u'*' + QString(100, u'?') + QString(100, u'a') + u'b' + u'*'));
    EXPECT_TRUE(MatchMask(text + u'b' + text, u'*' + QString(100, u'?') + u'b' + QString(70, u'?') + u'*'));
    EXPECT_TRUE(MatchMask(text, text));
    EXPECT_FALSE(MatchMask(text, QString(65535, u'a') + u'?' + u'?'));
}

TEST(MaskMatch, LongSegmentOfManyDistinctLetters)
{
    // One segment of 10,200 units, 6,600 of them distinct letters, against 20,000 units of text.
    const QString mask = LongSegmentMask(10202, 6600);
    const QString segment = mask.mid(1, mask.size() - 2);
    QString fitting = segment;
    fitting.replace(u'?', u'b');
    QString nearMiss = fitting;
    nearMiss[nearMiss.size() - 1] = u'z';
    const QString texts[] = {
        QString(20000, u'a'),
        QString(4000, u'a') + fitting + QString(20000 - 4000 - fitting.size(), u'c'),
        QString(4000, u'a') + nearMiss + QString(20000 - 4000 - nearMiss.size(), u'c'),
    };
    const bool expected[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReferenceMatch(texts[i], mask), expected[i]) << i;
        EXPECT_EQ(MatchMask(texts[i], mask), expected[i]) << i;
    }
}

TEST(MaskMatch, SubjectAgainstManyMasks)
{
    QStringList masks;
    for (int i = 0; i < 5000; ++i)
        masks << QStringLiteral("nick%1!*@*").arg(i);
    CMaskSubject subject(u"NICK4999!user@host");
    EXPECT_TRUE(subject.MatchesAny(masks));
    EXPECT_FALSE(CMaskSubject(u"other!user@host").MatchesAny(masks));
    EXPECT_FALSE(subject.MatchesAny({}));
}
