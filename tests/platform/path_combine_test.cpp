#include "platform/path_combine.h"

#include <gtest/gtest.h>

TEST(PathCombine, JoinsStoredPaths)
{
    EXPECT_EQ(CombinePath(QStringLiteral("/p/prog"), QStringLiteral("..\\logs\\")), QStringLiteral("/p/logs"));
    EXPECT_EQ(CombinePath(QStringLiteral("/p/prog/"), QStringLiteral("/abs/x")), QStringLiteral("/abs/x"));
    EXPECT_EQ(CombinePath(QStringLiteral("/p/prog"), QString()), QStringLiteral("/p/prog"));
    EXPECT_EQ(CombinePath(QString(), QStringLiteral("a\\..\\..\\b")), QStringLiteral("../b"));
    EXPECT_TRUE(IsPathInsideFolder(QStringLiteral("/p/x"), QStringLiteral("/p")));
    EXPECT_TRUE(IsPathInsideFolder(QStringLiteral("/x"), QStringLiteral("/")));
    EXPECT_FALSE(IsPathInsideFolder(QStringLiteral("/p"), QStringLiteral("/p")));
    EXPECT_FALSE(IsPathInsideFolder(QStringLiteral("/px/y"), QStringLiteral("/p")));
}

TEST(PathCombine, PathInsideFolderNeverLeavesIt)
{
    struct Case
    {
        const char* folder;
        const char* path;
        const char* expected; // "": refused
    } cases[] = {
        {"/p", "\\x\\.\\y", "/p/x/y"},
        {"/p/", "x//y/", "/p/x/y"},
        {"/p", "/abs/x", "/p/abs/x"},
        {"/p", "C:\\x", "/p/C:/x"},
        {"/p", "a\\..\\b", "/p/b"},
        {"/p", "a/b/../../c", "/p/c"},
        {"/p", "...", "/p/..."},
        {"/p", "..x/y..", "/p/..x/y.."},
        {"/home/u/profile/theme/image/", "..\\..\\..\\..\\etc\\passwd", ""},
        {"/home/u/profile/theme/", "../../general", ""},
        {"/p", "..", ""},
        {"/p", "a/../..", ""},
        {"/p", "a/../../p/x", ""},
        {"/p", "\\..\\x", ""},
        {"/p", "", ""},
        {"/p", ".", ""},
        {"/p", "a/..", ""},
        {"", "a/./b", "a/b"},
        {"", "../b", ""},
    };
    for (const Case& c : cases) {
        const QString folder = QString::fromLatin1(c.folder);
        const QString result = PathInsideFolder(folder, QString::fromLatin1(c.path));
        EXPECT_EQ(result, QString::fromLatin1(c.expected)) << c.folder << " + " << c.path;
        if (!result.isEmpty() && !folder.isEmpty()) {
            EXPECT_TRUE(IsPathInsideFolder(result, folder)) << c.folder << " + " << c.path;
        }
    }
}
