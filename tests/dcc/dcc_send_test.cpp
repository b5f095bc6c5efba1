// Sending files to receivers on loopback: the offer, resuming at the receiver's position, the ends of a
// send, and the cases where no send can start.

#include "core/settings/settings.h"
#include "dcc/dcc_send_list.h"
#include "dcc/dcc_test_servers.h"
#include "irc/protocol/dcc_offer.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/temp_profile.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr ItemId kServer = 1;

// Reads from a blocking socket until count bytes came or the sender closed.
QByteArray ReadFrom(int fd, qsizetype count)
{
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1)
            break;
        const ssize_t got = ::recv(fd, buffer, std::min<qsizetype>(sizeof buffer, count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

class DccSend : public ::testing::Test
{
protected:
    DccSend()
    {
        const std::uint16_t port = FindFreePort();
        settings.dccCtcp.portBegin = port;
        settings.dccCtcp.portEnd = port + 10;
        settings.dccSend.autoStart = 1;
    }

    CDccSendTask* Add(const QString& name, const QByteArray& bytes)
    {
        folder.WriteBytes(name, bytes);
        return list.AddTask(kServer, "bob", folder.Path(name));
    }
    bool WaitForEnds(std::size_t count)
    {
        return WaitUntil([&] { return events.ends.size() >= count; }, 10000);
    }
    // The offer of the last line, taken apart by the receiving side's parser.
    CDccFileOffer LastOffer() const
    {
        const QString& line = servers.lines.last();
        return ParseDccSend(QStringView(line).mid(line.indexOf(u'\x01') + 1).chopped(1));
    }

    TempFolder folder;
    CSettings settings;
    RecordingDccServers servers;
    CDccRunningCounters counters;
    RecordingDccEvents events;
    CDccSendList list{settings, servers, counters, &events};
};

TEST_F(DccSend, OfferThenTheWholeFileToTheFirstReceiver)
{
    const QByteArray bytes = Pattern(300000);
    CDccSendTask* task = Add("my file.bin", bytes);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->state, kDccQueued);
    EXPECT_EQ(task->size, 300000u);
    EXPECT_EQ(events.newSends, 1);
    list.StartTask(task);
    EXPECT_EQ(task->state, kDccWaiting);
    EXPECT_EQ(counters.sends, 1);
    ASSERT_EQ(servers.lines.size(), 1);
    EXPECT_EQ(servers.lines[0], DccSendOfferLine("bob", "my_file.bin", "2130706433", task->port, 300000));
    EXPECT_EQ(task->ownAddress, QStringLiteral("127.0.0.1"));

    const int fd = ConnectToLoopback(LastOffer().port);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadFrom(fd, bytes.size()), bytes);
    ::close(fd);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
    EXPECT_EQ(task->state, kDccDone);
    EXPECT_EQ(task->port, 0);
    EXPECT_EQ(task->listener.Handle(), CSocket::kNoSocket);
    EXPECT_EQ(counters.sends, 0);
}

TEST_F(DccSend, ResumeAnswersWithAcceptAndSendsFromThePosition)
{
    settings.dccCtcp.myAddress = "192.168.0.1";
    const QByteArray bytes = Pattern(10000);
    CDccSendTask* task = Add("f.bin", bytes);
    list.StartTask(task);
    EXPECT_EQ(LastOffer().host, QStringLiteral("192.168.0.1"));
    list.OnDccResume(kServer, "Bob", task->port, 4096); // nicks compare with case
    EXPECT_EQ(servers.lines.size(), 1);
    list.OnDccResume(kServer, "bob", task->port, 4096);
    ASSERT_EQ(servers.lines.size(), 2);
    EXPECT_EQ(servers.lines[1], DccAcceptLine("bob", "f.bin", task->port, 4096));
    const int fd = ConnectToLoopback(task->port);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadFrom(fd, 10000 - 4096), bytes.mid(4096));
    EXPECT_EQ(task->state, kDccTransferringResumed);
    ::close(fd);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(task->state, kDccDone);
    EXPECT_EQ(task->runBytes, 10000u - 4096u);
}

TEST_F(DccSend, AReceiverThatLeavesEarlyInterruptsTheSend)
{
    CDccSendTask* task = Add("big.bin", QByteArray(48 << 20, 'x'));
    list.StartTask(task);
    const int fd = ConnectToLoopback(task->port);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadFrom(fd, 1000).size(), 1000);
    ::close(fd);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultInterrupted);
    EXPECT_EQ(task->state, kDccInterrupted);
}

TEST_F(DccSend, AFileThatShrinksEndsAsAReadFailure)
{
    CDccSendTask* task = Add("shrinks.bin", Pattern(100000));
    list.StartTask(task);
    ASSERT_TRUE(QFile::resize(folder.Path("shrinks.bin"), 1000));
    const int fd = ConnectToLoopback(task->port);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadFrom(fd, 100000).size(), 1000);
    ASSERT_TRUE(WaitForEnds(1));
    ::close(fd);
    EXPECT_EQ(events.ends[0].result, kDccResultReadFailed);
    EXPECT_EQ(task->state, kDccInterrupted);
}

