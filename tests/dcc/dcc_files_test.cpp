// Where a completed file goes: its name, else the first free numbered name, never over a file.

#include "dcc/dcc_files.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(DccFiles, FinishedFileTakesTheFirstFreeName)
{
    TempFolder folder;
    const QString dir = folder.Path(QString());
    folder.WriteBytes("song.mp3", "old");
    folder.WriteBytes("song(1).mp3", "older");
    folder.WriteBytes("_incomplete_song.mp3", "new");
    EXPECT_EQ(DccStoreFinishedFile(folder.Path("_incomplete_song.mp3"), DccFolderPath(dir), "song.mp3"),
              QStringLiteral("song(2).mp3"));
    EXPECT_EQ(folder.ReadBytes("song.mp3"), "old");
    EXPECT_EQ(folder.ReadBytes("song(1).mp3"), "older");
    EXPECT_EQ(folder.ReadBytes("song(2).mp3"), "new");

    folder.WriteBytes("_incomplete_README", "x");
    folder.WriteBytes("README", "y");
    EXPECT_EQ(DccStoreFinishedFile(folder.Path("_incomplete_README"), DccFolderPath(dir), "README"),
              QStringLiteral("README(1)"));
    folder.WriteBytes("_incomplete_free.txt", "z");
    EXPECT_EQ(DccStoreFinishedFile(folder.Path("_incomplete_free.txt"), DccFolderPath(dir), "free.txt"),
              QStringLiteral("free.txt"));
}

TEST(DccFiles, AFailureOtherThanAClashEndsTheNumberedNames)
{
    TempFolder folder;
    // No incomplete file: the first attempt fails for good.
    EXPECT_TRUE(
        DccStoreFinishedFile(folder.Path("_incomplete_gone"), DccFolderPath(folder.Path(QString())), "gone").isEmpty());
    // A folder that does not exist.
    folder.WriteBytes("_incomplete_f", "x");
    EXPECT_TRUE(DccStoreFinishedFile(folder.Path("_incomplete_f"), folder.Path("missing/"), "f").isEmpty());
    EXPECT_EQ(folder.ReadBytes("_incomplete_f"), "x");
}

TEST(DccFiles, FolderPathsAndSizes)
{
    EXPECT_EQ(DccFolderPath("/home/me\\dl\\"), QStringLiteral("/home/me/dl/"));
    EXPECT_EQ(DccFolderPath("/tmp"), QStringLiteral("/tmp/"));
    EXPECT_EQ(DccIncompletePath("/tmp\\", "a.txt"), QStringLiteral("/tmp/_incomplete_a.txt"));
    TempFolder folder;
    folder.WriteBytes("five", "12345");
    EXPECT_EQ(DccFileSize(folder.Path("five")), 5);
    EXPECT_EQ(DccFileSize(folder.Path("none")), -1);
}
