#include "platform/random.h"
#include "platform/tick_clock.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TickClock, NeverGoesBack)
{
    std::uint64_t before = GetTickCount64();
    EXPECT_GE(GetTickCount64(), before);
}

TEST(Random, StaysInRangeAndRepeatsForOneSeed)
{
    SeedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        int value = Random();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        first.push_back(value);
    }
    SeedRandom(42);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Random(), first[i]);
}
