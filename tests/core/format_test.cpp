#include "core/format.h"

#include <gtest/gtest.h>

#include <limits>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <clocale>
#include <ctime>
#include <locale.h>

namespace {

std::tm MakeTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    std::time_t when = timegm(&t);
    gmtime_r(&when, &t); // fills the weekday and the day of the year
    return t;
}

// What the C library's strftime gives for "%" + letter in the C locale.
QString CLibraryField(char letter, const std::tm& t)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char format[3] = {'%', letter, 0};
    char buffer[64];
    size_t n = strftime_l(buffer, sizeof buffer, format, &t, c);
    freelocale(c);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(n));
}

} // namespace

TEST(Format, LettersEscapesAndUnknowns)
{
    CFormat format;
    format.Set(u'n', QStringLiteral("guest"));
    format.Set(u'c', QStringLiteral("#chan"));
    format.Set(u'\u540d', QStringLiteral("name"));
    const struct
    {
        const char16_t* pattern;
        const char16_t* expected;
    } cases[] = {
        {u"%n said %%", u"guest said %"},
        {u"%q", u"q"},
        {u"100%", u"100"},
        {u"%", u""},
        {u"", u""},
        {u"50%%", u"50%"},
        {u"%%%n%%", u"%guest%"},
        {u"%n%c%n", u"guest#changuest"},
        {u"<%n> %@%c", u"<guest> @#chan"},
        {u"%\u540d!", u"name!"},
        {u"%?", u""},
        {u"a\U0001F600b", u"a\U0001F600b"},
        {u"%\U0001F600", u"\U0001F600"},
        {u"\r%02d%%m", u"\r02d%m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format.Format(c.pattern).toStdString(), QString::fromUtf16(c.expected).toStdString())
            << QString::fromUtf16(c.pattern).toStdString();
}

TEST(Format, ParametersAreReplacedAndWinOverTimeFields)
{
    const std::tm t = MakeTime(2024, 3, 5, 7, 8, 9);
    CFormat format;
    format.Set(u'H', QStringLiteral("hour"));
    format.Set(u'm', QStringLiteral("first"));
    format.Set(u'm', QStringLiteral("message"));
    format.Set(u'x', QString());
    EXPECT_EQ(format.Format(u"%H:%M %m [%x]", t), QStringLiteral("hour:08 message []"));
    EXPECT_EQ(format.Get(u'm'), QStringLiteral("message"));
    EXPECT_FALSE(format.Get(u'x').isNull());
    EXPECT_TRUE(format.Get(u'z').isNull());

    format.Clear();
    EXPECT_EQ(format.Format(u"%H:%M %m", t), QStringLiteral("07:08 03"));
    EXPECT_TRUE(format.Get(u'm').isNull());
}

TEST(Format, TheStackPopsInReverseOrder)
{
    CFormat format;
    format.PushArg(QStringLiteral("x"));
    format.PushArg(QStringLiteral("y"));
    EXPECT_EQ(format.Format(u"%? %?"), QStringLiteral("y x"));
    EXPECT_EQ(format.Format(u"[%?]"), QStringLiteral("[]"));
    EXPECT_TRUE(format.PopArg().isNull());

    format.PushArg(QStringLiteral("a"));
    format.PushArg(QString());
    format.PushArg(QStringLiteral("b%n%?"));
    EXPECT_EQ(format.PopArg(), QStringLiteral("b%n%?"));
    QString empty = format.PopArg();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull()) << "a pushed empty text is not an empty stack";
    format.PushArg(QStringLiteral("50%"));
    EXPECT_EQ(format.Format(u"%? %?"), QStringLiteral("50% a")) << "pushed text is not expanded";

    format.PushArg(QStringLiteral("left"));
    format.Set(u'n', QStringLiteral("nick"));
    format.Clear();
    EXPECT_TRUE(format.PopArg().isNull());
    EXPECT_EQ(format.Format(u"%n"), QStringLiteral("n"));
}

TEST(Format, LongTextsAroundTimeFieldsComeOutWhole)
{
    const std::tm t = MakeTime(2024, 9, 4, 13, 5, 9); // a Wednesday in September
    const QString longText(300, u'n');
    const QString longArg(200, u'a');
    CFormat format;
    for (char16_t letter = 1; letter < 128; ++letter)
        if (letter != u'%' && letter != u'?' && letter != u'A' && letter != u'B' && letter != u'X')
            format.Set(QChar(letter), QString(1, QChar(letter)).toUpper());
    format.Set(u'n', longText);
    format.PushArg(longArg);
    format.PushArg(QStringLiteral("b"));
    EXPECT_EQ(format.Format(u"%n%A %B %X%?%?|%c", t),
              longText + QStringLiteral("Wednesday September 13:05:09b") + longArg + QStringLiteral("|C"));
    EXPECT_EQ(format.Format(u"%c%d%Z"), QStringLiteral("CDZ"));

    format.Clear();
    EXPECT_EQ(format.Format(u"%c%A", t), QStringLiteral("cWednesday"));
    const QString empty = format.Format(u"%");
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

TEST(Format, TimeFieldsMatchTheCLibrary)
{
    const std::tm times[] = {
        MakeTime(2024, 3, 5, 7, 8, 9),    MakeTime(2000, 1, 1, 0, 0, 0),   MakeTime(1999, 12, 31, 23, 59, 59),
        MakeTime(2023, 7, 16, 12, 30, 0), MakeTime(2031, 9, 20, 13, 1, 2), MakeTime(2010, 2, 28, 11, 59, 58),
    };
    for (const std::tm& t : times) {
        for (char letter : {'A', 'B', 'H', 'I', 'M', 'S', 'X', 'Y', 'a', 'b', 'd', 'm', 'x', 'y'}) {
            CFormat format;
            const char16_t pattern[] = {u'%', static_cast<char16_t>(letter), 0};
            EXPECT_EQ(format.Format(pattern, t).toStdString(), CLibraryField(letter, t).toStdString())
                << letter << " " << t.tm_year + 1900 << "-" << t.tm_mon + 1 << "-" << t.tm_mday << " " << t.tm_hour;
        }
    }
}

TEST(Format, TimeFieldsAsTheyAppearInPatterns)
{
    CFormat format;
    format.Set(u's', QStringLiteral("libera"));
    format.Set(u'c', QStringLiteral("#vesker"));
    const std::tm t = MakeTime(2024, 3, 5, 13, 8, 9);
    EXPECT_EQ(format.Format(u"-------- Start logging at %y/%m/%d %H:%M:%S", t),
              QStringLiteral("-------- Start logging at 24/03/05 13:08:09"));
    EXPECT_EQ(format.Format(u"%c\\%y%m%d-%s.txt", t), QStringLiteral("#vesker\\240305-libera.txt"));
    EXPECT_EQ(format.Format(u"%I %a %b %Y", t), QStringLiteral("01 Tue Mar 2024"));

    const QDateTime local(QDate(2024, 3, 5), QTime(13, 8, 9));
    EXPECT_EQ(format.Format(u"%Y/%m/%d %H:%M:%S %A", local), QStringLiteral("2024/03/05 13:08:09 Tuesday"));
    EXPECT_EQ(format.Format(u"%H:%M", local.toUTC()), QStringLiteral("13:08")) << "shown in local time";
}

TEST(Format, WithoutAGivenTimeUsesTheLocalClock)
{
    // The system clock may be stepped while we look at it: a reading that falls outside its bounds is
    // taken again, a few times. The seconds clock that the format reads may lag the precise one by a
    // tick, so the reading may show the second before.
    CFormat format;
    bool within = false;
    QString text;
    for (int attempt = 0; attempt < 5 && !within; ++attempt) {
        const QDateTime before = QDateTime::currentDateTime();
        text = format.Format(u"%Y-%m-%d %H:%M:%S");
        const QDateTime after = QDateTime::currentDateTime();
        const QDateTime shown = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_TRUE(shown.isValid()) << text.toStdString();
        within = shown >= before.addMSecs(-before.time().msec()).addSecs(-1) && shown <= after;
    }
    EXPECT_TRUE(within) << text.toStdString();
}

TEST(Format, ResourceStringOfAnUnknownNumberIsEmpty)
{
    EXPECT_TRUE(FormatResourceString(4000000000u, 1, QStringLiteral("x")).isEmpty());
    EXPECT_EQ(FormatResourceString(4000000000u), FormatString(LoadResourceString(4000000000u)));
}

TEST(Format, WhatDependsOnlyOnTheTime)
{
    CFormat format;
    format.Set(u'm', QStringLiteral("message"));
    const struct
    {
        const char16_t* pattern;
        bool onlyTime;
    } cases[] = {
        {u"", true},      {u"%H:%M ", true}, {u"\r00%H:%M:%S ", true}, {u"100%% %x", true}, {u"%: %", true},
        {u"[%m]", false}, {u"%H %?", false}, {u"%%m", true},           {u"%%%m", false},    {u"%Y/%d/%b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format.DependsOnlyOnTime(QStringView(c.pattern)), c.onlyTime)
            << QString::fromUtf16(c.pattern).toStdString();
}

TEST(Format, TimeFieldsOfFarOffYearsDoNotOverflow)
{
    std::tm t{};
    t.tm_year = std::numeric_limits<int>::max();
    t.tm_mon = 11;
    t.tm_mday = 31;
    CFormat format;
    EXPECT_EQ(format.Format(u"%Y/%m/%d", t), QStringLiteral("2147485547/12/31"));
    t.tm_year = std::numeric_limits<int>::min();
    EXPECT_EQ(format.Format(u"%Y", t), QStringLiteral("-2147481748"));
}

TEST(Format, ValueSpansMarkTheTextsOfLettersAndArguments)
{
    CFormat format;
    format.Set(u'n', QStringLiteral("bob"));
    format.Set(u'e', QString());
    format.PushArg(QStringLiteral("7"));
    std::vector<CFormat::CValueSpan> spans;
    EXPECT_EQ(format.Format(u"<%n>%%%e%?%q!", spans), QStringLiteral("<bob>%7q!"));
    // The empty letter and the pattern's own characters take no span.
    EXPECT_EQ(spans, (std::vector<CFormat::CValueSpan>{{1, 4}, {6, 7}}));
    EXPECT_EQ(format.Format(u"plain", spans), QStringLiteral("plain"));
    EXPECT_TRUE(spans.empty());
}
