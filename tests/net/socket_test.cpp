#include "net/socket.h"

#include "net/socket_wait.h"

#include "platform/socket_error.h"
#include "res/string_table.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/recording_socket.h"
#include "support/scripted_peer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

const ScriptedPeer::Script kGreetAndEcho = GreetAndEcho("hello\r\n");

std::uint16_t LocalPort(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    QString text;
    std::uint16_t port = 0;
    CSocket::AddressToText(reinterpret_cast<sockaddr*>(&address), length, text, &port);
    return port;
}

} // namespace

TEST(Socket, ConnectsThenReportsWriteOnceDataAndClose)
{
    ScriptedPeer peer([](PeerConnection& c) {
        c.Write("hello\r\n");
        c.Write(c.ReadLine());
    });
    RecordingSocket socket;
    ASSERT_TRUE(socket.Connect(kLoopback, peer.Port()));
    EXPECT_TRUE(socket.IsConnecting());
    ASSERT_TRUE(WaitUntil([&] { return socket.Count("connect") == 1; }));
    EXPECT_EQ(socket.events.front(), "connect 0");
    EXPECT_FALSE(socket.IsConnecting());
    ASSERT_TRUE(WaitUntil([&] { return socket.Has("send 0"); }));
    EXPECT_EQ(socket.Send(QByteArray("ping\r\n")), 6);
    ASSERT_TRUE(WaitUntil([&] { return socket.Has("close 0"); }));
    EXPECT_EQ(socket.received, "hello\r\nping\r\n");
    // The write notification came once; nothing follows the close.
    RunEventsFor(50);
    EXPECT_EQ(socket.Count("send"), 1);
    EXPECT_EQ(socket.events.back(), "close 0");
    EXPECT_EQ(socket.Count("close"), 1);
}

TEST(Socket, RefusedPortGives10061)
{
    RecordingSocket socket;
    ASSERT_TRUE(socket.Connect(kLoopback, FindFreePort()));
    ASSERT_TRUE(WaitUntil([&] { return !socket.events.isEmpty(); }));
    EXPECT_EQ(socket.events, QStringList{"connect 10061"});
    EXPECT_EQ(socket.ErrorText(kWsaEconnrefused), SocketErrorText(kWsaEconnrefused));
}

TEST(Socket, UnansweredConnectTimesOutWith10060)
{
    SilentListener silent;
    ASSERT_TRUE(silent.IsFull());
    RecordingSocket socket;
    EXPECT_EQ(socket.WaitTimeout(), 15000);
    socket.SetWaitTimeout(300);
    ASSERT_TRUE(socket.Connect(kLoopback, silent.Port()));
    ASSERT_TRUE(WaitUntil([&] { return !socket.events.isEmpty(); }));
    EXPECT_EQ(socket.events, QStringList{"connect 10060"});
}

TEST(Socket, LocalhostReachesAServerOnIpv4LoopbackOnly)
{
    ScriptedPeer peer(kGreetAndEcho);
    RecordingSocket socket;
    ASSERT_TRUE(socket.Connect(QStringLiteral("localhost"), peer.Port()));
    ASSERT_TRUE(WaitUntil([&] { return socket.received == "hello\r\n"; }));
    EXPECT_EQ(socket.events.front(), "connect 0");
}

TEST(Socket, ClosingDuringTheConnectEndsItAtOnceAndDropsItsResult)
{
    SilentListener silent;
    ASSERT_TRUE(silent.IsFull());
    ScriptedPeer peer(kGreetAndEcho);
    RecordingSocket socket;
    socket.SetWaitTimeout(10000);
    ASSERT_TRUE(socket.Connect(kLoopback, silent.Port()));
    // A second attempt is refused while the first is held.
    EXPECT_FALSE(socket.Connect(kLoopback, peer.Port()));
    EXPECT_FALSE(socket.StartConnect(kLoopback, peer.Port()));
    socket.Close();
    EXPECT_FALSE(socket.IsConnecting());
    // The next attempt is the only one that reports.
    ASSERT_TRUE(socket.Connect(kLoopback, peer.Port()));
    ASSERT_TRUE(WaitUntil([&] { return socket.received == "hello\r\n"; }));
    RunEventsFor(100);
    EXPECT_EQ(socket.Count("connect"), 1);
    EXPECT_EQ(socket.events.front(), "connect 0");
}

