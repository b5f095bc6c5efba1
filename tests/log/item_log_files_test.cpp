#include "log/item_log_files.h"

#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "support/temp_profile.h"
#include "support/test_attachment_maker.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

class ItemLogFilesTest : public testing::Test
{
protected:
    ItemLogFilesTest()
    {
        CLogFileSettings& s = settings.logFile;
        s.savePath = folder.Path(QStringLiteral("logs"));
        s.channelLogCheck = s.urlLogCheck = 1;
        s.channelLogFormat = QStringLiteral("%c.txt");
        s.urlLogFormat = QStringLiteral("url.txt");
        s.headerCheck = 0;
        maker.logFile = [this](ItemId item) { return std::make_unique<CLogFile>(item, tree, settings.logFile); };
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        channel = tree.AddItem(server, QStringLiteral("#chan"), kKindChannelJoined);
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(folder.Path(QStringLiteral("logs/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TempFolder folder;
    CSettings settings;
    CTestAttachmentMaker maker;
    CServerTree tree{settings, &maker};
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
};

TEST_F(ItemLogFilesTest, LinesGoWithoutCodesToTheRecordsFile)
{
    CItemLogFiles files(tree, settings.logFile);
    ASSERT_NE(files.FileOf(channel), nullptr);
    files.WriteLogLine(channel, QStringLiteral("\x02"
                                               "bold\x02 \x03"
                                               "04,02red"));
    EXPECT_EQ(Read(QStringLiteral("#chan.txt")), QByteArray("bold red\r\n"));
    EXPECT_TRUE(files.FileOf(channel)->IsOpen());
    files.Close(channel);
    EXPECT_FALSE(files.FileOf(channel)->IsOpen());
}

TEST_F(ItemLogFilesTest, ItemZeroIsTheUrlLog)
{
    CItemLogFiles files(tree, settings.logFile);
    files.WriteLogLine(kNoItem, QStringLiteral("\x0C"
                                               "http://example.org/\x0C"));
    EXPECT_EQ(Read(QStringLiteral("url.txt")), QByteArray("http://example.org/\r\n"));
    EXPECT_EQ(files.FileOf(kNoItem)->Kind(), kLogFileUrl);
}

TEST_F(ItemLogFilesTest, AnItemWithoutRecordWritesNothing)
{
    CItemLogFiles files(tree, settings.logFile);
    EXPECT_EQ(files.FileOf(server), nullptr);
    files.WriteLogLine(server, QStringLiteral("x"));
    files.WriteLogLine(12345, QStringLiteral("x"));
    files.Close(12345);
}

// Within a receive burst every file keeps its lines; the end of the outermost burst writes each file's
// lines at once, in order, and lines after it go out one by one again.
TEST_F(ItemLogFilesTest, BurstWritesEachFilesLinesWhenItEnds)
{
    CItemLogFiles files(tree, settings.logFile);
    const ItemId other = tree.AddItem(server, QStringLiteral("#other"), kKindChannelJoined);
    files.BeginReceiveBurst();
    files.WriteLogLine(channel, QStringLiteral("c1"));
    files.WriteLogLine(other, QStringLiteral("o1"));
    files.WriteLogLine(kNoItem, QStringLiteral("http://example.org/"));
    files.BeginReceiveBurst(); // one nested in it
    files.WriteLogLine(channel, QStringLiteral("\x02"
                                               "c2"));
    files.EndReceiveBurst();
    files.WriteLogLine(other, QStringLiteral("o2"));
    EXPECT_EQ(Read(QStringLiteral("#chan.txt")), QByteArray());
    EXPECT_EQ(Read(QStringLiteral("#other.txt")), QByteArray());
    EXPECT_EQ(Read(QStringLiteral("url.txt")), QByteArray());
    files.EndReceiveBurst();
    EXPECT_EQ(Read(QStringLiteral("#chan.txt")), QByteArray("c1\r\nc2\r\n"));
    EXPECT_EQ(Read(QStringLiteral("#other.txt")), QByteArray("o1\r\no2\r\n"));
    EXPECT_EQ(Read(QStringLiteral("url.txt")), QByteArray("http://example.org/\r\n"));
    files.WriteLogLine(channel, QStringLiteral("c3"));
    EXPECT_EQ(Read(QStringLiteral("#chan.txt")), QByteArray("c1\r\nc2\r\nc3\r\n"));
    // An end without a begin changes nothing.
    files.EndReceiveBurst();
    files.WriteLogLine(channel, QStringLiteral("c4"));
    EXPECT_TRUE(Read(QStringLiteral("#chan.txt")).endsWith("c3\r\nc4\r\n"));
}

// A file that closes or goes with its item during a burst writes what it gathered; the item's lines
// after a close are gathered again.
TEST_F(ItemLogFilesTest, FileThatEndsDuringABurstLosesNothing)
{
    CItemLogFiles files(tree, settings.logFile);
    const ItemId gone = tree.AddItem(server, QStringLiteral("#gone"), kKindChannelJoined);
    files.BeginReceiveBurst();
    files.WriteLogLine(channel, QStringLiteral("before close"));
    files.WriteLogLine(gone, QStringLiteral("last words"));
    files.Close(channel);
    EXPECT_EQ(Read(QStringLiteral("#chan.txt")), QByteArray("before close\r\n"));
    files.WriteLogLine(channel, QStringLiteral("after close"));
    tree.DeleteItem(gone);
    EXPECT_EQ(Read(QStringLiteral("#gone.txt")), QByteArray("last words\r\n"));
    EXPECT_EQ(Read(QStringLiteral("#chan.txt")), QByteArray("before close\r\n"));
    files.EndReceiveBurst();
    EXPECT_EQ(Read(QStringLiteral("#chan.txt")), QByteArray("before close\r\nafter close\r\n"));
}

} // namespace
