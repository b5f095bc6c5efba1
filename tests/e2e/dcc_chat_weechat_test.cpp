// DCC chat and the transfer window's commands with WeeChat on a loopback ngircd. The client's side of
// IRC is a plain test client; its DCC lines go to and come from the chat sockets of a server tree and
// the transfer window's logic.

#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "dcc/chat/dcc_chats.h"
#include "dcc/dcc_servers.h"
#include "dcc/window/dcc_task_commands.h"
#include "dcc/window/dcc_task_controller.h"
#include "e2e/weechat_peer.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/protocol/dcc_offer.h"
#include "irc/protocol/irc_message.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"
#include "support/test_attachment_maker.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QByteArray kMyNick = "vesker";
// WeeChat's buffer of its chat with us.
const QString kChatBuffer = QStringLiteral("xfer.irc_dcc.test.vesker");

struct ClientServers : IDccServers
{
    IrcTestClient* client = nullptr;
    ItemId server = kNoItem;
    bool HasServer(ItemId item) const override { return item == server; }
    bool SendLine(ItemId, const QString& line) override
    {
        client->Send(line.toUtf8());
        return true;
    }
    QString LearnedAddress(ItemId) const override { return QString(); }
    CProxySettings Proxy(ItemId) const override { return {}; }
};

// "COMMAND nick: text" of every event shown.
struct ShownLines : IIrcEventOutput
{
    QStringList lines;
    void Print(CIrcMessage& message, bool) override
    {
        lines << QStringLiteral("%1 %2: %3 %4")
                     .arg(message.command, message.nick, message.parameterText, message.trailing);
    }
    void EchoSent(CIrcMessage&) override {}
    void AddTrafficLog(ItemId, int, const QString&) override {}
    bool Has(const QString& text) const { return lines.contains(text); }
};

class DccChatWithWeechat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::uint16_t port = FindFreePort();
        settings.dccCtcp.portBegin = port;
        settings.dccCtcp.portEnd = port + 20;
        settings.dccRecv.savePath = folder.Path(QString());
        maker.chatSocket = [this](ItemId item) { return chats->MakeChatSocket(item); };
        server = tree.AddItem(kTreeRoot, QStringLiteral("local"), kKindServerRegistered);
        tree.Records().FindServerItem(server)->status.currentNick = QString::fromUtf8(kMyNick);
        tree.Records().FindServerItem(server)->codePage = 65001;
        servers.client = &client;
        servers.server = server;
        ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
        ASSERT_TRUE(client.Connect(ngircd.Port(), kMyNick));
        client.Send("JOIN #dcc");
        ASSERT_TRUE(client.WaitFor("JOIN :#dcc"));
        ASSERT_TRUE(weechat.Start(ngircd.Port()));
        ASSERT_TRUE(client.WaitFor(":" + kWeechatNick.toUtf8() + "!")) << weechat.Output().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return weechat.FifoReady(); }));
    }

    // The chats go while what they print into still exists.
    void TearDown() override { tree.DeleteAllItems(); }

    // Runs the event loop, handing each DCC line from the peer on, until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        return PumpLinesUntil(client, m_seen, [this](const QString& line) { Handle(line); }, condition, timeoutMs);
    }

    void Handle(const QString& line)
    {
        const QStringView ctcp = WeechatCtcpBody(line);
        if (ctcp.isEmpty())
            return;
        const QString kind = DccOfferKind(ctcp);
        if (kind == u"CHAT") {
            const CDccChatOffer offer = ParseDccChat(ctcp);
            chat = tree.AddItem(server, u'@' + kWeechatNick, kKindDccChatClosed);
            chats->Connect(chat, offer.address, offer.port);
        } else if (kind == u"SEND") {
            const CDccFileOffer offer = ParseDccSend(ctcp);
            lastOffer = controller.Receives().AddOffer(server, kWeechatNick, offer.offeredName, offer.localName,
                                                       offer.host, offer.port, offer.size, offer.mode, false);
        }
    }

    bool WeechatShows(const QString& text) { return weechat.Output().contains(text.toUtf8()); }

    NgircdServer ngircd{NgircdServer::Options{}};
    IrcTestClient client;
    WeechatPeer weechat;
    TempFolder folder;
    CSettings settings;
    CTestAttachmentMaker maker;
    CServerTree tree{settings, &maker};
    ClientServers servers;
    ShownLines shown;
    std::unique_ptr<CDccChats> chats =
        std::make_unique<CDccChats>(CDccChatServices{tree, settings, servers, &shown, nullptr});
    CDccRunningCounters counters;
    CDccTaskController controller{CDccTaskServices{settings, servers, counters, &shown, nullptr}};
    ItemId server = kNoItem;
    ItemId chat = kNoItem;
    CDccRecvTask* lastOffer = nullptr;