TEST(Socket, ReadNotificationWaitsForTheNextReceive)
{
    ScriptedPeer peer([](PeerConnection& c) {
        c.Write("abc");
        c.ReadLine();
        c.Write("def");
        c.WaitClosed();
    });
    RecordingSocket socket;
    socket.readOnReceive = false;
    ASSERT_TRUE(socket.Connect(kLoopback, peer.Port()));
    ASSERT_TRUE(WaitUntil([&] { return socket.Count("receive") == 1; }));
    // Nothing was read: no second notification, though the bytes still wait.
    RunEventsFor(50);
    EXPECT_EQ(socket.Count("receive"), 1);
    char buffer[16];
    ASSERT_EQ(socket.Receive(buffer, sizeof buffer), 3);
    EXPECT_EQ(QByteArray(buffer, 3), "abc");
    socket.Send(QByteArray("go\n"));
    ASSERT_TRUE(WaitUntil([&] { return socket.Count("receive") == 2; }));
    ASSERT_EQ(socket.Receive(buffer, sizeof buffer), 3);
    EXPECT_EQ(QByteArray(buffer, 3), "def");
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), -1);
    EXPECT_EQ(GetLastSocketError(), kWsaEwouldblock);
}

TEST(Socket, WriteNotificationComesAgainAfterASendWouldBlock)
{
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    ScriptedPeer peer([started](PeerConnection& c) {
        started.wait();
        c.WaitClosed(10000);
    });
    RecordingSocket socket;
    ASSERT_TRUE(socket.Connect(kLoopback, peer.Port()));
    ASSERT_TRUE(WaitUntil([&] { return socket.Count("send") == 1; }));
    const QByteArray chunk(64 * 1024, 'x');
    int sends = 0;
    while (socket.Send(chunk) > 0 && sends < 100000)
        ++sends;
    EXPECT_EQ(GetLastSocketError(), kWsaEwouldblock);
    RunEventsFor(30);
    EXPECT_EQ(socket.Count("send"), 1);
    go.set_value();
    ASSERT_TRUE(WaitUntil([&] { return socket.Count("send") == 2; }));
    socket.Close();
}

TEST(Socket, UrgentDataIsReportedOnce)
{
    ScriptedPeer peer([](PeerConnection& c) {
        c.ReadLine();
        ::send(c.Handle(), "!", 1, MSG_OOB);
        c.WaitClosed();
    });
    RecordingSocket socket;
    socket.sendOnConnect = "go\n";
    ASSERT_TRUE(socket.Connect(kLoopback, peer.Port()));
    ASSERT_TRUE(WaitUntil([&] { return socket.Has("oob 0"); }));
    RunEventsFor(30);
    EXPECT_EQ(socket.Count("oob"), 1) << socket.events.join(", ").toStdString();
    socket.Close();
}

TEST(Socket, ResetByPeerGives10054)
{
    ScriptedPeer peer([](PeerConnection& c) {
        c.ReadLine();
        c.Reset();
    });
    RecordingSocket socket;
    socket.sendOnConnect = "bye\n";
    ASSERT_TRUE(socket.Connect(kLoopback, peer.Port()));
    ASSERT_TRUE(WaitUntil([&] { return socket.Count("close") == 1; }));
    EXPECT_EQ(socket.events.back(), "close 10054");
}

