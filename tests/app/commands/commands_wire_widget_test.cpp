// The server, channel and user commands against a real server (ngircd on loopback): what other clients
// see of the lines they send.

#include "app/commands/channel_commands.h"
#include "app/commands/server_commands.h"
#include "app/commands/user_commands.h"
#include "app/frame/commands/frame_command_ids.h"
#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"

#include "command_fakes.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/irc_connection_fakes.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

constexpr std::uint16_t kGiveOp = 32840;
constexpr std::uint16_t kBan = 32845;
constexpr std::uint16_t kCtcpPing = 32846;
constexpr std::uint16_t kCtcpTime = 32847;
constexpr std::uint16_t kCtcpUserInfo = 32848;
constexpr std::uint16_t kCtcpClientInfo = 32849;
constexpr std::uint16_t kCtcpVersion = 32850;
constexpr std::uint16_t kWhois = 32859;

qsizetype FirstLineWith(const QStringList& lines, const QString& text)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(text))
            return i;
    }
    return -1;
}

NgircdServer::Options AuthPingOptions()
{
    NgircdServer::Options options;
    options.requireAuthPing = true;
    return options;
}

CAuthoritySettings DefaultAuthority()
{
    TempFolder folder;
    CSettings settings;
    LoadGeneralSettings(folder.Path(QStringLiteral("general.ini")), settings, folder.Path(QStringLiteral("docs")));
    return settings.authority;
}

class CommandsOnTheWire : public ::testing::Test
{
protected:
    explicit CommandsOnTheWire(NgircdServer::Options options = {}) : ircd(std::move(options))
    {
        bed.settings.authority = DefaultAuthority();
    }

    void SetUp() override { ASSERT_TRUE(ircd.Start()) << ircd.Error().toStdString(); }

    // The server item "n", registered.
    ItemId ConnectServer()
    {
        const ItemId server = bed.AddServer(ircd.Port());
        FindIrcSocket(bed.Tree(), server)->Connect();
        EXPECT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerRegistered; }, 10000));
        return server;
    }

    // Joins the channel (first in, so an operator) and makes its item as the dispatcher would.
    ItemId JoinChannel(ItemId server, const QString& name)
    {
        FindIrcSocket(bed.Tree(), server)->Send(u"JOIN %s", name);
        EXPECT_TRUE(
            WaitUntil([&] { return !bed.dispatcher.lines.filter(QStringLiteral(" JOIN :") + name).isEmpty(); }, 10000));
        const ItemId channel = bed.Tree().AddItem(server, name, kKindChannelJoined);
        bed.Tree().Records().FindChannelItem(channel)->status.joinedName = name;
        bed.Users().AddUser(channel, QStringLiteral("@n"));
        bed.Tree().SelectItem(channel);
        return channel;
    }

    // A client of the test in the channel.
    IrcTestClient& Join(const QByteArray& nick, const QByteArray& channel)
    {
        clients.push_back(std::make_unique<IrcTestClient>());
        IrcTestClient& client = *clients.back();
        EXPECT_TRUE(client.Connect(ircd.Port(), nick));
        client.Send("JOIN " + channel);
        EXPECT_TRUE(client.WaitFor(" JOIN :" + channel));
        return client;
    }

    QStringList Echoes(const QString& command) const
    {
        return bed.output.echoes.filter(QRegularExpression(u'^' + command));
    }

    NgircdServer ircd;
    IrcConnectionTestBed bed;
    TempFolder folder;
    CProfilePaths paths =
        MakeProfilePaths(folder.Path(QStringLiteral("profile")), folder.Path(QStringLiteral("program")));
    AnsweringQuestions questions;
    RecordingDialogs dialogs;
    CountingBeeper beeper;
    RecordingUrlOpener opener;
    NicksWindow window;
    CFrameCommandServices services{bed.Tree(), bed.Users(), bed.settings, paths, questions, dialogs, beeper, opener};
    CServerCommands serverCommands{services, window};
    CChannelCommands channelCommands{services, window};
    CUserCommands userCommands{services, window};
    std::vector<std::unique_ptr<IrcTestClient>> clients;
};

