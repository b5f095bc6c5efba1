#include "irc/connection/irc_socket.h"

#include "core/code_converter.h"
#include "platform/socket_error.h"
#include "res/string_table.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/irc_connection_fakes.h"
#include "support/scripted_peer.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

QByteArray Feed(CReceiveLineBuffer& buffer, const QByteArray& bytes)
{
    std::memcpy(buffer.FreeSpace(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer.Commit(static_cast<int>(bytes.size()));
    QByteArray lines;
    QByteArrayView line;
    while (buffer.NextLine(line))
        lines += QByteArray(line.data(), line.size()) + '|';
    return lines;
}

} // namespace

TEST(ReceiveLineBuffer, SplitsAtLineFeeds)
{
    struct Case
    {
        QByteArray first;
        QByteArray second;
        QByteArray lines; // each followed by "|"
        int kept;
    } cases[] = {
        {"PING :a\r\n", "", "PING :a|", 0},
        {"one\ntwo\r\nthr", "ee\r\n", "one|two|three|", 0},
        {":s PRIV", "MSG #c :hi\r\n:s PI", ":s PRIVMSG #c :hi|", 5},
        {"\r\n\n", "", "||", 0},
        {QByteArray("cut\0here\r\n", 10), "", "cut|", 0},
        {"bare\r", "\n", "bare|", 0},
    };
    for (const Case& c : cases) {
        CReceiveLineBuffer buffer;
        QByteArray lines = Feed(buffer, c.first);
        lines += Feed(buffer, c.second);
        EXPECT_EQ(lines, c.lines) << c.first.constData();
        EXPECT_EQ(buffer.Kept(), c.kept) << c.first.constData();
    }
}

TEST(ReceiveLineBuffer, OverlongLineIsCutAndItsRestDropped)
{
    CReceiveLineBuffer buffer;
    const QByteArray longLine = ":s PRIVMSG #c :" + QByteArray(6000, 'y');
    QByteArray seen;
    qsizetype offset = 0;
    const QByteArray stream = longLine + "\r\n:s PRIVMSG #c :next\r\n";
    while (offset < stream.size()) {
        const qsizetype count = std::min<qsizetype>(buffer.FreeSize(), stream.size() - offset);
        ASSERT_GT(count, 0);
        seen += Feed(buffer, stream.mid(offset, count));
        offset += count;
    }
    const QList<QByteArray> lines = seen.split('|');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty end
    EXPECT_EQ(lines[0], longLine.left(CReceiveLineBuffer::kSize - 1));
    EXPECT_EQ(lines[1], ":s PRIVMSG #c :next");
}

TEST(MaskPasswords, HidesThePasswordOfPassAndOper)
{
    struct Case
    {
        const char16_t* line;
        const char16_t* shown;
    } cases[] = {
        {u"PASS secret", u"PASS ********"},
        {u"pass :two words", u"PASS ********"},
        {u"OPER admin hunter2", u"OPER admin ********"},
        {u"OPER admin", u"OPER admin"},
        {u"PRIVMSG #c :PASS secret", u"PRIVMSG #c :PASS secret"},
        {u"NICK n", u"NICK n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskPasswords(CIrcMessage(kNoItem, QString::fromUtf16(c.line))), QString::fromUtf16(c.shown));
}

TEST(ConnectionCodePage, StoresTheOtherIso2022JpPageAs50220)
{
    EXPECT_EQ(ConnectionCodePage(50221), 50220u);
    EXPECT_EQ(ConnectionCodePage(50222), 50222u);
    EXPECT_EQ(ConnectionCodePage(932), 932u);
}

class IrcSocketTest : public ::testing::Test
{
protected:
    ItemId Connect(const std::function<void(CServerItem&)>& adjust = {})
    {
        const ItemId item = bed.AddServer(peer.Port(), adjust);
        FindIrcSocket(bed.Tree(), item)->Connect();
        return item;
    }
    // Connects and waits until the server's welcome has arrived.
    ItemId Register(const std::function<void(CServerItem&)>& adjust = {})
    {
        const ItemId item = Connect(adjust);
        EXPECT_TRUE(WaitUntil([&] { return bed.Kind(item) == kKindServerRegistered; }, 3000));
        return item;
    }
    bool WaitForLines(int count, int timeoutMs = 3000)
    {
        return WaitUntil([&] { return log->Count() >= count; }, timeoutMs);
    }
    static QByteArray Text(std::size_t length, char fill = 'x')
    {
        return QByteArray(static_cast<qsizetype>(length), fill);
    }

    IrcConnectionTestBed bed;
    IrcTestPeer peer;
    std::shared_ptr<IrcPeerLog> log = peer.log;
};

TEST_F(IrcSocketTest, RegistersWithPassNickAndUser)
{
    const ItemId item = Connect([](CServerItem& s) {
        s.password = QStringLiteral("pw");
        s.realname.clear();
    });
    EXPECT_EQ(bed.Kind(item), kKindServerConnecting);
    ASSERT_TRUE(WaitForLines(3));
    EXPECT_EQ(log->Texts(), (QList<QByteArray>{"PASS pw", "NICK n", "USER u 0 * : "}));
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(item) == kKindServerRegistered; }));

    const QString port = QString::number(peer.Port());
    EXPECT_EQ(bed.output.StatusLines(), (QStringList{"127.0.0.1:" + port + " に接続中...", "接続しました"}));
    EXPECT_EQ(bed.output.traffic, QStringList{"2 接続しました"});
    // The password is shown masked; the wire had it in the clear.
    EXPECT_EQ(bed.output.echoes, (QStringList{"PASS ********", "NICK n", "USER u 0 * : "}));
    ASSERT_EQ(bed.notifications.sounds.size(), 1u);
    EXPECT_EQ(bed.notifications.sounds[0].second, 0);
    EXPECT_TRUE(FindIrcSocket(bed.Tree(), item)->IsSendThreadRunning());
    EXPECT_EQ(bed.dispatcher.lines, QStringList{":irc.test 001 n :Welcome"});
    EXPECT_EQ(bed.macros.lines, QStringList{":irc.test 001 n :Welcome"});
}

