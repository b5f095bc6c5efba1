#include "core/util/decimal_text.h"

#include <QString>
#include <gtest/gtest.h>

#include <limits>

TEST(DecimalText, ReadsLikeTheCRuntime)
{
    struct Case
    {
        const char16_t* text;
        int value;
        std::int64_t value64;
    };
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
    const Case cases[] = {
        {u"", 0, 0},
        {u"abc", 0, 0},
        {u"42", 42, 42},
        {u" \t+42x7", 42, 42},
        {u"-17", -17, -17},
        {u"- 5", 0, 0},
        {u"2147483647", kIntMax, 2147483647},
        {u"2147483648", kIntMax, 2147483648LL},
        {u"-2147483648", kIntMin, -2147483648LL},
        {u"-2147483649", kIntMin, -2147483649LL},
        {u"9223372036854775807", kIntMax, kMax64},
        {u"99999999999999999999999", kIntMax, kMax64},
        {u"-9223372036854775808", kIntMin, kMin64},
        {u"-99999999999999999999999", kIntMin, kMin64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WtoiValue(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(Wtoi64Value(c.text), c.value64) << QString::fromUtf16(c.text).toStdString();
    }
}
