// A DCC chat item's socket against scripted peers on loopback: the lines it shows (split at LF, each
// decoded in the encoding it is guessed to be in), the lines it sends, the offer and its listening
// port, and the item's kind through connecting, connected and closed.

#include "core/code_converter.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/notification_settings.h"
#include "core/settings/settings.h"
#include "dcc/chat/dcc_chats.h"
#include "dcc/dcc_offer_handler.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_send_list.h"
#include "dcc_test_servers.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/protocol/irc_message.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/recording_output.h"
#include "support/scripted_peer.h"
#include "support/test_attachment_maker.h"
#include "view/main_view/connection_input_sender.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

// Each shown event as "COMMAND nick channel: text", with whether it was a received line.
struct ChatOutput : IIrcEventOutput
{
    struct Shown
    {
        QString command;
        QString nick;
        QString channel;
        QString text;
        bool received;
    };
    std::vector<Shown> shown;

    void Print(CIrcMessage& message, bool received) override
    {
        shown.push_back({message.command, message.nick, message.channel, message.trailing, received});
    }
    void EchoSent(CIrcMessage&) override {}
    void AddTrafficLog(ItemId, int, const QString&) override {}

    QStringList Texts(const QString& command) const
    {
        QStringList texts;
        for (const Shown& each : shown)
            if (each.command == command)
                texts << each.text;
        return texts;
    }
};

class DccChatSocketTest : public ::testing::Test
{
protected:
    DccChatSocketTest()
    {
        maker.chatSocket = [this](ItemId item) { return chats->MakeChatSocket(item); };
        chats = std::make_unique<CDccChats>(CDccChatServices{tree, settings, servers, &output, &notifications});
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        tree.Records().FindServerItem(server)->status.currentNick = QStringLiteral("me");
        servers.servers = {server};
    }

    // The chats go while what they print into still exists.
    ~DccChatSocketTest() override { tree.DeleteAllItems(); }

    // The chat "@peer" under the server, made with the server's code page.
    ItemId AddChat(int codePage = 50220)
    {
        tree.Records().FindServerItem(server)->codePage = codePage;
        chat = tree.AddItem(server, QStringLiteral("@peer"), kKindDccChatClosed);
        return chat;
    }
    CDccChatSocket& Socket() { return *chats->Find(chat); }
    bool ConnectTo(const ScriptedPeer& peer)
    {
        return Socket().ConnectToPeer(QStringLiteral("127.0.0.1"), peer.Port()) &&
               WaitUntil([&] { return tree.GetItemKind(chat) == kKindDccChatConnected; });
    }
    QStringList PeerLines() const
    {
        QStringList lines;
        for (const ChatOutput::Shown& each : output.shown)
            if (each.command == u"PRIVMSG" && each.nick == u"peer")
                lines << each.text;
        return lines;
    }

    CSettings settings;
    CTestAttachmentMaker maker;
    CServerTree tree{settings, &maker};
    RecordingDccServers servers;
    ChatOutput output;
    RecordingNotifications notifications;
    std::unique_ptr<CDccChats> chats;
    ItemId server = kNoItem;
    ItemId chat = kNoItem;
};

TEST_F(DccChatSocketTest, ConnectsShowsItsStatusAndSplitsLinesAtLf)
{
    ScriptedPeer peer([](PeerConnection& connection) {
        for (const char* piece : {"a", "b", "c", "\r", "\n"})
            connection.Write(piece);
        connection.Write("first\nsecond\r\n\r\n");
        connection.WaitClosed();
    });
    AddChat();
    ASSERT_NE(chats->Find(chat), nullptr);
    ASSERT_TRUE(ConnectTo(peer));
    ASSERT_TRUE(WaitUntil([&] { return PeerLines().size() == 3; }));
    EXPECT_EQ(PeerLines(), (QStringList{"abc", "first", "second"})); // the empty line is not shown
    const QString expected =
        QStringLiteral("127.0.0.1:") + QString::number(peer.Port()) + QStringLiteral(" に接続中...");
    EXPECT_EQ(output.Texts(QStringLiteral("SYSTEM")), (QStringList{expected, QStringLiteral("接続しました")}));
    for (const ChatOutput::Shown& each : output.shown) {
        EXPECT_EQ(each.channel, u"@peer");
        EXPECT_TRUE(each.received);
    }
    EXPECT_EQ(notifications.SoundsOf(chat),
              (std::vector<int>{kSoundDccChatMessage, kSoundDccChatMessage, kSoundDccChatMessage}));
}

TEST_F(DccChatSocketTest, ALineSplitOverTwoArrivalsIsShownOnceItsLfCame)
{
    ScriptedPeer peer([](PeerConnection& connection) {
        connection.Write("hel");
        connection.ReadLine(); // the test has seen the first part
        connection.Write("lo\r\n");
        connection.WaitClosed();
    });
    AddChat();
    ASSERT_TRUE(ConnectTo(peer));
    ASSERT_TRUE(WaitUntil([&] { return Socket().PendingBytes() == 3; }));
    EXPECT_TRUE(PeerLines().isEmpty());
    ASSERT_TRUE(Socket().SendLine(QStringLiteral("go")));
    ASSERT_TRUE(WaitUntil([&] { return !PeerLines().isEmpty(); }));
    EXPECT_EQ(PeerLines(), QStringList{"hello"});
    EXPECT_EQ(Socket().PendingBytes(), 0);
}

