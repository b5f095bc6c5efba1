// Receiving files from scripted senders on loopback: the acknowledgements, resuming, the incomplete
// file and its final name, stops, and names that try to leave the folder.

#include "core/settings/settings.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_test_servers.h"
#include "irc/protocol/dcc_offer.h"
#include "support/event_wait.h"
#include "support/scripted_peer.h"
#include "support/temp_profile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr ItemId kServer = 1;

// What a scripted sender read back from the receiver, written on the peer's thread.
struct SenderLog
{
    std::mutex lock;
    QByteArray acks;
    bool done = false;

    void Finish(const QByteArray& read)
    {
        std::lock_guard guard(lock);
        acks = read;
        done = true;
    }
    QByteArray Acks()
    {
        std::lock_guard guard(lock);
        return acks;
    }
};

// Sends the bytes, then collects everything the receiver sends until it closes.
ScriptedPeer::Script SendThenCollect(QByteArray bytes, std::shared_ptr<SenderLog> log)
{
    return [bytes, log](PeerConnection& connection) {
        connection.Write(bytes);
        log->Finish(connection.Read(1 << 20));
    };
}

QByteArray Ack(std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    return QByteArray(bytes, 4);
}

class DccReceive : public ::testing::Test
{
protected:
    DccReceive()
    {
        QDir().mkpath(folder.Path("dl"));
        settings.dccRecv.savePath = folder.Path("dl");
    }

    CDccRecvTask* Offer(std::uint16_t port, std::uint64_t size, int mode = 0, const QString& localName = "f.bin",
                        const QString& nick = "alice")
    {
        return list.AddOffer(kServer, nick, "f.bin", localName, "127.0.0.1", port, size, mode, false);
    }
    bool WaitForEnds(std::size_t count)
    {
        return WaitUntil([&] { return events.ends.size() >= count; }, 10000);
    }
    QString InFolder(const QString& name) const { return folder.Path("dl/" + name); }
    QByteArray Read(const QString& name) const { return folder.ReadBytes("dl/" + name); }

    TempFolder folder;
    CSettings settings;
    RecordingDccServers servers;
    CDccRunningCounters counters;
    RecordingDccEvents events;
    CDccRecvList list{settings, servers, counters, &events};
};

TEST_F(DccReceive, ModeZeroAcknowledgesEveryChunkUpToTheSize)
{
    auto log = std::make_shared<SenderLog>();
    ScriptedPeer sender(SendThenCollect("0123456789", log));
    CDccRecvTask* task = Offer(sender.Port(), 10);
    list.StartTask(task);
    EXPECT_EQ(task->state, kDccWaiting);
    EXPECT_EQ(counters.receives, 1);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
    EXPECT_EQ(task->state, kDccDone);
    EXPECT_EQ(counters.receives, 0);
    EXPECT_EQ(Read("f.bin"), "0123456789");
    EXPECT_FALSE(QFileInfo::exists(InFolder("_incomplete_f.bin")));
    ASSERT_TRUE(WaitUntil([&] { return sender.Idle(); }));
    const QByteArray acks = log->Acks();
    ASSERT_FALSE(acks.isEmpty());
    EXPECT_EQ(acks.size() % 4, 0);
    EXPECT_EQ(acks.right(4), Ack(10));
    EXPECT_EQ(task->runBytes, 10u);
}

TEST_F(DccReceive, AReceiveFolderThatIsNotThereYetIsMade)
{
    settings.dccRecv.savePath = folder.Path("new/inner");
    ScriptedPeer sender(SendThenCollect("0123456789", std::make_shared<SenderLog>()));
    list.StartTask(Offer(sender.Port(), 10));
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
    EXPECT_EQ(folder.ReadBytes("new/inner/f.bin"), "0123456789");
}

TEST_F(DccReceive, ModeTwoSendsNothingBack)
{
    auto log = std::make_shared<SenderLog>();
    ScriptedPeer sender(SendThenCollect("0123456789", log));
    list.StartTask(Offer(sender.Port(), 10, 2));
    ASSERT_TRUE(WaitForEnds(1));
    ASSERT_TRUE(WaitUntil([&] { return sender.Idle(); }));
    EXPECT_TRUE(log->Acks().isEmpty());
    EXPECT_EQ(Read("f.bin"), "0123456789");
}

