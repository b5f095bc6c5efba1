// A server connection against a real ngircd on 127.0.0.1: registration, TLS, PING and PONG, QUIT,
// reconnecting after the server went away, and the forced keep-alive PONG.

#include "irc/connection/irc_socket.h"

#include "net/tls_fingerprint.h"
#include "platform/socket_error.h"
#include "res/string_table.h"
#include "support/event_wait.h"
#include "support/irc_connection_fakes.h"
#include "support/ngircd_server.h"
#include "support/test_ca.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString HostAndPort(std::uint16_t port)
{
    return "127.0.0.1:" + QString::number(port);
}

// The server most tests share: it pings every new client before registering it, pings idle
// clients after 5 s, and has a TLS port with a self-signed certificate.
class IrcConnectionE2e : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<QTemporaryDir>();
        s_certificates = std::make_unique<TestCertificates>(s_folder->path());
        if (!s_certificates->Make()) {
            s_error = s_certificates->Error();
            return;
        }
        NgircdServer::Options options;
        options.requireAuthPing = true;
        options.pingTimeout = 5;
        options.certificate = s_certificates->SelfSigned().certificate;
        options.key = s_certificates->SelfSigned().key;
        s_server = std::make_unique<NgircdServer>(options);
        if (!s_server->Start())
            s_error = s_server->Error();
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        s_certificates.reset();
        s_folder.reset();
    }
    void SetUp() override { ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString(); }

    ItemId Connect(std::uint16_t port, const std::function<void(CServerItem&)>& adjust = {})
    {
        const ItemId item = bed.AddServer(port, adjust);
        FindIrcSocket(bed.Tree(), item)->Connect();
        return item;
    }
    bool WaitRegistered(ItemId item, int timeoutMs = 5000)
    {
        return WaitUntil([&] { return bed.Kind(item) == kKindServerRegistered; }, timeoutMs);
    }
    static bool ServerLogged(NgircdServer& server, const QByteArray& text)
    {
        return WaitUntil([&] { return server.Output().contains(text); }, 3000);
    }

    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline std::unique_ptr<TestCertificates> s_certificates;
    static inline std::unique_ptr<NgircdServer> s_server;
    static inline QString s_error;

    IrcConnectionTestBed bed;
};

} // namespace

TEST_F(IrcConnectionE2e, RegistersWithoutPasswordAnsweringThePing)
{
    const ItemId item = Connect(s_server->Port(), [](CServerItem& s) { s.nickname = QStringLiteral("plain"); });
    ASSERT_TRUE(WaitRegistered(item));
    // The server's PING came first and was answered at once with PONG; only then did it welcome us.
    ASSERT_GE(bed.dispatcher.lines.size(), 2);
    EXPECT_TRUE(bed.dispatcher.lines[0].startsWith(u"PING :"));
    EXPECT_TRUE(bed.dispatcher.lines[1].contains(u" 001 plain "));
    EXPECT_EQ(bed.output.StatusLines(), (QStringList{HostAndPort(s_server->Port()) + " に接続中...", "接続しました"}));
    EXPECT_TRUE(ServerLogged(*s_server, "User \"plain!~u@127.0.0.1\" registered"));
}

TEST_F(IrcConnectionE2e, UnansweredPingHoldsRegistration)
{
    bed.dispatcher.answerPing = false;
    const ItemId item = Connect(s_server->Port(), [](CServerItem& s) { s.nickname = QStringLiteral("silent"); });
    ASSERT_TRUE(WaitUntil([&] { return bed.dispatcher.Count("PING") == 1; }));
    EXPECT_EQ(bed.Kind(item), kKindServerConnecting);
    // PONG passes while connecting, and goes out at once.
    const CIrcMessage ping(kNoItem, bed.dispatcher.lines[0]);
    EXPECT_EQ(FindIrcSocket(bed.Tree(), item)->Send(u"PONG :%s", ping.trailing), 1);
    EXPECT_TRUE(WaitRegistered(item));
    // Nothing else answered the ping: the welcome waited for this PONG.
    EXPECT_EQ(bed.output.echoes.filter(QStringLiteral("PONG ")).size(), 1);
}

TEST_F(IrcConnectionE2e, ConnectsThroughTlsWithAPinnedCertificate)
{
    const QByteArray pin = s_certificates->Sha256Of(s_certificates->SelfSigned().certificate);
    ASSERT_EQ(pin.size(), 32);
    const ItemId item = Connect(s_server->TlsPort(), [&](CServerItem& s) {
        s.nickname = QStringLiteral("secure");
        s.ssl = 1;
        s.sslFingerprint = FormatFingerprint(pin);
    });
    ASSERT_TRUE(WaitRegistered(item));
    EXPECT_TRUE(FindIrcSocket(bed.Tree(), item)->HasSsl());
    EXPECT_TRUE(bed.output.ErrorLines().isEmpty());
    EXPECT_TRUE(ServerLogged(*s_server, "User \"secure!~u@127.0.0.1\" registered"));
}

TEST_F(IrcConnectionE2e, TlsRefusesAnUntrustedCertificateBeforeSendingAnything)
{
    const auto refusals = [] { return s_server->Output().count("SSL accept error"); };
    const qsizetype refusedBefore = refusals();
    const ItemId item = Connect(s_server->TlsPort(), [&](CServerItem& s) {
        s.nickname = QStringLiteral("untrusted");
        s.ssl = 1;
    });
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(item) == kKindServerDisconnected; }));
    ASSERT_EQ(bed.output.ErrorLines().size(), 1);
    EXPECT_TRUE(bed.output.ErrorLines()[0].contains(
        FormatFingerprint(s_certificates->Sha256Of(s_certificates->SelfSigned().certificate))));
    // The server has logged the end of the connection before its log is read.
    EXPECT_TRUE(WaitUntil([&] { return refusals() > refusedBefore; }, 3000));
    EXPECT_FALSE(s_server->Output().contains("untrusted"));
}

