// File transfers with WeeChat on a loopback ngircd: WeeChat receives a file the client sends and sends
// one the client receives, byte for byte, and both resume a file that an earlier transfer left half
// done. The client's side of IRC is a plain test client whose DCC lines go to and come from the
// transfer lists.

#include "core/settings/settings.h"
#include "dcc/dcc_list_events.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_send_list.h"
#include "dcc/dcc_servers.h"
#include "e2e/weechat_peer.h"
#include "irc/protocol/dcc_offer.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/peer_process.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr ItemId kServer = 1;
const QByteArray kMyNick = "vesker";

// The lists' server: lines go out on the test client.
struct ClientServers : IDccServers
{
    IrcTestClient* client = nullptr;
    bool HasServer(ItemId server) const override { return server == kServer; }
    bool SendLine(ItemId, const QString& line) override
    {
        client->Send(line.toUtf8());
        return true;
    }
    QString LearnedAddress(ItemId) const override { return QString(); }
    CProxySettings Proxy(ItemId) const override { return {}; }
};

struct EndCounter : IDccListEvents
{
    int receives = 0;
    int sends = 0;
    void OnRecvEnded(const CDccRecvTask&, int) override { ++receives; }
    void OnSendEnded(const CDccSendTask&, int) override { ++sends; }
};

QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31) ^ (i >> 9));
    return bytes;
}

class DccWithWeechat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::uint16_t port = FindFreePort();
        settings.dccCtcp.portBegin = port;
        settings.dccCtcp.portEnd = port + 20;
        settings.dccSend.autoStart = 1;
        settings.dccRecv.savePath = folder.Path(QString());
        servers.client = &client;
        ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
        ASSERT_TRUE(client.Connect(ngircd.Port(), kMyNick));
        client.Send("JOIN #dcc");
        ASSERT_TRUE(client.WaitFor("JOIN :#dcc"));
        ASSERT_TRUE(weechat.Start(ngircd.Port()));
        ASSERT_TRUE(client.WaitFor(":" + kWeechatNick.toUtf8() + "!")) << weechat.Output().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return weechat.FifoReady(); }));
    }

    // Runs the event loop, handing every DCC line from the peer to the lists, until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        return PumpLinesUntil(client, m_seen, [this](const QString& line) { Handle(line); }, condition, timeoutMs);
    }

    void Handle(const QString& line)
    {
        const QStringView ctcp = WeechatCtcpBody(line);
        if (ctcp.isEmpty())
            return;
        if (!ctcp.startsWith(u"DCC "))
            return;
        const QString kind = DccOfferKind(ctcp);
        if (kind == u"SEND") {
            const CDccFileOffer offer = ParseDccSend(ctcp);
            lastOffer = receives.AddOffer(kServer, kWeechatNick, offer.offeredName, offer.localName, offer.host,
                                          offer.port, offer.size, offer.mode, false);
        } else if (kind == u"ACCEPT" || kind == u"RESUME") {
            const CDccResumePosition position = ParseDccResumePosition(ctcp);
            if (kind == u"ACCEPT")
                receives.OnDccAccept(kServer, kWeechatNick, position.port, position.position);
            else
                sends.OnDccResume(kServer, kWeechatNick, position.port, position.position);
            ++answers;
        }
    }

    bool FileIs(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return QFileInfo(path).size() == bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
    }

    NgircdServer ngircd{NgircdServer::Options{}};
    IrcTestClient client;
    WeechatPeer weechat;
    TempFolder folder;
    CSettings settings;
    ClientServers servers;
    CDccRunningCounters counters;
    EndCounter ends;
    CDccRecvList receives{settings, servers, counters, &ends};
    CDccSendList sends{settings, servers, counters, &ends};
    CDccRecvTask* lastOffer = nullptr;
    int answers = 0;

private:
    qsizetype m_seen = 0;
};

TEST_F(DccWithWeechat, WeechatReceivesWhatWeSend)
{
    const QByteArray bytes = Pattern(700000);
    folder.WriteBytes("out file.bin", bytes);
    CDccSendTask* task = sends.AddTask(kServer, kWeechatNick, folder.Path("out file.bin"));
    ASSERT_NE(task, nullptr);
    sends.StartTask(task);
    ASSERT_TRUE(RunUntil([&] { return ends.sends == 1; })) << weechat.Output().toStdString();
    EXPECT_EQ(task->state, kDccDone);
    // WeeChat gives the file its name once the connection is closed.
    EXPECT_TRUE(RunUntil([&] { return FileIs(weechat.DownloadPath("out_file.bin"), bytes); }));
}

TEST_F(DccWithWeechat, WeReceiveWhatWeechatSends)
{
    const QByteArray bytes = Pattern(500000);
    QDir().mkpath(folder.Path("source"));
    folder.WriteBytes("source/in.bin", bytes);
    ASSERT_TRUE(weechat.Command("/dcc send " + QString::fromUtf8(kMyNick) + " " + folder.Path("source/in.bin")));
    ASSERT_TRUE(RunUntil([&] { return lastOffer != nullptr; })) << weechat.Output().toStdString();
    EXPECT_EQ(lastOffer->size, 500000u);
    receives.StartTask(lastOffer);
    ASSERT_TRUE(RunUntil([&] { return ends.receives == 1; }));
    EXPECT_EQ(lastOffer->state, kDccDone);
    EXPECT_TRUE(FileIs(folder.Path("in.bin"), bytes));
}

TEST_F(DccWithWeechat, WeResumeWhatWeechatSendsAfterAnInterruptedTransfer)
{
    const QByteArray bytes = Pattern(400000);
    QDir().mkpath(folder.Path("source"));
    folder.WriteBytes("source/again.bin", bytes);
    folder.WriteBytes("_incomplete_again.bin", bytes.left(150000)); // what an earlier run left
    ASSERT_TRUE(weechat.Command("/dcc send " + QString::fromUtf8(kMyNick) + " " + folder.Path("source/again.bin")));
    ASSERT_TRUE(RunUntil([&] { return lastOffer != nullptr; })) << weechat.Output().toStdString();
    receives.ResumeTask(lastOffer);
    EXPECT_EQ(lastOffer->state, kDccResumeRequested);
    ASSERT_TRUE(RunUntil([&] { return ends.receives == 1; })) << weechat.Output().toStdString();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(lastOffer->state, kDccDone);
    EXPECT_EQ(lastOffer->runBytes, 400000u - 150000u);
    EXPECT_TRUE(FileIs(folder.Path("again.bin"), bytes));
}

TEST_F(DccWithWeechat, WeechatResumesWhatWeSend)
{
    const QByteArray bytes = Pattern(600000);
    folder.WriteBytes("resume.bin", bytes);
    // What an interrupted transfer left: WeeChat keeps it under its temporary suffix.
    QFile partial(weechat.DownloadPath("resume.bin.part"));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write(bytes.left(250000));
    partial.close();
    CDccSendTask* task = sends.AddTask(kServer, kWeechatNick, folder.Path("resume.bin"));
    sends.StartTask(task);
    ASSERT_TRUE(RunUntil([&] { return ends.sends == 1; })) << weechat.Output().toStdString();
    EXPECT_EQ(answers, 1); // its RESUME
    EXPECT_EQ(task->state, kDccDone);
    EXPECT_EQ(task->runBytes, 600000u - 250000u);
    EXPECT_TRUE(RunUntil([&] { return FileIs(weechat.DownloadPath("resume.bin"), bytes); }));
}

} // namespace