TEST_F(DccChatSocketTest, TheGuessedEncodingSwitchesTheChatAndStays)
{
    struct Case
    {
        int serverCodePage;
        QByteArray first;
        QString firstText;
        unsigned switchedTo;
    };
    const Case cases[] = {
        {50220, QString("日本語です").toUtf8(), "日本語です", 65001},
        {932, "\x1b$B$3$s$K$A$O\x1b(B", "こんにちは", 50220},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.serverCodePage);
        ScriptedPeer peer([&](PeerConnection& connection) {
            connection.Write(each.first + "\r\n");
            connection.Write("plain ascii\r\n");
            connection.WaitClosed();
        });
        output.shown.clear();
        AddChat(each.serverCodePage);
        EXPECT_EQ(Socket().CodePage(), unsigned(each.serverCodePage));
        ASSERT_TRUE(ConnectTo(peer));
        ASSERT_TRUE(WaitUntil([&] { return PeerLines().size() == 2; }));
        EXPECT_EQ(PeerLines(), (QStringList{each.firstText, "plain ascii"}));
        EXPECT_EQ(Socket().CodePage(), each.switchedTo);
        tree.DeleteItem(chat);
    }
}

TEST_F(DccChatSocketTest, AFullBufferWithoutLfIsShownAsOneLine)
{
    const QByteArray longLine(CDccChatSocket::kLineBufferSize, 'x');
    ScriptedPeer peer([&](PeerConnection& connection) {
        connection.Write(longLine + "tail\n");
        connection.WaitClosed();
    });
    AddChat();
    ASSERT_TRUE(ConnectTo(peer));
    ASSERT_TRUE(WaitUntil([&] { return PeerLines().size() == 2; }));
    EXPECT_EQ(PeerLines(), (QStringList{QString::fromLatin1(longLine), "tail"}));
}

TEST_F(DccChatSocketTest, SendsTheUsersLinesAndEchoesThem)
{
    QByteArray received;
    ScriptedPeer peer([&](PeerConnection& connection) {
        received = connection.ReadLine();
        received += connection.ReadLine();
    });
    AddChat(50220);
    ASSERT_TRUE(ConnectTo(peer));
    ASSERT_TRUE(Socket().SendLine(QStringLiteral("hi")));
    // Half-width katakana go out full width on a server of code page 50220.
    ASSERT_TRUE(Socket().SendLine(QStringLiteral("ｱｲ")));
    ASSERT_TRUE(WaitUntil([&] { return peer.Idle() && peer.Connections() == 1; }));
    EXPECT_EQ(received, "hi\r\n" + CCodeConverter(50220).Encode(u"アイ\r\n"));
    std::vector<ChatOutput::Shown> echoes;
    for (const ChatOutput::Shown& each : output.shown)
        if (each.command == u"PRIVMSG")
            echoes.push_back(each);
    ASSERT_EQ(echoes.size(), 2u);
    EXPECT_EQ(echoes[0].nick, u"me");
    EXPECT_EQ(echoes[0].channel, u"@peer");
    EXPECT_EQ(echoes[0].text, u"hi");
    EXPECT_FALSE(echoes[0].received); // not copied to the URL log
    EXPECT_EQ(echoes[1].text, u"アイ");
}

TEST_F(DccChatSocketTest, TheInputBarsChatLinesGoOutOnTheSocket)
{
    QByteArray received;
    ScriptedPeer peer([&](PeerConnection& connection) { received = connection.ReadLine(); });
    AddChat();
    ASSERT_TRUE(ConnectTo(peer));
    CConnectionInputSender sender(tree, chats->ChatLineSender());
    sender.SendToChat(chat, QStringLiteral("typed"));
    ASSERT_TRUE(WaitUntil([&] { return peer.Idle() && peer.Connections() == 1; }));
    EXPECT_EQ(received, "typed\r\n");
}

TEST_F(DccChatSocketTest, ThePeersCloseClosesTheItemAndSendingIsRefused)
{
    ScriptedPeer peer([](PeerConnection&) {});
    AddChat();
    EXPECT_FALSE(Socket().SendLine(QStringLiteral("never")));
    EXPECT_FALSE(chats->SendLine(chat, QStringLiteral("never")));
    ASSERT_TRUE(ConnectTo(peer));
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(chat) == kKindDccChatClosed; }));
    EXPECT_EQ(output.Texts(QStringLiteral("SYSTEM")).last(), u"切断しました");
    EXPECT_FALSE(Socket().SendLine(QStringLiteral("late")));
    EXPECT_EQ(PeerLines(), QStringList());
}