TEST_F(IrcConnectionE2e, QuitReachesTheServerAndLeavesNoReconnect)
{
    bed.settings.connect.autoReconnect = 1;
    const ItemId item = Connect(s_server->Port(), [](CServerItem& s) { s.nickname = QStringLiteral("leaver"); });
    ASSERT_TRUE(WaitRegistered(item));
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), item);
    EXPECT_EQ(connection->Send(u"QUIT :%s", QStringLiteral("bye")), 1);
    EXPECT_EQ(bed.Kind(item), kKindServerDisconnected);
    EXPECT_FALSE(connection->IsReconnectScheduled());
    EXPECT_EQ(bed.output.StatusLines().last(), "切断しました");
    EXPECT_TRUE(ServerLogged(*s_server, "User \"leaver!~u@127.0.0.1\" unregistered (connection"));
    EXPECT_TRUE(s_server->Output().contains("Got QUIT command"));
    // Closed, with no reconnect set: nothing brings the connection back.
    EXPECT_EQ(connection->Handle(), CSocket::kNoSocket);
}

TEST_F(IrcConnectionE2e, ForcedPongKeepsAnIdleConnectionFromBeingPinged)
{
    const ItemId item = Connect(s_server->Port(), [](CServerItem& s) { s.nickname = QStringLiteral("idle"); });
    ASSERT_TRUE(WaitRegistered(item));
    bed.dispatcher.answerPing = false;
    bed.settings.connect.forcePong = 1;
    bed.settings.connect.pongInterval = 1;
    CKeepAliveTimer keepAlive(bed.Tree(), bed.settings.connect);
    keepAlive.Start();
    // Silent for 5 s the server would ping (it looks once a second); the PONG sent every second keeps
    // it from doing so. Seven of them outlast the silence the server would answer.
    ASSERT_TRUE(WaitUntil([&] { return bed.output.echoes.count("PONG 127.0.0.1") >= 7; }, 15000));
    EXPECT_EQ(bed.dispatcher.Count("PING"), 1) << "only the ping before registering";
    EXPECT_EQ(bed.Kind(item), kKindServerRegistered);
}

TEST_F(IrcConnectionE2e, RegistersWithTheServerPassword)
{
    NgircdServer::Options options;
    options.password = QStringLiteral("letmein");
    NgircdServer server(options);
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    const ItemId with = Connect(server.Port(), [](CServerItem& s) { s.password = QStringLiteral("letmein"); });
    const ItemId without = Connect(server.Port(), [](CServerItem& s) { s.nickname = QStringLiteral("nopass"); });
    ASSERT_TRUE(WaitRegistered(with));
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(without) == kKindServerDisconnected; }));
    EXPECT_TRUE(bed.output.echoes.contains("PASS ********"));
    EXPECT_FALSE(bed.output.echoes.join(u'\n').contains(u"letmein"));
    EXPECT_TRUE(bed.dispatcher.lines.contains("ERROR :Access denied: Bad password?"));
}

TEST_F(IrcConnectionE2e, KilledServerIsReconnected)
{
    NgircdServer server({});
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    bed.settings.connect.autoReconnect = 1;
    bed.settings.connect.reconnectInterval = 1;
    const ItemId item = Connect(server.Port());
    ASSERT_TRUE(WaitRegistered(item));
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), item);

    server.Stop();
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(item) == kKindServerDisconnected; }));
    EXPECT_TRUE(connection->IsReconnectScheduled());
    EXPECT_EQ(connection->ReconnectDelayMs(), 1000);
    EXPECT_EQ(connection->RetryCount(), 1u);
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    ASSERT_TRUE(WaitRegistered(item));

    const QString host = HostAndPort(server.Port());
    const QStringList status = bed.output.StatusLines();
    ASSERT_GE(status.size(), 5);
    EXPECT_EQ(status.mid(0, 4),
              (QStringList{host + " に接続中...", "接続しました", "切断しました", host + " に再接続中... (1回目)"}));
    EXPECT_EQ(status.last(), "接続しました");
    // The welcome ends the reconnecting.
    EXPECT_EQ(connection->RetryCount(), 0u);
}

TEST_F(IrcConnectionE2e, ReconnectingStopsAfterReconnectFrequencyAttempts)
{
    NgircdServer server({});
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    bed.settings.connect.autoReconnect = 1;
    bed.settings.connect.reconnectInterval = 1;
    bed.settings.connect.reconnectFrequency = 2;
    const ItemId item = Connect(server.Port());
    ASSERT_TRUE(WaitRegistered(item));
    server.Stop();

    const QString stopped = LoadResourceString(61665);
    ASSERT_TRUE(WaitUntil([&] { return bed.output.StatusLines().contains(stopped); }, 6000));
    const QString host = HostAndPort(server.Port());
    EXPECT_EQ(bed.output.StatusLines().mid(2),
              (QStringList{"切断しました", host + " に再接続中... (1回目)", "切断しました",
                           host + " に再接続中... (2回目)", "切断しました", "再接続を中止しました"}));
    const QString refused = SocketErrorText(kWsaEconnrefused);
    EXPECT_EQ(bed.output.ErrorLines(), (QStringList{refused, refused}));
    EXPECT_FALSE(FindIrcSocket(bed.Tree(), item)->IsReconnectScheduled());
    EXPECT_EQ(bed.Kind(item), kKindServerDisconnected);
}