TEST(Socket, ListeningSocketReportsAcceptAndTheAcceptedSocketWorks)
{
    RecordingSocket listener;
    ASSERT_TRUE(listener.Create());
    ASSERT_TRUE(listener.BindTo(0, kLoopback));
    ASSERT_TRUE(listener.Listen(1));
    const std::uint16_t port = LocalPort(listener.Handle());
    ASSERT_NE(port, 0);

    RecordingSocket accepted;
    listener.after = [&](const QString& event) {
        if (event != "accept")
            return;
        sockaddr_storage peer{};
        socklen_t length = 0;
        const int fd = listener.Accept(&peer, &length);
        ASSERT_GE(fd, 0);
        QString text;
        EXPECT_TRUE(CSocket::AddressToText(reinterpret_cast<sockaddr*>(&peer), length, text));
        EXPECT_EQ(text, kLoopback);
        listener.Close();
        EXPECT_TRUE(accepted.Attach(fd));
    };
    const int client = ConnectToLoopback(port);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(WaitUntil([&] { return accepted.Has("send 0"); }));
    EXPECT_EQ(listener.events, QStringList{"accept 0"});
    ASSERT_EQ(::send(client, "hi", 2, 0), 2);
    ASSERT_TRUE(WaitUntil([&] { return accepted.received == "hi"; }));
    ::close(client);
    ASSERT_TRUE(WaitUntil([&] { return accepted.Has("close 0"); }));
}

TEST(Socket, CreateBindsAndReportsAPortInUse)
{
    CSocket first;
    ASSERT_TRUE(first.Create(0));
    ASSERT_TRUE(first.BindTo(0, kLoopback));
    ASSERT_TRUE(first.Listen(1));
    const std::uint16_t port = LocalPort(first.Handle());
    CSocket second;
    EXPECT_FALSE(second.Create(port, SOCK_STREAM, kFdAllEvents, kLoopback));
    EXPECT_EQ(GetLastSocketError(), kWsaEaddrinuse);
    EXPECT_EQ(second.Handle(), CSocket::kNoSocket);
    EXPECT_FALSE(first.CreateHandle());
}

TEST(Socket, SynchronousConnectOnAWorkerThread)
{
    ScriptedPeer peer(kGreetAndEcho);
    CSocket socket;
    bool ok = false;
    int error = -1;
    std::thread([&] {
        ok = socket.Connect(kLoopback, peer.Port(), false);
        error = GetLastSocketError();
    }).join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(error, 0);
    const int fd = socket.Detach();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(socket.Handle(), CSocket::kNoSocket);
    // The socket stays non-blocking; the caller owns it now.
    EXPECT_EQ(WaitSocketEvent(fd, kFdRead, 5000, nullptr), 0);
    char buffer[16];
    EXPECT_GT(::recv(fd, buffer, sizeof buffer, 0), 0);
    ::close(fd);
}

TEST(Socket, ClosingEndsASynchronousConnectWithEintr)
{
    SilentListener silent;
    ASSERT_TRUE(silent.IsFull());
    CSocket socket;
    socket.SetWaitTimeout(10000);
    std::atomic<bool> done{false};
    bool ok = true;
    int error = -1;
    std::thread worker([&] {
        ok = socket.Connect(kLoopback, silent.Port(), false);
        error = GetLastSocketError();
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return socket.IsConnecting(); }));
    socket.Close();
    // Ended by the close, well before the wait time-out, which would give 10060.
    EXPECT_TRUE(WaitUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, kWsaEintr);
}

TEST(Socket, ProxySettingRules)
{
    CSocket socket;
    EXPECT_FALSE(socket.SetProxy(4, u"proxy"_qs, 1080, {}, {}));
    EXPECT_FALSE(socket.SetProxy(-1, u"proxy"_qs, 1080, {}, {}));
    EXPECT_TRUE(socket.SetProxy(kProxySocks5, QString(), 1080, u"u"_qs, u"p"_qs));
    EXPECT_EQ(socket.Proxy().type, kProxyNone);
    EXPECT_TRUE(socket.SetProxy(kProxyHttpConnect, QString(1100, u'h'), 8080, QString(300, u'u'), u"p"_qs));
    EXPECT_EQ(socket.Proxy().type, kProxyHttpConnect);
    EXPECT_EQ(socket.Proxy().host.size(), 1024);
    EXPECT_EQ(socket.Proxy().user.size(), 255);

    SilentListener silent;
    socket.SetProxy(kProxyNone, {}, 0, {}, {});
    ASSERT_TRUE(socket.Connect(kLoopback, silent.Port()));
    EXPECT_FALSE(socket.SetProxy(kProxySocks5, u"proxy"_qs, 1080, {}, {}));
    socket.Close();
    EXPECT_TRUE(socket.SetProxy(kProxySocks5, u"proxy"_qs, 1080, {}, {}));
}