TEST_F(DccReceive, BytesPastTheOfferedSizeAreNeitherWrittenNorAcknowledged)
{
    auto log = std::make_shared<SenderLog>();
    ScriptedPeer sender(SendThenCollect("0123456789ABCDE", log));
    list.StartTask(Offer(sender.Port(), 10));
    ASSERT_TRUE(WaitForEnds(1));
    ASSERT_TRUE(WaitUntil([&] { return sender.Idle(); }));
    EXPECT_EQ(Read("f.bin"), "0123456789");
    EXPECT_EQ(log->Acks().right(4), Ack(10));
    for (qsizetype i = 0; i + 4 <= log->Acks().size(); i += 4)
        EXPECT_LE(static_cast<unsigned char>(log->Acks()[i + 3]), 10);
}

TEST_F(DccReceive, ResumeFromAnOffsetWritesThereAndShowsTheResumeState)
{
    folder.WriteBytes("dl/_incomplete_f.bin", QByteArray(4096, 'a'));
    std::atomic<int> stateWhileMoving{-1};
    CDccRecvTask* task = nullptr;
    ScriptedPeer sender([&](PeerConnection& connection) {
        connection.Write(QByteArray(100, 'b'));
        // Waits on this thread (no event loop here) until the first bytes are written.
        const QDeadlineTimer deadline(5000);
        while (task->position.load() < 4196 && !deadline.hasExpired())
            std::this_thread::yield();
        stateWhileMoving = task->state.load();
        connection.Write(QByteArray(4096 - 100, 'b'));
        connection.Read(1 << 20);
    });
    task = Offer(sender.Port(), 8192);
    list.ResumeTask(task);
    EXPECT_EQ(task->state, kDccResumeRequested);
    ASSERT_EQ(servers.lines.size(), 1);
    EXPECT_EQ(servers.lines[0], DccResumeLine("alice", "f.bin", sender.Port(), 4096)); // the name as offered
    list.OnDccAccept(kServer, "alice", sender.Port(), 4096);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
    EXPECT_EQ(stateWhileMoving, kDccTransferringResumed);
    EXPECT_EQ(Read("f.bin"), QByteArray(4096, 'a') + QByteArray(4096, 'b'));
    EXPECT_EQ(task->runBytes, 4096u);
}

TEST_F(DccReceive, AcceptIsMatchedExactlyAndRefusedPastTheIncompleteFile)
{
    folder.WriteBytes("dl/_incomplete_f.bin", QByteArray(100, 'a'));
    CDccRecvTask* task = Offer(4000, 1000);
    list.ResumeTask(task);
    ASSERT_EQ(task->state, kDccResumeRequested);
    list.OnDccAccept(kServer, "Alice", 4000, 100); // nicks compare with case
    list.OnDccAccept(kServer, "alice", 4001, 100);
    list.OnDccAccept(2, "alice", 4000, 100);
    list.OnDccAccept(kServer, "alice", 4000, 101); // would leave a gap of zeros
    EXPECT_EQ(task->state, kDccResumeRequested);
    EXPECT_FALSE(task->HasWorker());
    EXPECT_EQ(counters.receives, 1);
    list.StopTask(task);
    EXPECT_EQ(task->state, kDccIdle);
    EXPECT_EQ(counters.receives, 0);
}

TEST_F(DccReceive, ASenderThatClosesHalfWayLeavesTheIncompleteFile)
{
    ScriptedPeer sender([](PeerConnection& connection) { connection.Write("01234"); });
    CDccRecvTask* task = Offer(sender.Port(), 10);
    list.StartTask(task);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultInterrupted);
    EXPECT_EQ(task->state, kDccInterrupted);
    EXPECT_EQ(Read("_incomplete_f.bin"), "01234");
    EXPECT_FALSE(QFileInfo::exists(InFolder("f.bin")));
}

TEST_F(DccReceive, ASenderThatSendsNothingLeavesNoFile)
{
    ScriptedPeer sender([](PeerConnection&) {});
    list.StartTask(Offer(sender.Port(), 10));
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultInterrupted);
    EXPECT_TRUE(QDir(folder.Path("dl")).isEmpty());
}

