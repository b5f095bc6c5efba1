#include "platform/path_combine.h"

#include <gtest/gtest.h>

TEST(PathCombine, JoinsStoredPaths)
{
    EXPECT_EQ(CombinePath(QStringLiteral("/p/prog"), QStringLiteral("..\\logs\\")), QStringLiteral("/p/logs"));
    EXPECT_EQ(CombinePath(QStringLiteral("/p/prog/"), QStringLiteral("/abs/x")), QStringLiteral("/abs/x"));
    EXPECT_EQ(CombinePath(QStringLiteral("/p/prog"), QString()), QStringLiteral("/p/prog"));
    EXPECT_EQ(PathInsideFolder(QStringLiteral("/p"), QStringLiteral("\\x\\.\\y")), QStringLiteral("/p/x/y"));
    EXPECT_TRUE(IsPathInsideFolder(QStringLiteral("/p/x"), QStringLiteral("/p")));
    EXPECT_TRUE(IsPathInsideFolder(QStringLiteral("/x"), QStringLiteral("/")));
    EXPECT_FALSE(IsPathInsideFolder(QStringLiteral("/p"), QStringLiteral("/p")));
    EXPECT_FALSE(IsPathInsideFolder(QStringLiteral("/px/y"), QStringLiteral("/p")));
}