TEST_F(DccSend, ASendNobodyTakesWaitsUntilStoppedAndGoesBackToIdle)
{
    CDccSendTask* task = Add("f.bin", "abc");
    list.StartTask(task);
    RunEventsFor(50);
    EXPECT_EQ(task->state, kDccWaiting);
    EXPECT_TRUE(events.ends.empty());
    list.StopTask(task);
    ASSERT_EQ(events.ends.size(), 1u);
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
    EXPECT_EQ(task->state, kDccIdle);
    EXPECT_EQ(counters.sends, 0);
    // Started again, it offers anew.
    list.StartTask(task);
    EXPECT_EQ(task->state, kDccWaiting);
    EXPECT_EQ(servers.lines.size(), 2);
}

TEST_F(DccSend, TheLateEndOfADeletedRowNeverStopsANewOne)
{
    CDccSendTask* first = Add("a.bin", "abc");
    list.StartTask(first);
    list.StopTask(first); // the worker's end message is still queued
    list.DeleteTask(first);
    CDccSendTask* second = Add("b.bin", "abc"); // may well reuse the deleted record's memory
    list.StartTask(second);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(second->state, kDccWaiting);
    EXPECT_TRUE(second->HasWorker());
    EXPECT_EQ(events.ends.size(), 1u);
}

TEST_F(DccSend, SendsThatCannotStartAreInterruptedAtOnce)
{
    CDccSendTask* first = Add("a.txt", "a");
    CSocket taken;
    settings.dccCtcp.portEnd = settings.dccCtcp.portBegin;
    ASSERT_TRUE(taken.Create(static_cast<std::uint16_t>(settings.dccCtcp.portBegin), SOCK_STREAM, 0));
    ASSERT_TRUE(taken.Listen(1));
    list.StartTask(first); // no free port
    EXPECT_EQ(first->state, kDccInterrupted);
    EXPECT_FALSE(first->HasWorker());
    EXPECT_EQ(first->port, 0);
    taken.Close();

    servers.refuseSend = true; // the offer cannot be sent
    list.StartTask(first);
    EXPECT_EQ(first->state, kDccInterrupted);
    EXPECT_EQ(first->listener.Handle(), CSocket::kNoSocket);
    servers.refuseSend = false;

    servers.servers.clear(); // the server item is gone
    list.StartTask(first);
    EXPECT_EQ(first->state, kDccInterrupted);
    EXPECT_TRUE(servers.lines.isEmpty());
    EXPECT_EQ(counters.sends, 0);
}

TEST_F(DccSend, ANamedPipeIsNeitherAddedNorOpenedByTheWorker)
{
    // Opening a pipe for reading would wait for a writer: on the UI thread, or in a worker no stop ends.
    ASSERT_EQ(::mkfifo(folder.Path("pipe").toUtf8().constData(), 0600), 0);
    EXPECT_EQ(list.AddTask(kServer, "bob", folder.Path("pipe")), nullptr);

    CDccSendTask* task = Add("later.bin", "abc");
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(QFile::remove(folder.Path("later.bin")));
    ASSERT_EQ(::mkfifo(folder.Path("later.bin").toUtf8().constData(), 0600), 0);
    list.StartTask(task);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultCannotOpen);
    EXPECT_EQ(task->state, kDccInterrupted);
}

TEST_F(DccSend, AddingFilesAndQueueingUnderTheLimit)
{
    EXPECT_EQ(list.AddTask(kServer, "bob", folder.Path("missing")), nullptr);
    settings.dccSend.autoStart = 0;
    CDccSendTask* idle = Add("one.txt", "1");
    EXPECT_EQ(idle->state, kDccIdle);
    settings.dccSend.taskLimit = 1;
    counters.sends = 1;
    list.StartTask(idle);
    EXPECT_EQ(idle->state, kDccQueued);
    EXPECT_TRUE(servers.lines.isEmpty());
    list.StopTask(idle);
    EXPECT_EQ(idle->state, kDccIdle);
    counters.sends = 0;

    settings.dccSend.fileNameExtend = 1;
    CDccSendTask* extended = Add("two words.txt", "22");
    list.StartTask(extended);
    ASSERT_EQ(servers.lines.size(), 1);
    EXPECT_EQ(servers.lines[0],
              DccSendOfferLineExtended("bob", "two_words.txt", "2130706433", extended->port, 2, "two words.txt"));
    EXPECT_EQ(list.Rows()[0].get(), extended);

    list.RenameNick(kServer, "bob", "robert");
    EXPECT_EQ(idle->nick, QStringLiteral("robert"));
    list.DeleteTask(extended); // running: refused
    EXPECT_EQ(list.Rows().size(), 2u);
    list.DeleteTask(idle);
    EXPECT_EQ(list.Rows().size(), 1u);
}

TEST_F(DccSend, DoneSendsAreDeletedWhenTheSettingsSaySo)
{
    settings.dccSend.deleteFinishedTask = 1;
    CDccSendTask* task = Add("f.bin", "abc");
    list.StartTask(task);
    const int fd = ConnectToLoopback(task->port);
    EXPECT_EQ(ReadFrom(fd, 3), "abc");
    ::close(fd);
    ASSERT_TRUE(WaitUntil([&] { return list.Rows().empty(); }));
    EXPECT_EQ(events.ends.size(), 1u);
}

} // namespace