TEST_F(DccChatSocketTest, AFailedConnectShowsTheErrorAndCloses)
{
    const std::uint16_t port = FindFreePort(); // nobody listens there
    AddChat();
    ASSERT_TRUE(Socket().ConnectToPeer(QStringLiteral("127.0.0.1"), port));
    EXPECT_EQ(tree.GetItemKind(chat), kKindDccChatConnecting);
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(chat) == kKindDccChatClosed; }));
    EXPECT_EQ(output.Texts(QStringLiteral("ERROR")).size(), 1);
    EXPECT_EQ(output.Texts(QStringLiteral("SYSTEM")).last(), u"切断しました");
}

// A plain client that connects to the offered port.
int ConnectLoopback(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray ReadSome(int fd)
{
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 5000) != 1)
        return {};
    char buffer[256];
    const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
    return count > 0 ? QByteArray(buffer, int(count)) : QByteArray();
}

TEST_F(DccChatSocketTest, AnOfferListensSendsTheOfferAndTakesThePartner)
{
    const std::uint16_t port = FindFreePort();
    settings.dccCtcp.portBegin = port;
    settings.dccCtcp.portEnd = port;
    AddChat();
    ASSERT_TRUE(chats->Offer(chat));
    EXPECT_EQ(tree.GetItemKind(chat), kKindDccChatConnecting);
    EXPECT_EQ(output.Texts(QStringLiteral("SYSTEM")),
              QStringList{QStringLiteral("ポート ") + QString::number(port) + QStringLiteral(" で接続待機中...")});
    EXPECT_EQ(servers.lines, QStringList{QStringLiteral("PRIVMSG peer :\x01"
                                                        "DCC CHAT chat 2130706433 ") +
                                         QString::number(port) + u'\x01'});
    const int partner = ConnectLoopback(port);
    ASSERT_GE(partner, 0);
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(chat) == kKindDccChatConnected; }));
    ASSERT_EQ(::send(partner, "hi there\n", 9, 0), 9);
    ASSERT_TRUE(WaitUntil([&] { return !PeerLines().isEmpty(); }));
    EXPECT_EQ(PeerLines(), QStringList{"hi there"});
    ASSERT_TRUE(Socket().SendLine(QStringLiteral("welcome")));
    EXPECT_EQ(ReadSome(partner), "welcome\r\n");
    ::close(partner);
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(chat) == kKindDccChatClosed; }));
}

TEST_F(DccChatSocketTest, AnOfferWithoutAFreePortShowsAnErrorAndStaysClosed)
{
    ScriptedPeer taken([](PeerConnection&) {});
    settings.dccCtcp.portBegin = taken.Port();
    settings.dccCtcp.portEnd = taken.Port();
    AddChat();
    EXPECT_FALSE(chats->Offer(chat));
    EXPECT_EQ(tree.GetItemKind(chat), kKindDccChatClosed);
    EXPECT_EQ(output.Texts(QStringLiteral("ERROR")).size(), 1);
    EXPECT_TRUE(servers.lines.isEmpty());
}

TEST_F(DccChatSocketTest, DeletingAnOpenChatShowsItsDisconnection)
{
    ScriptedPeer peer([](PeerConnection& connection) { connection.WaitClosed(); });
    AddChat();
    ASSERT_TRUE(ConnectTo(peer));
    output.shown.clear();
    tree.DeleteItem(chat);
    EXPECT_EQ(output.Texts(QStringLiteral("SYSTEM")), QStringList{"切断しました"});
}

TEST_F(DccChatSocketTest, TheDispatchersChatCallsReachTheSocket)
{
    CDccRunningCounters counters;
    CDccRecvList receives(settings, servers, counters, nullptr);
    CDccSendList sends(settings, servers, counters, nullptr);
    CDccOfferHandler handler(receives, sends, chats.get());
    ScriptedPeer peer([](PeerConnection& connection) {
        connection.Write("from the offer\n");
        connection.WaitClosed();
    });
    const SilentListener silent; // a connect there stays waiting
    ASSERT_TRUE(silent.IsFull());
    AddChat();
    handler.ConnectChat(chat, QStringLiteral("127.0.0.1"), silent.Port());
    EXPECT_EQ(tree.GetItemKind(chat), kKindDccChatConnecting);
    // A new offer while the old one waits: the old connection is given up without a line.
    handler.CloseChat(chat);
    output.shown.clear();
    handler.ConnectChat(chat, QStringLiteral("127.0.0.1"), peer.Port());
    ASSERT_TRUE(WaitUntil([&] { return PeerLines().size() == 1; }));
    EXPECT_EQ(PeerLines(), QStringList{"from the offer"});
    EXPECT_EQ(output.Texts(QStringLiteral("ERROR")), QStringList());
    EXPECT_EQ(tree.GetItemKind(chat), kKindDccChatConnected);
    // Items that are no chat are left alone.
    handler.ConnectChat(server, QStringLiteral("127.0.0.1"), peer.Port());
    handler.CloseChat(server);
    EXPECT_EQ(peer.Connections(), 1);
}

} // namespace
