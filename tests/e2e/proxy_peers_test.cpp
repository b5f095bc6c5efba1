// Connections through real proxies (microsocks, dante, twisted's SOCKS4 server, tinyproxy), each
// started on 127.0.0.1 at a free port from a config of the test's own and stopped after it.

#include "net/socket.h"

#include "platform/socket_error.h"
#include "res/string_table.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/peer_process.h"
#include "support/recording_socket.h"
#include "support/scripted_peer.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QByteArray kGreeting("NOTICE * :hello from the target\r\n");

class ProxyPeers : public ::testing::Test
{
protected:
    // Starts the proxy program and waits until it listens on proxyPort.
    void StartProxy(const QString& program, const QStringList& arguments)
    {
        ASSERT_TRUE(proxy.Start(program, arguments, folder.Path(QString()))) << program.toStdString();
        ASSERT_TRUE(proxy.WaitListening(proxyPort)) << proxy.Output().constData();
    }

    void Connect(int type, const QString& user = QString(), const QString& password = QString(),
                 const QString& host = QStringLiteral("127.0.0.1"))
    {
        ASSERT_TRUE(socket.SetProxy(type, QStringLiteral("127.0.0.1"), proxyPort, user, password));
        ASSERT_TRUE(socket.Connect(host, target.Port()));
        ASSERT_TRUE(WaitUntil([&] { return !socket.events.isEmpty(); }, 10000)) << proxy.Output().constData();
    }

    // The tunnel carries the target's greeting and a line both ways.
    void ExpectTunnel()
    {
        ASSERT_EQ(socket.events.front(), "connect 0") << proxy.Output().constData();
        ASSERT_TRUE(WaitUntil([&] { return socket.received == kGreeting; })) << socket.received.constData();
        socket.Send(QByteArray("PING :through\r\n"));
        ASSERT_TRUE(WaitUntil([&] { return socket.received == kGreeting + "PING :through\r\n"; }))
            << socket.received.constData();
    }

    void ExpectConnectError(int code)
    {
        EXPECT_EQ(socket.events, QStringList{"connect " + QString::number(code)}) << proxy.Output().constData();
        EXPECT_EQ(target.Connections(), 0);
    }

    TempFolder folder;
    ScriptedPeer target{GreetAndEcho(kGreeting)}; // the server behind the proxy
    PeerProcess proxy;
    std::uint16_t proxyPort = FindFreePort();
    RecordingSocket socket;
};

} // namespace

TEST_F(ProxyPeers, MicrosocksSocks5WithoutPassword)
{
    StartProxy("microsocks", {"-i", "127.0.0.1", "-p", QString::number(proxyPort)});
    Connect(kProxySocks5, QString(), QString(), QStringLiteral("localhost"));
    ExpectTunnel();
}

TEST_F(ProxyPeers, MicrosocksSocks5WithTheRightPassword)
{
    StartProxy("microsocks", {"-i", "127.0.0.1", "-p", QString::number(proxyPort), "-u", "vesker", "-P", "s3cret"});
    Connect(kProxySocks5, "vesker", "s3cret");
    ExpectTunnel();
}

TEST_F(ProxyPeers, MicrosocksSocks5WithAWrongPasswordGivesCode5)
{
    StartProxy("microsocks", {"-i", "127.0.0.1", "-p", QString::number(proxyPort), "-u", "vesker", "-P", "s3cret"});
    Connect(kProxySocks5, "vesker", "wrong");
    ExpectConnectError(kProxyAuthFailed);
    EXPECT_EQ(socket.ErrorText(kProxyAuthFailed), LoadResourceString(61504));
}

TEST_F(ProxyPeers, MicrosocksSocks5PasswordRequiredButNoneSetGivesCode3)
{
    StartProxy("microsocks", {"-i", "127.0.0.1", "-p", QString::number(proxyPort), "-u", "vesker", "-P", "s3cret"});
    Connect(kProxySocks5);
    ExpectConnectError(kProxyAuthRequired);
    EXPECT_EQ(socket.ErrorText(kProxyAuthRequired), LoadResourceString(61502));
}

TEST_F(ProxyPeers, DanteSocks4ToAnAddress)
{
    QByteArray config = "logoutput: stderr\n"
                        "internal: 127.0.0.1 port = " +
                        QByteArray::number(proxyPort) +
                        "\n"
                        "external: 127.0.0.1\n"
                        "socksmethod: none\n"
                        "clientmethod: none\n";
    if (::geteuid() == 0)
        config += "user.privileged: root\nuser.unprivileged: nobody\n";
    config += "client pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
              "socks pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n  command: connect\n  protocol: tcp\n}\n";
    folder.WriteBytes("sockd.conf", config);
    StartProxy("danted", {"-f", folder.Path("sockd.conf"), "-p", folder.Path("sockd.pid"), "-N", "1"});
    Connect(kProxySocks4a);
    ExpectTunnel();
}

TEST_F(ProxyPeers, TwistedSocks4aToAHostName)
{
    folder.WriteBytes("socks4a.py", "import sys\n"
                                    "from twisted.internet import reactor\n"
                                    "from twisted.protocols import socks\n"
                                    "reactor.listenTCP(int(sys.argv[1]), socks.SOCKSv4Factory(None),"
                                    " interface='127.0.0.1')\n"
                                    "reactor.run()\n");
    // The system's python, which has twisted.
    StartProxy("/usr/bin/python3", {folder.Path("socks4a.py"), QString::number(proxyPort)});
    Connect(kProxySocks4a, QString(), QString(), QStringLiteral("localhost"));
    ExpectTunnel();
}

namespace {

QByteArray TinyproxyConfig(std::uint16_t port, const QByteArray& extra)
{
    return "Port " + QByteArray::number(port) +
           "\n"
           "Listen 127.0.0.1\n"
           "Timeout 30\n"
           "MaxClients 10\n"
           "LogLevel Warning\n"
           "Allow 127.0.0.1\n" +
           extra;
}

} // namespace

TEST_F(ProxyPeers, TinyproxyHttpConnectAllowed)
{
    folder.WriteBytes("tinyproxy.conf", TinyproxyConfig(proxyPort, "ConnectPort " + QByteArray::number(target.Port())));
    StartProxy("tinyproxy", {"-d", "-c", folder.Path("tinyproxy.conf")});
    Connect(kProxyHttpConnect);
    ExpectTunnel();
}

TEST_F(ProxyPeers, TinyproxyHttpConnectForbiddenGivesCode2)
{
    folder.WriteBytes("tinyproxy.conf", TinyproxyConfig(proxyPort, "ConnectPort 443\n"));
    StartProxy("tinyproxy", {"-d", "-c", folder.Path("tinyproxy.conf")});
    Connect(kProxyHttpConnect);
    ExpectConnectError(kProxyRequestRefused);
    EXPECT_EQ(socket.ErrorText(kProxyRequestRefused), LoadResourceString(61501));
}

TEST_F(ProxyPeers, TinyproxyHttpConnectAuthenticationRequiredGivesCode2)
{
    folder.WriteBytes("tinyproxy.conf", TinyproxyConfig(proxyPort, "BasicAuth vesker s3cret\n"));
    StartProxy("tinyproxy", {"-d", "-c", folder.Path("tinyproxy.conf")});
    Connect(kProxyHttpConnect);
    ExpectConnectError(kProxyRequestRefused);
}
