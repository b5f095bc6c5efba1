// The dispatcher on a real connection to ngircd and to InspIRCd: the client registers (after its nick
// was taken), joins two channels automatically (one with a key), and a second client talks to it, asks
// CTCP VERSION and PING, changes its nick, sets a topic and modes and kicks it. The client's answers,
// its records, the tree's states and the user lists follow every step.

#include "irc/connection/irc_socket.h"
#include "irc/dispatcher_test_bed.h" // the recording dialogs and DCC side
#include "platform/socket_error.h"
#include "support/event_wait.h"
#include "support/inspircd_server.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/test_attachment_maker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

enum class Ircd
{
    Ngircd,
    Inspircd,
};

std::string IrcdName(const ::testing::TestParamInfo<Ircd>& info)
{
    return info.param == Ircd::Ngircd ? "ngircd" : "inspircd";
}

// What the client under test shows, as "COMMAND where :trailing", handed on to the real router.
struct RecordingRouterOutput : IIrcEventOutput
{
    QStringList prints;
    QStringList echoes;
    COutputRouter* router = nullptr;

    void Print(CIrcMessage& message, bool received) override
    {
        const QString& where = message.channel.isEmpty() ? message.targetNick : message.channel;
        prints << message.command + u' ' + where + QStringLiteral(" :") + message.trailing;
        router->Print(message, received);
    }
    void EchoSent(CIrcMessage& message) override
    {
        echoes << message.raw;
        router->EchoSent(message);
    }
    void AddTrafficLog(ItemId server, int style, const QString& text) override
    {
        router->AddTrafficLog(server, style, text);
    }
    bool Printed(const QString& line) const { return prints.contains(line); }
};

class DispatchOnRealServer : public ::testing::TestWithParam<Ircd>
{
protected:
    DispatchOnRealServer()
    {
        settings.dccCtcp.blockCtcp = 0; // the peer's queries come a moment apart
        maker.connection = [this](ItemId item) {
            return std::make_unique<CIrcSocket>(item, tree, settings.connect, engine.ConnectionServices());
        };
        output.router = &engine.Router();
    }

    ~DispatchOnRealServer() override
    {
        if (CIrcSocket* socket = FindIrcSocket(tree, server); socket && Kind(server) == kKindServerRegistered)
            socket->Send(u"QUIT :done");
        tree.DeleteAllItems();
    }

    void SetUp() override
    {
        if (GetParam() == Ircd::Ngircd) {
            ngircd = std::make_unique<NgircdServer>(NgircdServer::Options{});
            ASSERT_TRUE(ngircd->Start()) << ngircd->Error().toStdString();
            port = ngircd->Port();
        } else {
            inspircd = std::make_unique<InspircdServer>();
            ASSERT_TRUE(inspircd->Start()) << inspircd->Error().toStdString();
            port = inspircd->Port();
        }
    }

    int Kind(ItemId item) const { return tree.GetItemKind(item); }
    CServerItem& Server() { return *tree.Records().FindServerItem(server); }
    CChannelItem& Channel(ItemId item) { return *tree.Records().FindChannelItem(item); }

    // Runs the client until the condition holds, taking the peer's lines meanwhile.
    bool Until(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        return peer.PumpUntil(condition, timeoutMs);
    }
    bool UntilPrinted(const QString& line)
    {
        return Until([&] { return output.Printed(line); });
    }
    std::string Trace() const { return (output.prints + QStringList{"--"} + peer.lines).join(u'\n').toStdString(); }

    ItemId AddChannel(const QString& name, const QString& key)
    {
        CChannelItem settings;
        settings.name = name;
        settings.password = key;
        settings.autoJoin = 1;
        return tree.AddItem(server, name, kKindChannelJoinPending, &settings);
    }

    CSettings settings = DispatcherTestSettings();
    std::unique_ptr<NgircdServer> ngircd;
    std::unique_ptr<InspircdServer> inspircd;
    std::uint16_t port = 0;

    CDispatcherServices Services()
    {
        CDispatcherServices services;
        services.output = &output;
        services.ui = &ui;
        services.dcc = &dcc;
        return services;
    }

    CFormatTheme formats = DefaultFormatTheme();
    RecordingViews views;
    RecordingNotifications notifications;
    RecordingRouterOutput output;
    RecordingDispatcherUi ui;
    RecordingDcc dcc;
    CTestAttachmentMaker maker;
    // The program's object graph, built by the same class.
    CEngine engine{settings, formats, views, notifications, Services(), &maker};
    CServerTree& tree = engine.Tree();
    CUserListModel* const users = &engine.Users();
    IrcTestClient peer; // the other user
    ItemId server = kNoItem;
};

} // namespace