TEST_F(DccReceive, StoppingWhileConnectingEndsAtOnceWithoutAnError)
{
    SilentListener silent;
    ASSERT_TRUE(silent.IsFull());
    CDccRecvTask* task = Offer(silent.Port(), 10);
    list.StartTask(task);
    ASSERT_TRUE(task->HasWorker());
    list.StopTask(task);
    ASSERT_EQ(events.ends.size(), 1u);
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
    EXPECT_EQ(task->state, kDccInterrupted);
    EXPECT_EQ(counters.receives, 0);
    // The end message that the worker posted finds nothing more to do.
    RunEventsFor(50);
    EXPECT_EQ(events.ends.size(), 1u);
}

TEST_F(DccReceive, StoppingDuringTheProxyHandshakeEndsAtOnce)
{
    // A proxy that takes the connection and never answers the greeting.
    ScriptedPeer proxy([](PeerConnection& connection) { connection.Hold(); });
    servers.proxy = {kProxySocks5, "127.0.0.1", proxy.Port(), QString(), QString()};
    CDccRecvTask* task = Offer(4000, 10);
    list.StartTask(task);
    ASSERT_TRUE(WaitUntil([&] { return proxy.Connections() == 1; }));
    list.StopTask(task);
    ASSERT_EQ(events.ends.size(), 1u);
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
}

TEST_F(DccReceive, NoListenerFailsToConnect)
{
    const int fd = [] {
        SilentListener probe; // a port that was just freed
        return probe.Port();
    }();
    list.StartTask(Offer(static_cast<std::uint16_t>(fd), 10));
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultConnectFailed);
}

TEST_F(DccReceive, ACompletedFileNeverReplacesOneOfTheSameName)
{
    folder.WriteBytes("dl/f.bin", "first");
    folder.WriteBytes("dl/f(1).bin", "second");
    ScriptedPeer sender(SendThenCollect("third", std::make_shared<SenderLog>()));
    CDccRecvTask* task = Offer(sender.Port(), 5);
    list.StartTask(task);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(task->localName, QStringLiteral("f(2).bin"));
    EXPECT_EQ(Read("f.bin"), "first");
    EXPECT_EQ(Read("f(1).bin"), "second");
    EXPECT_EQ(Read("f(2).bin"), "third");
}

TEST_F(DccReceive, HostileNamesLandInsideTheFolderOrFail)
{
    struct Case
    {
        const char16_t* name;
        const char* stored; // empty: refused
    };
    const Case cases[] = {
        {u"../../x", "x"},
        {u"/etc/passwd", "passwd"},
        {u".hidden", "_hidden"},
        {u"a\x01"
         u"b",
         "ab"},
        {u"..", ""},
        {u"sub/", ""},
    };
    for (const Case& c : cases) {
        events.ends.clear();
        ScriptedPeer sender(SendThenCollect("data", std::make_shared<SenderLog>()));
        CDccRecvTask* task = Offer(sender.Port(), 4, 0, QString::fromUtf16(c.name));
        list.StartTask(task);
        ASSERT_TRUE(WaitForEnds(1));
        const QString name = QString::fromUtf16(c.name);
        if (*c.stored == 0) {
            EXPECT_EQ(events.ends[0].result, kDccResultCannotOpen) << name.toStdString();
        } else {
            EXPECT_EQ(events.ends[0].result, kDccResultOk) << name.toStdString();
            EXPECT_EQ(Read(c.stored), "data") << name.toStdString();
        }
        list.DeleteTask(task);
    }
    // Nothing next to or above the folder.
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"dl"});
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.Path(QString())).absoluteFilePath("../x")));
}

TEST_F(DccReceive, FilesAreNotExecutableAndLinksAreNotFollowed)
{
    ScriptedPeer sender(SendThenCollect("data", std::make_shared<SenderLog>()));
    list.StartTask(Offer(sender.Port(), 4, 0, "run.sh"));
    ASSERT_TRUE(WaitForEnds(1));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(InFolder("run.sh").toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0u);

    folder.WriteBytes("target", "keep");
    ASSERT_EQ(
        ::symlink(folder.Path("target").toUtf8().constData(), InFolder("_incomplete_link.txt").toUtf8().constData()),
        0);
    ScriptedPeer second(SendThenCollect("evil", std::make_shared<SenderLog>()));
    list.StartTask(Offer(second.Port(), 4, 0, "link.txt", "bob"));
    ASSERT_TRUE(WaitForEnds(2));
    EXPECT_EQ(events.ends[1].result, kDccResultCannotOpen);
    EXPECT_EQ(folder.ReadBytes("target"), "keep");
}