TEST(Socket, ConnectsThroughAProxyAndSeesTheServersFirstLine)
{
    // SOCKS5 reply and the server's greeting in one write.
    ScriptedPeer proxy([](PeerConnection& c) {
        c.Read(3);
        c.Write(QByteArray("\x05\x00", 2));
        c.Read(7 + 11);
        c.Write(QByteArray("\x05\x00\x00\x01\x7f\x00\x00\x01\x1a\x0b", 10) + ":irc.example NOTICE * :hello\r\n");
        c.WaitClosed();
    });
    RecordingSocket socket;
    ASSERT_TRUE(socket.SetProxy(kProxySocks5, kLoopback, proxy.Port(), {}, {}));
    ASSERT_TRUE(socket.Connect(u"irc.example"_qs, 6667));
    ASSERT_TRUE(WaitUntil([&] { return socket.received == ":irc.example NOTICE * :hello\r\n"; }));
    EXPECT_EQ(socket.events.front(), "connect 0");
}

TEST(Socket, ProxyFailureArrivesAsTheConnectError)
{
    ScriptedPeer proxy([](PeerConnection& c) {
        c.Read(3);
        c.Write(QByteArray("\x05\xff", 2));
        c.WaitClosed();
    });
    RecordingSocket socket;
    ASSERT_TRUE(socket.SetProxy(kProxySocks5, kLoopback, proxy.Port(), {}, {}));
    ASSERT_TRUE(socket.Connect(u"irc.example"_qs, 6667));
    ASSERT_TRUE(WaitUntil([&] { return !socket.events.isEmpty(); }));
    EXPECT_EQ(socket.events, QStringList{"connect 3"});
    EXPECT_EQ(socket.ErrorText(3), LoadResourceString(61502));
    // A refused proxy port is a socket error, not a proxy code.
    RecordingSocket other;
    ASSERT_TRUE(other.SetProxy(kProxyHttpConnect, kLoopback, FindFreePort(), {}, {}));
    ASSERT_TRUE(other.Connect(u"irc.example"_qs, 6667));
    ASSERT_TRUE(WaitUntil([&] { return !other.events.isEmpty(); }));
    EXPECT_EQ(other.events, QStringList{"connect 10061"});
}

namespace {

class SelfDeletingSocket : public CSocket
{
public:
    explicit SelfDeletingSocket(bool& deleted) : m_deleted(deleted) {}
    ~SelfDeletingSocket() override { m_deleted = true; }

protected:
    void OnReceive(int) override { delete this; }

private:
    bool& m_deleted;
};

} // namespace

TEST(Socket, OwnerMayDeleteTheSocketInANotification)
{
    ScriptedPeer peer(kGreetAndEcho);
    bool deleted = false;
    auto* socket = new SelfDeletingSocket(deleted);
    ASSERT_TRUE(socket->Connect(kLoopback, peer.Port()));
    ASSERT_TRUE(WaitUntil([&] { return deleted; }));
    RunEventsFor(20);
}

TEST(Socket, ResolvesAndPrintsAddresses)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    ASSERT_TRUE(CSocket::ResolveAddress(kLoopback, 6667, address, length));
    QString text;
    std::uint16_t port = 0;
    ASSERT_TRUE(CSocket::AddressToText(reinterpret_cast<sockaddr*>(&address), length, text, &port));
    EXPECT_EQ(text, kLoopback);
    EXPECT_EQ(port, 6667);

    CAddressList list;
    ASSERT_TRUE(CSocket::ResolveAddress(u"::1"_qs, 0, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().family, AF_INET6);
    ASSERT_TRUE(CSocket::AddressToText(list.front().Data(), list.front().length, text));
    EXPECT_EQ(text, u"::1"_qs);
}
