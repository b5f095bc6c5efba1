#include "core/tokenizer.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList Tokens(const CTokenizer& tokenizer)
{
    QStringList tokens;
    for (int i = 0; i < tokenizer.GetCount(); ++i)
        tokens << tokenizer.GetAt(i);
    return tokens;
}

} // namespace

TEST(Tokenizer, CutsAtEveryDelimiter)
{
    struct Case
    {
        const char16_t* text;
        char16_t delimiter;
        bool skipEmpty;
        QStringList expected;
    };
    const Case cases[] = {
        {u"a//b/", u'/', false, {"a", "", "b", ""}},
        {u"a//b/", u'/', true, {"a", "b"}},
        {u"", u'/', false, {""}},
        {u"", u'/', true, {}},
        {u"/", u'/', false, {"", ""}},
        {u"/", u'/', true, {}},
        {u"abc", u'/', false, {"abc"}},
        {u"/join #a", u'/', false, {"", "join #a"}},
        {u"Section1\nSection2", u'\n', false, {"Section1", "Section2"}},
        {u"nick\t\tmessage", u'\t', false, {"nick", "", "message"}},
        {u"0,10", u',', false, {"0", "10"}},
        {u"\u65e5\u672c\u3001\u8a9e", u'\u3001', false, {"\u65e5\u672c", "\u8a9e"}},
    };
    for (const Case& c : cases) {
        CTokenizer tokenizer;
        int count = tokenizer.Tokenize(QString::fromUtf16(c.text), QChar(c.delimiter), c.skipEmpty);
        EXPECT_EQ(count, c.expected.size()) << QString::fromUtf16(c.text).toStdString() << " skip " << c.skipEmpty;
        EXPECT_EQ(Tokens(tokenizer).join(u"|").toStdString(), c.expected.join(u"|").toStdString())
            << QString::fromUtf16(c.text).toStdString() << " skip " << c.skipEmpty;
    }
}

TEST(Tokenizer, OutOfRangeGivesAnEmptyStringThatIsNotNull)
{
    CTokenizer tokenizer(QStringLiteral("a/b"), u'/');
    for (int i : {-1, 2, 100}) {
        EXPECT_TRUE(tokenizer.GetAt(i).isEmpty()) << i;
        EXPECT_FALSE(tokenizer.GetAt(i).isNull()) << i;
        EXPECT_TRUE(tokenizer.ViewAt(i).isEmpty()) << i;
    }
    EXPECT_EQ(tokenizer.ViewAt(1), u"b");
    CTokenizer empty;
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_FALSE(empty.GetAt(0).isNull());
    EXPECT_FALSE(empty.Next().isNull());
}

TEST(Tokenizer, NextWalksTheTokensAndStaysAtTheEnd)
{
    CTokenizer tokenizer(QStringLiteral("first second"), u' ');
    EXPECT_EQ(tokenizer.Next(), QStringLiteral("first"));
    EXPECT_EQ(tokenizer.Next(), QStringLiteral("second"));
    for (int i = 0; i < 3; ++i) {
        QString past = tokenizer.Next();
        EXPECT_TRUE(past.isEmpty());
        EXPECT_FALSE(past.isNull());
    }

    // Tokenizing again replaces the tokens and restarts the walk.
    EXPECT_EQ(tokenizer.Tokenize(QStringLiteral("x,,y"), u',', true), 2);
    EXPECT_EQ(tokenizer.Next(), QStringLiteral("x"));
    EXPECT_EQ(tokenizer.Next(), QStringLiteral("y"));
    EXPECT_TRUE(tokenizer.Next().isEmpty());
}

TEST(Tokenizer, KeepsItsOwnCopyOfTheText)
{
    QString text = QStringLiteral("one,two");
    CTokenizer tokenizer(text, u',');
    QStringView view = tokenizer.ViewAt(1);
    text[0] = u'X';
    text.append(QStringLiteral(",three"));
    EXPECT_EQ(tokenizer.GetCount(), 2);
    EXPECT_EQ(tokenizer.GetAt(0), QStringLiteral("one"));
    EXPECT_EQ(view, u"two");

    CTokenizer copy = tokenizer;
    tokenizer.Tokenize(QStringLiteral("other"), u',');
    EXPECT_EQ(Tokens(copy), QStringList({"one", "two"}));
}