TEST_F(IrcSocketTest, BurstLeavesTogetherUntilTheWindowIsFull)
{
    const ItemId item = Register();
    // With NICK n (8 bytes) and USER u 0 * :r (15) still counting, six lines of 97 bytes fit (605),
    // the seventh (702) waits until the NICK line's 2000 ms have passed.
    const QString text = QString(83, u'x');
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(FindIrcSocket(bed.Tree(), item)->Send(u"PRIVMSG #c :%s", text), 1);
    ASSERT_TRUE(WaitForLines(2 + 7, 4000));
    const std::vector<IrcPeerLog::Line> lines = log->Lines();
    EXPECT_EQ(lines[2].text.size(), 95);
    EXPECT_LE(lines[7].ms - lines[2].ms, 150) << "the first six left in one pass";
    const qint64 gap = lines[8].ms - lines[7].ms;
    EXPECT_GE(gap, 1400);
    EXPECT_LE(gap, 3000);
}

TEST_F(IrcSocketTest, LongLineGoesOutAloneAndHoldsTheNext)
{
    // An 800-byte NICK line leaves on its own; USER waits until its 2000 ms have passed.
    Connect([](CServerItem& s) { s.nickname = QString(793, u'n'); });
    ASSERT_TRUE(WaitForLines(2, 4000));
    const std::vector<IrcPeerLog::Line> lines = log->Lines();
    EXPECT_EQ(lines[0].text.size(), 798);
    EXPECT_EQ(lines[1].text, "USER u 0 * :r");
    EXPECT_GE(lines[1].ms - lines[0].ms, 1500);
}

TEST_F(IrcSocketTest, DelaysFollowTheCommand)
{
    const ItemId item = Register();
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), item);
    // A 690-byte line fills the window, so the lines behind it wait with their delays.
    connection->Send(u"PRIVMSG #c :%s", QString(676, u'x'));
    connection->Send(u"KICK #c x");
    connection->Send(u"MODE #c +oo a b");
    connection->Send(u"MODE #c");
    connection->Send(u"TOPIC #c :t");
    std::vector<std::pair<QByteArray, std::uint32_t>> waiting;
    for (const CSendLine& line : connection->Queue().Lines())
        if (!line.sent && !line.line.startsWith("PRIVMSG"))
            waiting.emplace_back(line.line.trimmed(), line.due);
    EXPECT_EQ(waiting, (std::vector<std::pair<QByteArray, std::uint32_t>>{
                           {"KICK #c x", 4000}, {"MODE #c +oo a b", 7000}, {"MODE #c", 1000}, {"TOPIC #c :t", 2000}}));
}