TEST_F(CommandsOnTheWire, GivingOpToSevenUsersSendsThreeModeLinesAndSkipsOperators)
{
    const ItemId server = ConnectServer();
    const ItemId channel = JoinChannel(server, QStringLiteral("#c"));
    IrcTestClient& watcher = Join("a", "#c");
    for (const char* nick : {"b", "c", "d", "e", "f", "g"})
        Join(nick, "#c");
    for (const char* nick : {"a", "b", "c", "d", "e", "f", "g"})
        bed.Users().AddUser(channel, QString::fromLatin1(nick));
    bed.Users().AddUser(channel, QStringLiteral("@h"));
    window.nicks = {QStringLiteral("a"), QStringLiteral("h"), QStringLiteral("b"), QStringLiteral("c"),
                    QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")};

    userCommands.Run(kGiveOp);

    EXPECT_TRUE(watcher.WaitFor("MODE #c +ooo a b c"));
    EXPECT_TRUE(watcher.WaitFor("MODE #c +ooo d e f"));
    EXPECT_TRUE(watcher.WaitFor("MODE #c +o g"));
    EXPECT_EQ(Echoes(QStringLiteral("MODE ")),
              QStringList({QStringLiteral("MODE #c +ooo a b c"), QStringLiteral("MODE #c +ooo d e f"),
                           QStringLiteral("MODE #c +o g")}));
}

TEST_F(CommandsOnTheWire, BanningTwoUsersWithKickWithBanSendsTheMasksThenOneKick)
{
    const ItemId server = ConnectServer();
    const ItemId channel = JoinChannel(server, QStringLiteral("#c"));
    IrcTestClient& watcher = Join("w", "#c");
    Join("x1", "#c");
    Join("x2", "#c");
    bed.Users().AddUser(channel, QStringLiteral("x1!~one@host12.example.com"));
    bed.Users().AddUser(channel, QStringLiteral("x2!two@10.0.0.7"));
    window.nicks = {QStringLiteral("x1"), QStringLiteral("x2")};
    ASSERT_EQ(bed.settings.authority.kickWithBan, 1);

    userCommands.Run(kBan);

    // The server passes the bans on one by one.
    EXPECT_TRUE(watcher.WaitFor("MODE #c +b x*!*one@host*.example.com"));
    EXPECT_TRUE(watcher.WaitFor("MODE #c +b x*!*two@10.0.0.*"));
    EXPECT_TRUE(watcher.WaitFor("KICK #c x1 :You are not welcome"));
    EXPECT_TRUE(watcher.WaitFor("KICK #c x2 :You are not welcome"));
    const qsizetype modeAt = FirstLineWith(watcher.lines, QStringLiteral("MODE #c +b x*!*two"));
    const qsizetype kickAt = FirstLineWith(watcher.lines, QStringLiteral(" KICK "));
    ASSERT_GE(modeAt, 0);
    EXPECT_LT(modeAt, kickAt) << "the ban comes before its kick";
    EXPECT_EQ(Echoes(QStringLiteral("(MODE|KICK) ")),
              QStringList({QStringLiteral("MODE #c +bb x*!*one@host*.example.com x*!*two@10.0.0.*"),
                           QStringLiteral("KICK #c x1,x2 :You are not welcome")}));
}

TEST_F(CommandsOnTheWire, TheCtcpQueriesAndWhoisReachTheUser)
{
    services.tickCount = [] { return std::uint32_t(4000000123u); };
    const ItemId server = ConnectServer();
    JoinChannel(server, QStringLiteral("#c"));
    IrcTestClient& target = Join("t", "#c");
    window.nicks = {QStringLiteral("t")};
    struct Case
    {
        std::uint16_t id;
        QByteArray line;
    };
    const Case cases[] = {
        {kCtcpPing, "PRIVMSG t :\x01PING 4000000123\x01"},
        {kCtcpTime, "PRIVMSG t :\x01TIME\x01"},
        {kCtcpUserInfo, "PRIVMSG t :\x01USERINFO\x01"},
        {kCtcpClientInfo, "PRIVMSG t :\x01"
                          "CLIENTINFO\x01"},
        {kCtcpVersion, "PRIVMSG t :\x01VERSION\x01"},
    };
    for (const Case& c : cases) {
        userCommands.Run(c.id);
        EXPECT_TRUE(target.WaitFor(c.line)) << c.line.toStdString();
    }

    userCommands.Run(kWhois);
    EXPECT_TRUE(WaitUntil([&] { return !bed.dispatcher.lines.filter(QStringLiteral(" 311 n t ")).isEmpty(); }, 10000));
    bed.settings.action.moreWhoisInfo = 1;
    userCommands.Run(kWhois);
    EXPECT_EQ(Echoes(QStringLiteral("WHOIS ")), QStringList({QStringLiteral("WHOIS t"), QStringLiteral("WHOIS t t")}));
    EXPECT_TRUE(WaitUntil([&] { return bed.dispatcher.lines.filter(QStringLiteral(" 318 n t")).size() == 2; }, 10000));
}

TEST_F(CommandsOnTheWire, AwayTogglesBothWays)
{
    const ItemId server = ConnectServer();
    CServerItem& record = *bed.Tree().Records().FindServerItem(server);
    bed.Tree().SelectItem(server);

    serverCommands.Run(kCmdServerAway);
    EXPECT_TRUE(WaitUntil([&] { return !bed.dispatcher.lines.filter(QStringLiteral(" 306 n ")).isEmpty(); }, 10000));
    record.status.userModes = QStringLiteral("+a"); // what the dispatcher makes of the reply
    dialogs.message = QStringLiteral("unused");
    serverCommands.Run(kCmdServerAwayMsg);
    EXPECT_TRUE(WaitUntil([&] { return !bed.dispatcher.lines.filter(QStringLiteral(" 305 n ")).isEmpty(); }, 10000));
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "coming back asks nothing";
    record.status.userModes.clear();
    dialogs.message = QString();
    serverCommands.Run(kCmdServerAwayMsg);
    // The server answers the blank as it likes (ngircd: back); the line is the wire's.
    EXPECT_TRUE(WaitUntil(
        [&] { return bed.dispatcher.lines.filter(QRegularExpression(QStringLiteral(" 30[56] n "))).size() == 3; },
        10000));
    EXPECT_EQ(Echoes(QStringLiteral("AWAY")), QStringList({QStringLiteral("AWAY :Away from keyboard"),
                                                           QStringLiteral("AWAY"), QStringLiteral("AWAY : ")}));
    EXPECT_EQ(dialogs.asked, QStringList({QStringLiteral("message 4 Away from keyboard")}));
    dialogs.message.reset();
    serverCommands.Run(kCmdServerAwayMsg);
    EXPECT_EQ(Echoes(QStringLiteral("AWAY")).size(), 3) << "a cancelled dialog sends nothing";
}

TEST_F(CommandsOnTheWire, TheTopicWithAnEmptyTextIsABlankAndPartSendsThePartMessage)
{
    const ItemId server = ConnectServer();
    JoinChannel(server, QStringLiteral("#c"));
    IrcTestClient& watcher = Join("w", "#c");
    dialogs.message = QStringLiteral("first");
    channelCommands.Run(kCmdChannelTopic);
    EXPECT_TRUE(watcher.WaitFor("TOPIC #c :first"));
    // The server takes the blank as no topic.
    dialogs.message = QString();
    channelCommands.Run(kCmdChannelTopic);
    EXPECT_TRUE(watcher.WaitForLine([](const QString& line) { return line.endsWith(QStringLiteral(" TOPIC #c :")); }));
    channelCommands.Run(kCmdChannelPart);
    EXPECT_TRUE(watcher.WaitFor("PART #c :See you..."));
    EXPECT_EQ(Echoes(QStringLiteral("(TOPIC|PART) ")),
              QStringList({QStringLiteral("TOPIC #c :first"), QStringLiteral("TOPIC #c : "),
                           QStringLiteral("PART #c :See you...")}));
    EXPECT_EQ(dialogs.asked.value(0), QStringLiteral("message 0 ")) << "the dialog starts from the current topic";
}

TEST_F(CommandsOnTheWire, TheLastOperatorIsAskedBeforeLeavingUnlessRestricted)
{
    bed.settings.authority.warnsOfLoseOp = 1;
    const ItemId server = ConnectServer();
    const ItemId channel = JoinChannel(server, QStringLiteral("#c"));
    Join("w", "#c");
    bed.Users().AddUser(channel, QStringLiteral("w"));
    CServerItem& record = *bed.Tree().Records().FindServerItem(server);

    questions.answer = false;
    channelCommands.Run(kCmdChannelPart);
    bed.Tree().SelectItem(server);
    serverCommands.Run(kCmdServerDisconnect);
    EXPECT_EQ(questions.asked.size(), 2);
    EXPECT_EQ(questions.asked.value(0), QStringLiteral("オペレータ権限がチャンネルから消えますが続行しますか？"));
    EXPECT_TRUE(Echoes(QStringLiteral("(PART|QUIT) ")).isEmpty()) << "No ends the command";

    record.status.userModes = QStringLiteral("+r");
    serverCommands.Run(kCmdServerDisconnect);
    EXPECT_EQ(questions.asked.size(), 2) << "a restricted connection is not asked";
    EXPECT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerDisconnected; }, 10000));
    EXPECT_EQ(Echoes(QStringLiteral("QUIT ")), QStringList({QStringLiteral("QUIT :See you...")}));
}

