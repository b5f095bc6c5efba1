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

} // namespace
