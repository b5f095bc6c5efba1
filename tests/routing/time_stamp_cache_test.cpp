#include "routing/time_stamp_cache.h"

#include <gtest/gtest.h>

namespace {

std::tm At(int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 29;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(TimeStampCache, GivesWhatTheFormatGivesForEveryPatternAndTime)
{
    CFormat format;
    format.Set(u'n', QStringLiteral("nick"));
    CTimeStampCache cache;
    QString pattern = QStringLiteral("%H:%M:%S ");
    EXPECT_EQ(cache.Expand(format, pattern, At(12, 34, 56)), QStringLiteral("12:34:56 "));
    EXPECT_EQ(cache.Expand(format, pattern, At(12, 34, 56)), QStringLiteral("12:34:56 "));
    EXPECT_EQ(cache.Expand(format, pattern, At(12, 34, 57)), QStringLiteral("12:34:57 "));

    // The pattern changed in place, and to a new one.
    pattern[2] = u'.';
    EXPECT_EQ(cache.Expand(format, pattern, At(12, 34, 57)), QStringLiteral("12.34:57 "));
    const QString withLetter = QStringLiteral("%H <%n> ");
    EXPECT_EQ(cache.Expand(format, withLetter, At(1, 2, 3)), QStringLiteral("01 <nick> "));

    // A pattern with a letter follows the letter's text within the same second.
    format.Set(u'n', QStringLiteral("other"));
    EXPECT_EQ(cache.Expand(format, withLetter, At(1, 2, 3)), QStringLiteral("01 <other> "));
}

} // namespace
