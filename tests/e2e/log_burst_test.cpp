// The log files on a real connection to ngircd: another client sends a burst of lines to a channel,
// and the channel's log file gets every one of them, in order, written a read's worth at a time.

#include "irc/connection/irc_socket.h"
#include "log/item_log_files.h"
#include "support/event_wait.h"
#include "support/irc_connection_fakes.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <poll.h>
#include <sys/socket.h>
#include <vector>

namespace {

// Waits, without running the event loop (so the connection reads nothing meanwhile), until the
// socket holds the text; false after the time-out.
bool SocketHolds(int fd, const QByteArray& text, int timeoutMs = 10000)
{
    std::vector<char> buffer(1 << 20);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0)
            continue;
        const ssize_t count = ::recv(fd, buffer.data(), buffer.size(), MSG_PEEK);
        if (count > 0 && QByteArrayView(buffer.data(), count).contains(text))
            return true;
    }
    return false;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LogBurstOnRealServer, PeersBurstReachesTheChannelLogWholeAndInOrder)
{
    NgircdServer ngircd{NgircdServer::Options{}};
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();

    TempFolder folder;
    IrcConnectionTestBed bed;
    CLogFileSettings& log = bed.settings.logFile;
    log.savePath = folder.Path(QStringLiteral("logs"));
    log.channelLogCheck = 1;
    log.channelLogFormat = QStringLiteral("%c.txt");
    log.headerCheck = 0;
    bed.SetLogFileMaker(
        [&bed](ItemId item) { return std::make_unique<CLogFile>(item, bed.Tree(), bed.settings.logFile); });
    CItemLogFiles files(bed.Tree(), log);
    bed.receiveBurst = &files;
    bed.Install();

    const ItemId server = bed.AddServer(ngircd.Port());
    const ItemId channel = bed.Tree().AddItem(server, QStringLiteral("#burst"), kKindChannelJoined);
    const QString path = folder.Path(QStringLiteral("logs/#burst.txt"));
    // Each PRIVMSG is logged as the router logs it; what the file held just before is noted.
    std::vector<qint64> sizesBefore;
    bed.dispatcher.onMessage = [&](CIrcMessage& message) {
        if (message.command != u"PRIVMSG")
            return;
        sizesBefore.push_back(QFileInfo(path).size());
        files.WriteLogLine(channel, message.trailing);
    };
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), server);
    connection->Connect();
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerRegistered; }, 10000));
    connection->Send(u"JOIN #burst");
    ASSERT_TRUE(WaitUntil([&] { return bed.dispatcher.Count(QStringLiteral("366")) == 1; }, 10000));

    IrcTestClient peer;
    ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer"));
    peer.Send("JOIN #burst");
    ASSERT_TRUE(peer.WaitFor("366"));
    constexpr int kLines = 500;
    QByteArray expected;
    for (int i = 0; i < kLines; ++i) {
        const QByteArray text = "burst line " + QByteArray::number(i) + " of the peer";
        peer.Send("PRIVMSG #burst :" + text);
        expected += text + "\r\n";
    }
    ASSERT_TRUE(SocketHolds(connection->Handle(), "burst line " + QByteArray::number(kLines - 1) + " "));

    ASSERT_TRUE(WaitUntil([&] { return sizesBefore.size() == kLines; }, 10000));
    // The last read's burst has ended: the file is complete.
    EXPECT_EQ(ReadFile(path), expected);
    // The file only ever held whole lines, and the lines of one read waited for the end of its burst:
    // at some line the file did not yet hold the ones before it.
    std::vector<qint64> lineEnds{0};
    for (qsizetype end = expected.indexOf('\n'); end >= 0; end = expected.indexOf('\n', end + 1))
        lineEnds.push_back(end + 1);
    int waiting = 0;
    for (int i = 0; i < kLines; ++i) {
        const qint64 size = std::max<qint64>(sizesBefore[i], 0);
        EXPECT_TRUE(std::binary_search(lineEnds.begin(), lineEnds.end(), size)) << "line " << i << ": " << size;
        EXPECT_LE(size, lineEnds[i]) << "line " << i;
        waiting += size < lineEnds[i] ? 1 : 0;
    }
    EXPECT_GT(waiting, 0);
    connection->Send(u"QUIT :done");
}

} // namespace