TEST_F(IrcSocketTest, WhileConnectingOnlyRegistrationPasses)
{
    log->welcomeOnUser = false;
    const ItemId item = Connect();
    ASSERT_TRUE(WaitForLines(2));
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), item);
    bed.output.echoes.clear();
    EXPECT_EQ(connection->Send(u"JOIN #a"), 0);
    EXPECT_EQ(connection->Send(u"PRIVMSG #a :hi"), 0);
    EXPECT_TRUE(bed.output.echoes.isEmpty());
    EXPECT_EQ(connection->Send(u"NICK x"), 1);
    ASSERT_TRUE(WaitForLines(3));
    EXPECT_EQ(log->Texts().last(), "NICK x");
    EXPECT_EQ(bed.output.echoes, QStringList{"NICK x"});
}

TEST_F(IrcSocketTest, DisconnectedRefusesEverything)
{
    const ItemId item = bed.AddServer(peer.Port());
    EXPECT_EQ(FindIrcSocket(bed.Tree(), item)->Send(u"QUIT"), 0);
    EXPECT_EQ(FindIrcSocket(bed.Tree(), item)->Send(u"NICK x"), 0);
    EXPECT_TRUE(bed.output.echoes.isEmpty());
}

TEST_F(IrcSocketTest, QuitIsWrittenAtOnceAndNeverReconnects)
{
    bed.settings.connect.autoReconnect = 1;
    const ItemId item = Register();
    ASSERT_TRUE(WaitForLines(2));
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), item);
    bed.output.prints.clear();
    EXPECT_EQ(connection->Send(u"QUIT :%s", QStringLiteral("bye")), 1);
    EXPECT_EQ(bed.Kind(item), kKindServerDisconnected);
    EXPECT_FALSE(connection->IsSendThreadRunning());
    EXPECT_FALSE(connection->IsReconnectScheduled());
    EXPECT_EQ(bed.output.StatusLines(), QStringList{"切断しました"});
    EXPECT_TRUE(bed.output.ErrorLines().isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return log->closedByClient.load(); }));
    EXPECT_EQ(log->Texts().last(), "QUIT :bye");
}

TEST_F(IrcSocketTest, LineSplitAcrossReadsIsHandledOnce)
{
    Register();
    log->Send(":a!b@c PRIV");
    RunEventsFor(100);
    log->Send("MSG #c :hello\r\n");
    ASSERT_TRUE(WaitUntil([&] { return bed.dispatcher.lines.size() >= 2; }));
    RunEventsFor(50);
    EXPECT_EQ(bed.dispatcher.lines, (QStringList{":irc.test 001 n :Welcome", ":a!b@c PRIVMSG #c :hello"}));
}

TEST_F(IrcSocketTest, OverlongLineDoesNotStallTheConnection)
{
    Register();
    log->Send(":a PRIVMSG #c :" + Text(6000, 'y') + "\r\n:a PRIVMSG #c :after\r\n");
    ASSERT_TRUE(WaitUntil([&] { return bed.dispatcher.lines.size() >= 3; }));
    RunEventsFor(50);
    ASSERT_EQ(bed.dispatcher.lines.size(), 3);
    EXPECT_EQ(bed.dispatcher.lines[1].size(), CReceiveLineBuffer::kSize - 1);
    EXPECT_EQ(bed.dispatcher.lines[2], ":a PRIVMSG #c :after");
}