TEST_P(DispatchOnRealServer, RecordsStatesAndUserListsFollowTheSession)
{
    // The peer holds the nick the client wants, and makes both channels, the second with a key.
    ASSERT_TRUE(peer.Connect(port, "vesk")) << Trace();
    peer.Send("JOIN #one");
    peer.Send("JOIN #two");
    peer.Send("MODE #two +k sekrit");
    ASSERT_TRUE(peer.WaitFor("sekrit")) << Trace();

    CServerItem settings;
    settings.name = QStringLiteral("test");
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.nickname = QStringLiteral("vesk");
    settings.userId = QStringLiteral("vu");
    settings.realname = QStringLiteral("Vesker under test");
    settings.codePage = 65001;
    server = tree.AddItem(kTreeRoot, settings.name, kKindServerDisconnected, &settings);
    const ItemId one = AddChannel(QStringLiteral("#one"), QString());
    const ItemId two = AddChannel(QStringLiteral("#two"), QStringLiteral("sekrit"));
    FindIrcSocket(tree, server)->Connect();

    // Registered under the next nick, invisible, both channels joined with one JOIN line.
    ASSERT_TRUE(Until([&] { return Kind(one) == kKindChannelJoined && Kind(two) == kKindChannelJoined; })) << Trace();
    EXPECT_EQ(Kind(server), kKindServerRegistered);
    EXPECT_EQ(Server().status.currentNick, QStringLiteral("vesk_"));
    EXPECT_TRUE(output.echoes.contains(QStringLiteral("NICK vesk_")));
    EXPECT_TRUE(output.echoes.contains(QStringLiteral("JOIN #one,#two *,sekrit"))) << Trace();
    EXPECT_TRUE(Until([&] { return Server().status.userModes.contains(u'i'); })) << Trace();
    EXPECT_EQ(Channel(two).status.joinedName, QStringLiteral("#two"));
    // The MODE and WHO queries of the joined channels come back into the records and the user lists.
    ASSERT_TRUE(Until([&] {
        return Channel(two).status.modes.contains(QStringLiteral("k sekrit")) &&
               users->GetUserAddress(one, QStringLiteral("vesk")).contains(u'@');
    })) << Trace();
    EXPECT_EQ(users->GetUserLevel(one, QStringLiteral("vesk")), kLevelOp);
    EXPECT_EQ(users->GetUserLevel(one, QStringLiteral("vesk_")), kLevelNone);
    EXPECT_EQ(users->CountUsers(two), 2);
    // The own address as the server sees it.
    EXPECT_EQ(Server().status.address, QStringLiteral("127.0.0.1"));

    // The peer takes its own nick; both channels follow.
    peer.Send("NICK peer");
    ASSERT_TRUE(Until([&] { return users->HasUser(two, QStringLiteral("peer")); })) << Trace();
    EXPECT_FALSE(users->HasUser(one, QStringLiteral("vesk")));
    EXPECT_EQ(users->GetUserLevel(one, QStringLiteral("peer")), kLevelOp);

    // Messages: to the channel, a private notice (no talk), a private message (a talk), an action.
    peer.Send("PRIVMSG #one :hello all");
    peer.Send("NOTICE vesk_ :psst");
    peer.Send("PRIVMSG vesk_ :just you");
    peer.Send("PRIVMSG #one :\x01"
              "ACTION waves\x01");
    ASSERT_TRUE(UntilPrinted(QStringLiteral("ACTION #one :waves"))) << Trace();
    EXPECT_TRUE(output.Printed(QStringLiteral("PRIVMSG #one :hello all")));
    EXPECT_TRUE(output.Printed(QStringLiteral("NOTICE vesk_ :psst")));
    EXPECT_TRUE(output.Printed(QStringLiteral("PRIVMSG vesk_ :just you")));
    const ItemId talk = tree.FindChildItem(server, QStringLiteral("peer"));
    EXPECT_EQ(Kind(talk), kKindTalkOpen);
    EXPECT_TRUE(users->HasUser(talk, QStringLiteral("peer")));
    EXPECT_TRUE(users->HasUser(talk, QStringLiteral("vesk_")));

    // CTCP: the client answers VERSION and PING to the peer.
    peer.Send("PRIVMSG vesk_ :\x01VERSION\x01");
    ASSERT_TRUE(peer.WaitFor("\x01VERSION Vesker build ")) << Trace();
    peer.Send("PRIVMSG vesk_ :\x01PING 12345\x01");
    ASSERT_TRUE(peer.WaitFor(":\x01PING 12345\x01")) << Trace();
    EXPECT_TRUE(output.Printed(QStringLiteral("CTCPQUERY vesk_ :VERSION")));

    // A second nick change renames the talk too.
    peer.Send("NICK peer2");
    ASSERT_TRUE(Until([&] { return users->HasUser(one, QStringLiteral("peer2")); })) << Trace();
    EXPECT_EQ(Channel(talk).name, QStringLiteral("peer2"));

    // Topic and modes.
    peer.Send("TOPIC #one :a new topic");
    ASSERT_TRUE(Until([&] { return Channel(one).status.topic == u"a new topic"; })) << Trace();
    peer.Send("MODE #one +o vesk_");
    peer.Send("MODE #one +l 10");
    ASSERT_TRUE(Until([&] {
        return users->GetUserLevel(one, QStringLiteral("vesk_")) == kLevelOp &&
               Channel(one).status.modes.contains(QStringLiteral("l 10"));
    })) << Trace();

    // Kicked from the second channel: left against one's will, nobody listed.
    peer.Send("KICK #two vesk_ :out you go");
    ASSERT_TRUE(Until([&] { return Kind(two) == kKindChannelLeft; })) << Trace();
    EXPECT_TRUE(output.Printed(QStringLiteral("KICK #two :out you go")));
    EXPECT_TRUE(output.Printed(QStringLiteral("KICKED #two :out you go")));
    EXPECT_FALSE(users->HasUser(two));
    EXPECT_TRUE(Channel(two).status.joinedName.isEmpty());
    EXPECT_EQ(Kind(one), kKindChannelJoined);
    EXPECT_EQ(users->CountUsers(one), 2);
}

INSTANTIATE_TEST_SUITE_P(Servers, DispatchOnRealServer, ::testing::Values(Ircd::Ngircd, Ircd::Inspircd), IrcdName);