private:
    qsizetype m_seen = 0;
};

TEST_F(DccChatWithWeechat, WeOfferAChatThatWeechatTakes)
{
    chat = tree.AddItem(server, u'@' + kWeechatNick, kKindDccChatClosed);
    ASSERT_TRUE(chats->Offer(chat));
    EXPECT_EQ(tree.GetItemKind(chat), kKindDccChatConnecting);
    ASSERT_TRUE(RunUntil([&] { return tree.GetItemKind(chat) == kKindDccChatConnected; }))
        << weechat.Output().toStdString();
    ASSERT_TRUE(chats->SendLine(chat, QStringLiteral("hello from vesker")));
    EXPECT_TRUE(RunUntil([&] { return WeechatShows(QStringLiteral("hello from vesker")); }))
        << weechat.Output().toStdString();
    ASSERT_TRUE(weechat.BufferInput(kChatBuffer, QStringLiteral("こんにちは vesker")));
    EXPECT_TRUE(RunUntil([&] { return shown.Has(QStringLiteral("PRIVMSG %1:  こんにちは vesker").arg(kWeechatNick)); }))
        << shown.lines.join(u'\n').toStdString() << weechat.Output().toStdString();
    EXPECT_EQ(chats->Find(chat)->CodePage(), 65001u);
}

TEST_F(DccChatWithWeechat, WeTakeAChatThatWeechatOffers)
{
    ASSERT_TRUE(weechat.Command("/dcc chat " + QString::fromUtf8(kMyNick)));
    ASSERT_TRUE(RunUntil([&] { return chat != kNoItem && tree.GetItemKind(chat) == kKindDccChatConnected; }))
        << weechat.Output().toStdString();
    ASSERT_TRUE(weechat.BufferInput(kChatBuffer, QStringLiteral("hi there")));
    EXPECT_TRUE(RunUntil([&] { return shown.Has(QStringLiteral("PRIVMSG %1:  hi there").arg(kWeechatNick)); }))
        << shown.lines.join(u'\n').toStdString() << weechat.Output().toStdString();
    ASSERT_TRUE(chats->SendLine(chat, QStringLiteral("and back")));
    EXPECT_TRUE(RunUntil([&] { return WeechatShows(QStringLiteral("and back")); })) << weechat.Output().toStdString();
    // WeeChat closing the chat closes the item.
    ASSERT_TRUE(weechat.BufferInput(kChatBuffer, QStringLiteral("/close")));
    EXPECT_TRUE(RunUntil([&] { return tree.GetItemKind(chat) == kKindDccChatClosed; }));
    EXPECT_FALSE(chats->SendLine(chat, QStringLiteral("too late")));
}

TEST_F(DccChatWithWeechat, TheWindowsStartCommandReceivesWhatWeechatSends)
{
    QByteArray bytes(300000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13);
    QDir().mkpath(folder.Path("source"));
    folder.WriteBytes("source/win.bin", bytes);
    ASSERT_TRUE(weechat.Command("/dcc send " + QString::fromUtf8(kMyNick) + " " + folder.Path("source/win.bin")));
    ASSERT_TRUE(RunUntil([&] { return lastOffer != nullptr; })) << weechat.Output().toStdString();
    ASSERT_TRUE(controller.RecvCommandEnabled(kDccRecvStart, {lastOffer}));
    controller.RecvCommand(kDccRecvStart, {lastOffer});
    ASSERT_TRUE(RunUntil([&] { return lastOffer->state == kDccDone; }));
    EXPECT_EQ(folder.ReadBytes("win.bin"), bytes);
    EXPECT_TRUE(shown.Has(QStringLiteral("RECVSUCCESS %1: win.bin ").arg(kWeechatNick)));
    EXPECT_TRUE(controller.RecvCommandEnabled(kDccRecvOpenFile, {lastOffer}));
}

} // namespace