// A flood waiting in the socket is handled a few reads at a time, the event loop running between
// them: a timer fires while lines are still to come, and every line arrives once, in order.
TEST_F(IrcSocketTest, FloodHandsTheLoopBackBetweenReads)
{
    std::uint64_t clock = 0;
    bed.receiveClock = [&] { return clock += 5; }; // a slice ends after two reads
    bed.Install();
    Register();
    const qsizetype before = bed.dispatcher.lines.size();
    constexpr int kLines = 1000;
    QByteArray flood;
    for (int i = 0; i < kLines; ++i)
        flood += ":a!b@c PRIVMSG #c :flood line " + QByteArray::number(i) + " with some text after it\r\n";
    log->Send(flood);
    qsizetype handledAtTimer = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (bed.dispatcher.lines.size() > before) {
            handledAtTimer = bed.dispatcher.lines.size() - before;
            timer.stop();
        }
    });
    timer.start();
    ASSERT_TRUE(WaitUntil([&] { return bed.dispatcher.lines.size() >= before + kLines; }));
    EXPECT_GT(handledAtTimer, 0);
    EXPECT_LT(handledAtTimer, kLines);
    ASSERT_EQ(bed.dispatcher.lines.size(), before + kLines);
    for (int i = 0; i < kLines; i += 111)
        EXPECT_EQ(bed.dispatcher.lines[before + i],
                  QStringLiteral(":a!b@c PRIVMSG #c :flood line %1 with some text after it").arg(i));
}

// Counts the receive bursts a connection opens and closes.
struct RecordingBurstHook : IReceiveBurstHook
{
    int depth = 0;
    int begins = 0;
    int ends = 0;
    void BeginReceiveBurst() override
    {
        ++depth;
        ++begins;
    }
    void EndReceiveBurst() override
    {
        --depth;
        ++ends;
    }
};

// Every received line is handled inside one burst of its read notification, and every burst ends,
// also when a line stops the reading: by closing the connection, or by ending the server item.
TEST_F(IrcSocketTest, LinesAreHandledInsideReceiveBurstsThatAlwaysEnd)
{
    struct Case
    {
        const char* name;
        std::function<void(IrcConnectionTestBed&, ItemId)> stop;
    };
    const Case cases[] = {
        {"a flood", nullptr},
        {"a line closes the connection",
         [](IrcConnectionTestBed& bed, ItemId item) { FindIrcSocket(bed.Tree(), item)->Send(u"QUIT"); }},
        {"a line ends the server item", [](IrcConnectionTestBed& bed, ItemId item) { bed.Tree().DeleteItem(item); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IrcConnectionTestBed bed;
        IrcTestPeer peer;
        RecordingBurstHook hook;
        std::uint64_t clock = 0;
        bed.receiveClock = [&] { return clock += 5; }; // a slice ends after two reads
        bed.receiveBurst = &hook;
        bed.Install();
        const ItemId item = bed.AddServer(peer.Port());
        FindIrcSocket(bed.Tree(), item)->Connect();
        ASSERT_TRUE(WaitUntil([&] { return bed.Kind(item) == kKindServerRegistered; }, 3000));
        std::vector<int> depths;
        bool stopped = false;
        bed.dispatcher.onMessage = [&](CIrcMessage& message) {
            depths.push_back(hook.depth);
            if (c.stop && message.trailing == u"stop") {
                stopped = true;
                c.stop(bed, item);
            }
        };
        constexpr int kLines = 1000;
        QByteArray flood;
        for (int i = 0; i < kLines; ++i)
            flood += ":a!b@c PRIVMSG #c :line " + QByteArray::number(i) + "\r\n";
        flood += ":a!b@c PRIVMSG #c :stop\r\n:a!b@c PRIVMSG #c :after\r\n";
        peer.log->Send(flood);
        ASSERT_TRUE(WaitUntil([&] { return c.stop ? stopped : depths.size() >= kLines + 2; }));
        RunEventsFor(50);
        EXPECT_EQ(std::count(depths.begin(), depths.end(), 1), static_cast<std::ptrdiff_t>(depths.size()));
        EXPECT_EQ(hook.depth, 0);
        EXPECT_EQ(hook.begins, hook.ends);
        if (!c.stop) {
            EXPECT_GT(hook.ends, 1) << "a flood takes more than one read notification";
        }
    }
}

TEST_F(IrcSocketTest, ReadingStopsWhenALineClosedTheConnection)
{
    const ItemId item = Register();
    bed.dispatcher.onMessage = [&](CIrcMessage& message) {
        if (message.trailing == u"quit")
            FindIrcSocket(bed.Tree(), item)->Send(u"QUIT");
    };
    log->Send(":a PRIVMSG #c :quit\r\n:a PRIVMSG #c :later\r\n");
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(item) == kKindServerDisconnected; }));
    RunEventsFor(100);
    EXPECT_EQ(bed.dispatcher.lines.last(), ":a PRIVMSG #c :quit");
    EXPECT_FALSE(bed.macros.lines.contains(":a PRIVMSG #c :quit")) << "no macros for a line that closed";
}

