// DCC through the whole IRC side: the program's engine connects to ngircd, its dispatcher hands
// WeeChat's offer to the transfer lists, and the lists send their offer on the server's connection.

#include "core/settings/settings.h"
#include "dcc/dcc_offer_handler.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_send_list.h"
#include "dcc/dcc_servers.h"
#include "e2e/weechat_peer.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatcher_test_bed.h"
#include "support/event_wait.h"
#include "support/ngircd_server.h"
#include "support/test_attachment_maker.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dispatcher's DCC side, which exists only once the engine's registry does.
struct LateDccOffers : IDccOffers
{
    IDccOffers* target = nullptr;
    void AddFileOffer(const CDccFileOffer& offer) override { target->AddFileOffer(offer); }
    void OnDccAccept(const CDccResumePosition& accept) override { target->OnDccAccept(accept); }
    void OnDccResume(const CDccResumePosition& resume) override { target->OnDccResume(resume); }
    void RenameNick(ItemId server, const QString& oldNick, const QString& newNick) override
    {
        target->RenameNick(server, oldNick, newNick);
    }
    void CloseChat(ItemId chat) override { target->CloseChat(chat); }
    void ConnectChat(ItemId chat, const QString& address, std::uint16_t port) override
    {
        target->ConnectChat(chat, address, port);
    }
};

QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 13) ^ (i >> 7));
    return bytes;
}

class DccOnTheProgramsConnection : public ::testing::Test
{
protected:
    DccOnTheProgramsConnection()
    {
        settings.dccRecv.actionOnRequest = 1; // accept every offer
        settings.dccRecv.savePath = folder.Path(QString());
        settings.dccCtcp.portBegin = FindFreePort();
        settings.dccCtcp.portEnd = settings.dccCtcp.portBegin + 20;
        settings.dccSend.autoStart = 1;
        maker.connection = [this](ItemId item) {
            return std::make_unique<CIrcSocket>(item, tree, settings.connect, engine.ConnectionServices());
        };
        late.target = &handler;
    }
    ~DccOnTheProgramsConnection() override { tree.DeleteAllItems(); }

    CDispatcherServices Services()
    {
        CDispatcherServices services;
        services.output = &output;
        services.ui = &ui;
        services.dcc = &late;
        return services;
    }
    bool FileIs(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
    }

    TempFolder folder;
    CSettings settings = DispatcherTestSettings();
    CFormatTheme formats = DefaultFormatTheme();
    RecordingViews views;
    RecordingNotifications notifications;
    DispatchOutput output;
    RecordingDispatcherUi ui;
    LateDccOffers late;
    CTestAttachmentMaker maker;
    CEngine engine{settings, formats, views, notifications, Services(), &maker};
    CServerTree& tree = engine.Tree();
    CRegistryDccServers servers{tree.Records()};
    CDccRunningCounters counters;
    CDccRecvList receives{settings, servers, counters, nullptr};
    CDccSendList sends{settings, servers, counters, nullptr};
    CDccOfferHandler handler{receives, sends};
    NgircdServer ngircd{NgircdServer::Options{}};
    WeechatPeer weechat;
};

TEST_F(DccOnTheProgramsConnection, OffersBothWays)
{
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    CServerItem record;
    record.name = QStringLiteral("test");
    record.host = QStringLiteral("127.0.0.1");
    record.port = ngircd.Port();
    record.nickname = QStringLiteral("vesk");
    record.codePage = 65001;
    const ItemId server = tree.AddItem(kTreeRoot, record.name, kKindServerDisconnected, &record);
    CChannelItem channel;
    channel.name = QStringLiteral("#dcc");
    channel.autoJoin = 1;
    const ItemId joined = tree.AddItem(server, channel.name, kKindChannelJoinPending, &channel);
    FindIrcSocket(tree, server)->Connect();
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(joined) == kKindChannelJoined; }, 10000));
    // WeeChat takes commands once it has joined the channel too.
    ASSERT_TRUE(weechat.Start(ngircd.Port()));
    ASSERT_TRUE(WaitUntil([&] { return engine.Users().HasUser(joined, kWeechatNick) && weechat.FifoReady(); }, 10000))
        << weechat.Output().toStdString();

    // WeeChat's offer comes through the dispatcher, accepted and queued; the list's start runs it.
    const QByteArray incoming = Pattern(300000);
    folder.WriteBytes("from weechat.bin", incoming);
    ASSERT_TRUE(weechat.Command("/dcc send vesk " + folder.Path("from weechat.bin")));
    ASSERT_TRUE(WaitUntil([&] { return !receives.Rows().empty(); }, 10000)) << weechat.Output().toStdString();
    CDccRecvTask* offer = receives.Rows()[0].get();
    EXPECT_EQ(offer->state, kDccQueued);
    EXPECT_EQ(offer->nick, kWeechatNick);
    EXPECT_EQ(offer->host, QStringLiteral("127.0.0.1"));
    receives.StartTask(offer);
    ASSERT_TRUE(WaitUntil([&] { return offer->state == kDccDone; }, 15000)) << offer->state;
    EXPECT_TRUE(FileIs(folder.Path(offer->localName), incoming));

    // Our offer goes out on the server's connection with the address the server showed us.
    EXPECT_EQ(tree.Records().FindServerItem(server)->status.address, QStringLiteral("127.0.0.1"));
    const QByteArray outgoing = Pattern(200000);
    folder.WriteBytes("to weechat.bin", outgoing);
    CDccSendTask* send = sends.AddTask(server, kWeechatNick, folder.Path("to weechat.bin"));
    sends.StartTask(send);
    ASSERT_EQ(send->state, kDccWaiting);
    ASSERT_TRUE(WaitUntil([&] { return send->state == kDccDone; }, 15000)) << weechat.Output().toStdString();
    // WeeChat gives the file its name once the connection is closed.
    EXPECT_TRUE(WaitUntil([&] { return FileIs(weechat.DownloadPath("to_weechat.bin"), outgoing); }));
}

} // namespace