TEST_F(DccReceive, AnIncompleteFileThatIsAPipeIsNotOpened)
{
    // Opening a pipe for writing would wait for a reader, in a worker that no stop ends.
    ASSERT_EQ(::mkfifo(InFolder("_incomplete_f.bin").toUtf8().constData(), 0600), 0);
    ScriptedPeer sender(SendThenCollect("data", std::make_shared<SenderLog>()));
    list.StartTask(Offer(sender.Port(), 4));
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultCannotOpen);
}

TEST_F(DccReceive, TwoReceivesOfOneNameDoNotShareTheIncompleteFile)
{
    ScriptedPeer first([](PeerConnection& connection) {
        connection.Write("01234");
        connection.Hold();
    });
    CDccRecvTask* running = Offer(first.Port(), 10, 2);
    list.StartTask(running);
    ASSERT_TRUE(WaitUntil([&] { return running->position.load() == 5; }));

    ScriptedPeer second(SendThenCollect("ABCDEFGHIJ", std::make_shared<SenderLog>()));
    list.StartTask(Offer(second.Port(), 10, 2, "f.bin", "bob"));
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(events.ends[0].result, kDccResultCannotOpen);
    EXPECT_EQ(Read("_incomplete_f.bin"), "01234");
    EXPECT_FALSE(QFileInfo::exists(InFolder("f.bin")));
    list.StopTask(running);
    EXPECT_EQ(Read("_incomplete_f.bin"), "01234");
}

TEST_F(DccReceive, ANewOfferOnTheSamePortStopsTheRunningRow)
{
    ScriptedPeer sender([](PeerConnection& connection) {
        connection.Write("01234");
        connection.Hold();
    });
    CDccRecvTask* first = Offer(sender.Port(), 10);
    list.StartTask(first);
    ASSERT_TRUE(WaitUntil([&] { return first->position.load() == 5; }));
    EXPECT_EQ(first->state, kDccTransferring);
    CDccRecvTask* other = Offer(sender.Port(), 10, 0, "f.bin", "bob"); // another nick: no effect
    EXPECT_EQ(first->state, kDccTransferring);
    CDccRecvTask* second = Offer(sender.Port(), 10);
    EXPECT_EQ(first->state, kDccInterrupted);
    ASSERT_EQ(events.ends.size(), 1u);
    EXPECT_EQ(events.ends[0].task, first);
    EXPECT_EQ(list.Rows()[0].get(), second);
    EXPECT_EQ(list.Rows()[1].get(), other);
    EXPECT_EQ(second->state, kDccIdle);
}

TEST_F(DccReceive, OffersFillTheRecordAndQueueUnderTheTaskLimit)
{
    settings.dccRecv.savePath = "/data\\dl";
    settings.dccRecv.taskLimit = 1;
    CDccRecvTask* task = list.AddOffer(kServer, "alice", "orig name", "local", "192.168.0.1", 2300, 1024, 2, true);
    EXPECT_EQ(task->folder, QStringLiteral("/data\\dl\\"));
    EXPECT_EQ(task->state, kDccQueued);
    EXPECT_EQ(task->offeredName, QStringLiteral("orig name"));
    EXPECT_EQ(events.newReceives, 1);
    counters.receives = 1; // another receive runs
    CDccRecvTask* idle = list.AddOffer(kServer, "bob", "x", "x", "h", 1, 1, 0, false);
    list.StartTask(idle);
    EXPECT_EQ(idle->state, kDccQueued);
    EXPECT_FALSE(idle->HasWorker());
    list.StopTask(idle);
    EXPECT_EQ(idle->state, kDccIdle);
    counters.receives = 0;

    list.RenameNick(kServer, "alice", "alicia");
    list.RenameNick(2, "bob", "robert");
    EXPECT_EQ(task->nick, QStringLiteral("alicia"));
    EXPECT_EQ(idle->nick, QStringLiteral("bob"));
}

} // namespace