// Text from the network or the user never puts a second command on the wire: the connection cuts a
// line at its first CR or LF.
TEST_F(CommandsOnTheWire, ANickOrATextWithALineBreakSendsOnlyItsFirstLine)
{
    const ItemId server = ConnectServer();
    JoinChannel(server, QStringLiteral("#c"));
    IrcTestClient& watcher = Join("w", "#c");
    window.nicks = {QStringLiteral("w\r\nJOIN #evil")};
    userCommands.Run(kWhois);
    dialogs.message = QStringLiteral("safe\nPART #c :gone");
    channelCommands.Run(kCmdChannelTopic);
    EXPECT_TRUE(watcher.WaitFor("TOPIC #c :safe"));
    EXPECT_TRUE(WaitUntil([&] { return !bed.dispatcher.lines.filter(QStringLiteral(" 318 n w")).isEmpty(); }, 10000));
    EXPECT_EQ(Echoes(QStringLiteral("(WHOIS|TOPIC|JOIN|PART) ")),
              QStringList({QStringLiteral("JOIN #c"), QStringLiteral("WHOIS w"), QStringLiteral("TOPIC #c :safe")}));
    EXPECT_TRUE(bed.dispatcher.lines.filter(QStringLiteral("#evil")).isEmpty());
    EXPECT_TRUE(watcher.lines.filter(QStringLiteral(" PART ")).isEmpty());
}

