#include "res/string_table.h"

#include <gtest/gtest.h>

TEST(StringTable, NumbersAreUniqueAndUnknownOnesAreNull)
{
    EXPECT_TRUE(DuplicateResourceIds().empty());
    EXPECT_TRUE(LoadResourceString(0).isNull());
    EXPECT_TRUE(LoadResourceString(4000000000u).isNull());
}