TEST_F(IrcSocketTest, ReadingStopsWhenALineEndedTheServerItem)
{
    const ItemId item = Register();
    bed.dispatcher.onMessage = [&](CIrcMessage& message) {
        if (message.trailing == u"gone")
            bed.Tree().DeleteItem(item); // ends the record and its connection
    };
    log->Send(":a PRIVMSG #c :gone\r\n:a PRIVMSG #c :later\r\n");
    ASSERT_TRUE(WaitUntil([&] { return FindIrcSocket(bed.Tree(), item) == nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return log->closedByClient.load(); }));
    RunEventsFor(50);
    EXPECT_EQ(bed.dispatcher.lines.last(), ":a PRIVMSG #c :gone");
    EXPECT_FALSE(bed.macros.lines.contains(":a PRIVMSG #c :gone"));
}

TEST_F(IrcSocketTest, SendCutsAtTheFirstLineBreakAndRunsMacrosWhenAsked)
{
    const ItemId item = Register();
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), item);
    connection->Send(u"PRIVMSG #c :%s", QStringLiteral("hi\r\nQUIT :x"));
    connection->Send(u"PRIVMSG #c :%s", QStringView(u"a\0b", 3).toString());
    connection->SetRunMacros();
    connection->Send(u"OPER admin %s", QStringLiteral("secret"));
    connection->Send(u"PRIVMSG #c :no macros");
    ASSERT_TRUE(WaitForLines(2 + 4));
    const QList<QByteArray> texts = log->Texts().mid(2);
    EXPECT_EQ(texts,
              (QList<QByteArray>{"PRIVMSG #c :hi", "PRIVMSG #c :a", "OPER admin secret", "PRIVMSG #c :no macros"}));
    EXPECT_EQ(bed.output.echoes.mid(2),
              (QStringList{"PRIVMSG #c :hi", "PRIVMSG #c :a", "OPER admin ********", "PRIVMSG #c :no macros"}));
    EXPECT_EQ(bed.output.echoPrefixes.last(), "n!@");
    EXPECT_EQ(bed.macros.lines.last(), "OPER admin ********");
}

TEST_F(IrcSocketTest, HalfWidthKanaIsWidenedForIso2022Jp)
{
    const ItemId item = Register([](CServerItem& s) { s.codePage = 50220; });
    EXPECT_EQ(FindIrcSocket(bed.Tree(), item)->CodePage(), 50220u);
    FindIrcSocket(bed.Tree(), item)->Send(u"PRIVMSG #c :%s", QStringLiteral("ｱｶﾞ"));
    ASSERT_TRUE(WaitForLines(3));
    EXPECT_EQ(log->Texts().last() + "\r\n", CCodeConverter(50220).Encode(u"PRIVMSG #c :アガ\r\n"));
}