TEST_F(CommandsOnTheWire, ConnectStartsTheConnectionAndDisconnectWithAMessageAsksForIt)
{
    const ItemId server = bed.AddServer(ircd.Port());
    bed.Tree().SelectItem(server);
    serverCommands.Run(kCmdServerConnect);
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerRegistered; }, 10000));
    IrcTestClient watcher;
    ASSERT_TRUE(watcher.Connect(ircd.Port(), "w"));
    JoinChannel(server, QStringLiteral("#c"));
    watcher.Send("JOIN #c");
    ASSERT_TRUE(watcher.WaitFor(" JOIN :#c"));
    serverCommands.Run(kCmdServerDisconMsg);
    EXPECT_EQ(dialogs.asked, QStringList({QStringLiteral("message 3 See you...")}));
    EXPECT_TRUE(Echoes(QStringLiteral("QUIT")).isEmpty()) << "cancelled";
    dialogs.message = QStringLiteral("off to bed");
    serverCommands.Run(kCmdServerDisconMsg);
    // ngircd quotes the message it passes on.
    EXPECT_TRUE(watcher.WaitFor("QUIT :\"off to bed\""));
    EXPECT_EQ(Echoes(QStringLiteral("QUIT")), QStringList({QStringLiteral("QUIT :off to bed")}));
    EXPECT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerDisconnected; }, 10000));
}

class StopRetryWhileConnecting : public CommandsOnTheWire
{
protected:
    StopRetryWhileConnecting() : CommandsOnTheWire(AuthPingOptions()) {}
};

// The server waits for the answer to its PING before it registers us, and nobody answers it.
TEST_F(StopRetryWhileConnecting, SendsQuit)
{
    bed.dispatcher.answerPing = false;
    const ItemId server = bed.AddServer(ircd.Port());
    FindIrcSocket(bed.Tree(), server)->Connect();
    ASSERT_TRUE(WaitUntil([&] { return bed.dispatcher.Count(QStringLiteral("PING")) > 0; }, 10000));
    ASSERT_EQ(bed.Kind(server), kKindServerConnecting);
    bed.Tree().SelectItem(server);

    serverCommands.Run(kCmdServerStopRetry);
    EXPECT_EQ(Echoes(QStringLiteral("QUIT ")), QStringList({QStringLiteral("QUIT :See you...")}));
    EXPECT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerDisconnected; }, 10000));
}

TEST(StopRetry, WhileDisconnectedOnlyCancelsTheRetry)
{
    IrcConnectionTestBed bed;
    bed.settings.connect.autoReconnect = 1;
    bed.settings.connect.reconnectInterval = 3600;
    const ItemId server = bed.AddServer(FindFreePort());
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), server);
    connection->Connect();
    ASSERT_TRUE(WaitUntil([&] { return connection->IsReconnectScheduled(); }, 10000));
    ASSERT_EQ(bed.Kind(server), kKindServerDisconnected);
    bed.Tree().SelectItem(server);
    TempFolder folder;
    const CProfilePaths paths = MakeProfilePaths(folder.Path(QStringLiteral("p")), folder.Path(QStringLiteral("q")));
    AnsweringQuestions questions;
    RecordingDialogs dialogs;
    CountingBeeper beeper;
    RecordingUrlOpener opener;
    NicksWindow window;
    CFrameCommandServices services{bed.Tree(), bed.Users(), bed.settings, paths, questions, dialogs, beeper, opener};
    QStringList sent;
    services.send = [&](ItemId, const QString& line) {
        sent << line;
        return true;
    };

    CServerCommands(services, window).Run(kCmdServerStopRetry);
    EXPECT_FALSE(connection->IsReconnectScheduled());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(bed.Kind(server), kKindServerDisconnected);
}

} // namespace