TEST_F(IrcSocketTest, LossResetsChildItemsAndLiveStatus)
{
    bed.settings.connect.restoreOnReconnect = 1;
    const ItemId item = Register();
    CServerTree& tree = bed.Tree();
    CChannelItem autoJoin;
    autoJoin.autoJoin = 1;
    const ItemId a = tree.AddItem(item, QStringLiteral("#a"), kKindChannelJoined, &autoJoin);
    const ItemId b = tree.AddItem(item, QStringLiteral("#b"), kKindChannelJoined);
    const ItemId c = tree.AddItem(item, QStringLiteral("#c"), kKindChannelNotJoined);
    const ItemId talk = tree.AddItem(item, QStringLiteral("friend"), kKindTalkOpen);
    bed.Users().AddNames(b, u"n bob");
    bed.Users().AddNames(talk, u"n friend");
    bed.Tree().Records().FindChannelItem(b)->status.joinedName = QStringLiteral("#b");
    bed.Tree().Records().FindChannelItem(b)->status.queryFlags = kQueriedMode | kQueriedWho;
    CServerStatus& status = bed.Tree().Records().FindServerItem(item)->status;
    status.userModes = QStringLiteral("+ai");
    status.host = QStringLiteral("host");

    log->resetNow = true; // the server resets the connection: an error
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(item) == kKindServerDisconnected; }));
    EXPECT_EQ(bed.Kind(a), kKindChannelJoinPending);
    EXPECT_EQ(bed.Kind(b), kKindChannelLeft);
    EXPECT_EQ(bed.Kind(c), kKindChannelNotJoined);
    EXPECT_EQ(bed.Kind(talk), kKindTalkOffline);
    EXPECT_TRUE(bed.Tree().Records().FindChannelItem(b)->status.joinedName.isEmpty());
    EXPECT_EQ(bed.Tree().Records().FindChannelItem(b)->status.queryFlags, 0);
    EXPECT_FALSE(bed.Users().HasUser(talk, QStringLiteral("n")));
    EXPECT_TRUE(bed.Users().HasUser(talk, QStringLiteral("friend")));
    EXPECT_FALSE(bed.Users().HasUser(b));
    const std::vector<ItemId>& closed = bed.views.closed;
    EXPECT_NE(std::find(closed.begin(), closed.end(), talk), closed.end());
    EXPECT_NE(std::find(closed.begin(), closed.end(), b), closed.end());
    EXPECT_EQ(bed.notifications.captions, 1);
    // The nick stays for the next NICK, away survives, the rest is cleared.
    EXPECT_EQ(status.currentNick, "n");
    EXPECT_EQ(status.userModes, "+a");
    EXPECT_TRUE(status.host.isEmpty());
    EXPECT_EQ(bed.output.ErrorLines(), QStringList{SocketErrorText(kWsaEconnreset)});
}

TEST_F(IrcSocketTest, ReconnectStopsAfterTheLimit)
{
    bed.settings.connect.autoReconnect = 1;
    bed.settings.connect.reconnectInterval = 0;
    bed.settings.connect.reconnectFrequency = 2;
    const std::uint16_t closedPort = FindFreePort();
    const ItemId item = bed.AddServer(closedPort);
    FindIrcSocket(bed.Tree(), item)->Connect();
    const QString stopped = LoadResourceString(61665);
    ASSERT_TRUE(WaitUntil([&] { return bed.output.StatusLines().contains(stopped); }, 5000));
    const QString host = "127.0.0.1:" + QString::number(closedPort);
    EXPECT_EQ(bed.output.StatusLines(),
              (QStringList{host + " に接続中...", "切断しました", host + " に再接続中... (1回目)", "切断しました",
                           host + " に再接続中... (2回目)", "切断しました", stopped}));
    EXPECT_EQ(bed.output.ErrorLines().size(), 3);
    EXPECT_EQ(FindIrcSocket(bed.Tree(), item)->RetryCount(), 0u);
    EXPECT_FALSE(FindIrcSocket(bed.Tree(), item)->IsReconnectScheduled());
}

TEST_F(IrcSocketTest, KeepAliveSendsPongToRegisteredServersWhenForced)
{
    const ItemId registered = Register();
    bed.AddServer(peer.Port()); // disconnected: nothing
    CKeepAliveTimer keepAlive(bed.Tree(), bed.settings.connect);
    keepAlive.Tick();
    EXPECT_TRUE(keepAlive.IsActive());
    bed.settings.connect.forcePong = 1;
    keepAlive.Tick();
    ASSERT_TRUE(WaitForLines(3));
    RunEventsFor(50);
    EXPECT_EQ(log->Texts().mid(2), QList<QByteArray>{"PONG 127.0.0.1"});
    EXPECT_EQ(bed.Kind(registered), kKindServerRegistered);
}
