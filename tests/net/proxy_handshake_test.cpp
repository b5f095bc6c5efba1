#include "net/proxy_handshake.h"

#include "net/socket_wait.h"
#include "platform/socket_error.h"
#include "res/string_table.h"
#include "support/free_port.h"
#include "support/scripted_peer.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <linux/sockios.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

const QByteArray kServerLine("PING :first\r\n");

// The handshake's wait for a reply that comes: it only bounds the wait, so it is long.
constexpr int kReplyWaitMs = 5000;
// For a proxy that says nothing more: the handshake gives up after this.
constexpr int kSilenceWaitMs = 100;

// Checks the condition until it holds, giving the processor up in between; false when it still does
// not hold after 5 s.
bool WaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// Waits until the bytes the proxy wrote have reached the client (the proxy's send queue holds nothing
// unacknowledged) and the client has read them all, so that whatever follows comes to a read of its own.
bool WaitUntilClientRead(int proxyFd, int clientFd)
{
    return WaitFor([&] {
        int unacknowledged = -1;
        int unread = -1;
        return ::ioctl(proxyFd, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0 &&
               ::ioctl(clientFd, FIONREAD, &unread) == 0 && unread == 0;
    });
}

// One exchange of a scripted proxy: read this many bytes from the client, then send the reply (its
// first three bytes alone when split is set, the rest once the client has read them).
struct Step
{
    int read = 0;
    QByteArray reply;
    bool split = false;
    // Hang up after the reply.
    bool hangUp = false;
    // Set once the bytes were read, while the handshake waits for the reply.
    CStopEvent* stop = nullptr;
};

// Plays the steps against one handshake and keeps what the client sent until it closed.
class ScriptedProxy
{
public:
    explicit ScriptedProxy(std::vector<Step> steps)
        : m_peer([this, steps](PeerConnection& c) {
              QByteArray seen;
              bool hangUp = false;
              for (const Step& step : steps) {
                  const QByteArray got = c.Read(step.read);
                  seen += got;
                  if (got.size() < step.read)
                      break;
                  if (step.stop != nullptr)
                      step.stop->Set();
                  if (step.split) {
                      c.Write(step.reply.left(3));
                      EXPECT_TRUE(WaitUntilClientRead(c.Handle(), m_client.load()))
                          << "the client did not read the first part";
                      c.Write(step.reply.mid(3));
                  } else if (!step.reply.isEmpty()) {
                      c.Write(step.reply);
                  }
                  hangUp = step.hangUp;
                  if (hangUp)
                      break;
              }
              bool clientClosed = false;
              if (!hangUp) {
                  // Whatever else the client sends before it closes.
                  seen += c.Read(1 << 16);
                  clientClosed = c.WaitClosed(0);
              }
              {
                  std::lock_guard lock(m_lock);
                  m_seen = seen;
                  m_clientClosed = clientClosed;
                  m_done = true;
              }
              m_doneSignal.notify_all();
          })
    {}

    std::uint16_t Port() const { return m_peer.Port(); }
    // The client's end of the connection, which split replies watch.
    void SetClient(int fd) { m_client = fd; }
    QByteArray Seen()
    {
        WaitDone();
        std::lock_guard lock(m_lock);
        return m_seen;
    }
    // True when the client hung up while the proxy still held the connection.
    bool ClientClosedFirst()
    {
        WaitDone();
        std::lock_guard lock(m_lock);
        return m_clientClosed;
    }

private:
    void WaitDone()
    {
        std::unique_lock lock(m_lock);
        EXPECT_TRUE(m_doneSignal.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
            << "the proxy's script did not end";
    }

    std::mutex m_lock;
    std::condition_variable m_doneSignal;
    QByteArray m_seen;
    bool m_clientClosed = false;
    bool m_done = false;
    std::atomic<int> m_client{-1};
    ScriptedPeer m_peer;
};

int ConnectNonBlocking(std::uint16_t port)
{
    const int fd = ConnectToLoopback(port);
    EXPECT_GE(fd, 0);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

struct Outcome
{
    bool ok = false;
    int error = -1;
    // What the client could read right after the handshake (the server's first bytes).
    QByteArray after;
};

// Runs the handshake against the scripted proxy; with expectServerLine, also reads the server's first
// line that should follow the proxy's reply.
Outcome Handshake(ScriptedProxy& proxy, const CProxySettings& settings, const QString& host, std::uint16_t port,
                  int timeoutMs = kReplyWaitMs, const CStopEvent* stop = nullptr, bool expectServerLine = false)
{
    const int fd = ConnectNonBlocking(proxy.Port());
    proxy.SetClient(fd);
    Outcome outcome;
    outcome.ok = ProxyHandshake(fd, settings, host, port, timeoutMs, stop);
    outcome.error = GetLastSocketError();
    while (expectServerLine && outcome.ok && outcome.after.size() < kServerLine.size() &&
           WaitSocketEvent(fd, kFdRead, kReplyWaitMs, nullptr) == 0) {
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            break;
        outcome.after += QByteArray(buffer, n);
    }
    ::close(fd);
    return outcome;
}

CProxySettings Proxy(int type, const QString& user = QString(), const QString& password = QString())
{
    CProxySettings settings;
    settings.type = type;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = 1080;
    settings.user = user;
    settings.password = password;
    return settings;
}

} // namespace

TEST(ProxyHandshake, NoProxyDoesNothing)
{
    EXPECT_TRUE(ProxyHandshake(-1, CProxySettings{}, QStringLiteral("irc.example"), 6667, 100, nullptr));
    EXPECT_EQ(GetLastSocketError(), 0);
}

TEST(ProxyHandshake, Socks4aSendsTheNameAndKeepsTheServersFirstLine)
{
    const QByteArray request = Bytes({4, 1, 0x1a, 0x0b, 0, 0, 0, 1, 0}) + "irc.example" + Bytes({0});
    ScriptedProxy proxy({{static_cast<int>(request.size()), Bytes({0, 0x5a, 0, 0, 0, 0, 0, 0}) + kServerLine}});
    const Outcome outcome =
        Handshake(proxy, Proxy(kProxySocks4a, u"ignored"_qs), u"irc.example"_qs, 6667, 2000, nullptr, true);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.after, kServerLine);
    EXPECT_EQ(proxy.Seen(), request);
}

TEST(ProxyHandshake, Socks4SendsAnAddressAsItsFourBytes)
{
    const QByteArray request = Bytes({4, 1, 0x1a, 0x0b, 192, 0, 2, 7, 0});
    ScriptedProxy proxy({{static_cast<int>(request.size()), Bytes({0, 0x5a, 0, 0, 0, 0, 0, 0}), true}});
    const Outcome outcome = Handshake(proxy, Proxy(kProxySocks4a), u"192.0.2.7"_qs, 6667);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(proxy.Seen(), request);
}

TEST(ProxyHandshake, Socks4Refusals)
{
    const int requestLength = 10 + 11;
    const struct
    {
        const char* name;
        QByteArray reply;
        bool hangUp;
        int waitMs;
    } cases[] = {
        {"rejected", Bytes({0, 0x5b, 0, 0, 0, 0, 0, 0}), false, kReplyWaitMs},
        {"short reply then close", Bytes({0, 0x5a, 0, 0}), true, kReplyWaitMs},
        {"no reply", QByteArray(), false, kSilenceWaitMs},
    };
    for (const auto& c : cases) {
        ScriptedProxy proxy({{requestLength, c.reply, false, c.hangUp}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxySocks4a), u"irc.example"_qs, 6667, c.waitMs);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.error, kProxyRequestRefused) << c.name;
    }
}

TEST(ProxyHandshake, Socks5WithoutAuthentication)
{
    const QByteArray request = Bytes({5, 1, 0, 3, 11}) + "irc.example" + Bytes({0x1a, 0x0b});
    const QByteArray replies[] = {
        // IPv4 bound address, the server's line in the same write.
        Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38}) + kServerLine,
        // A name as bound address, read by its length byte.
        Bytes({5, 0, 0, 3, 4}) + "host" + Bytes({0, 80}) + kServerLine,
        // IPv6 bound address.
        Bytes({5, 0, 0, 4}) + QByteArray(16, '\0') + Bytes({0, 80}) + kServerLine,
    };
    for (const QByteArray& reply : replies) {
        for (bool split : {false, true}) {
            ScriptedProxy proxy({{3, Bytes({5, 0})}, {static_cast<int>(request.size()), reply, split}});
            const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5), u"irc.example"_qs, 6667, 2000, nullptr, true);
            EXPECT_TRUE(outcome.ok) << reply.toHex().constData();
            EXPECT_EQ(outcome.after, kServerLine) << reply.toHex().constData();
            EXPECT_EQ(proxy.Seen(), Bytes({5, 1, 0}) + request);
        }
    }
}

TEST(ProxyHandshake, Socks5WithUserAndPassword)
{
    const QByteArray login = Bytes({1, 4}) + "user" + Bytes({6}) + "secret";
    const QByteArray request = Bytes({5, 1, 0, 3, 11}) + "irc.example" + Bytes({0x1a, 0x0b});
    ScriptedProxy proxy({{3, Bytes({5, 2})},
                         {static_cast<int>(login.size()), Bytes({1, 0})},
                         {static_cast<int>(request.size()), Bytes({5, 0, 0, 1, 1, 2, 3, 4, 0, 1})}});
    const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5, u"user"_qs, u"secret"_qs), u"irc.example"_qs, 6667);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(proxy.Seen(), Bytes({5, 1, 2}) + login + request);
}

TEST(ProxyHandshake, Socks5FailureCodes)
{
    const int requestLength = 7 + 11;
    const int loginLength = 3 + 4 + 6;
    // With a reply missing or cut short the handshake waits for the rest until its time-out.
    const struct
    {
        const char* name;
        QString user;
        std::vector<Step> steps;
        int code;
        int waitMs;
    } cases[] = {
        {"no acceptable method", {}, {{3, Bytes({5, 0xff})}}, kProxyAuthRequired, kReplyWaitMs},
        {"other method", {}, {{3, Bytes({5, 1})}}, kProxyMethodUnsupported, kReplyWaitMs},
        {"password asked, no user", {}, {{3, Bytes({5, 2})}}, kProxyNoUserName, kReplyWaitMs},
        {"password wrong",
         u"user"_qs,
         {{3, Bytes({5, 2})}, {loginLength, Bytes({1, 1})}},
         kProxyAuthFailed,
         kReplyWaitMs},
        {"login reply missing",
         u"user"_qs,
         {{3, Bytes({5, 2})}, {loginLength, QByteArray()}},
         kProxyAuthFailed,
         kSilenceWaitMs},
        {"method reply short", {}, {{3, Bytes({5})}}, kProxyRequestRefused, kSilenceWaitMs},
        {"request refused",
         {},
         {{3, Bytes({5, 0})}, {requestLength, Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})}},
         kProxyRequestRefused,
         kReplyWaitMs},
        {"unknown address type",
         {},
         {{3, Bytes({5, 0})}, {requestLength, Bytes({5, 0, 0, 9, 0, 0})}},
         kProxyRequestRefused,
         kReplyWaitMs},
        {"reply cut short",
         {},
         {{3, Bytes({5, 0})}, {requestLength, Bytes({5, 0, 0, 1, 127})}},
         kProxyRequestRefused,
         kSilenceWaitMs},
    };
    for (const auto& c : cases) {
        ScriptedProxy proxy(c.steps);
        const Outcome outcome =
            Handshake(proxy, Proxy(kProxySocks5, c.user, u"secret"_qs), u"irc.example"_qs, 6667, c.waitMs);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.error, c.code) << c.name;
    }
}

TEST(ProxyHandshake, OverlongFieldsFailWithoutOverflow)
{
    const QString longText(256, u'x');
    {
        ScriptedProxy proxy({{3, Bytes({5, 0})}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5), longText, 6667);
        EXPECT_EQ(outcome.error, kProxyRequestRefused);
        EXPECT_TRUE(proxy.Seen().isEmpty());
    }
    for (const auto& [user, password] : {std::pair{longText, u"p"_qs}, std::pair{u"u"_qs, longText}}) {
        ScriptedProxy proxy({{3, Bytes({5, 2})}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5, user, password), u"irc.example"_qs, 6667);
        EXPECT_EQ(outcome.error, kProxyAuthFailed);
        // Only the greeting went out.
        EXPECT_EQ(proxy.Seen(), Bytes({5, 1, 2}));
    }
    // 255 bytes is still a valid name.
    const QString longest(255, u'y');
    const QByteArray request = Bytes({5, 1, 0, 3, 255}) + longest.toLatin1() + Bytes({0, 1});
    ScriptedProxy proxy(
        {{3, Bytes({5, 0})}, {static_cast<int>(request.size()), Bytes({5, 0, 0, 1, 0, 0, 0, 0, 0, 0})}});
    EXPECT_TRUE(Handshake(proxy, Proxy(kProxySocks5), longest, 1).ok);
}

TEST(ProxyHandshake, HostThatCouldEndTheRequestIsRefused)
{
    for (int type : {kProxySocks4a, kProxySocks5, kProxyHttpConnect}) {
        ScriptedProxy proxy({});
        const Outcome outcome = Handshake(proxy, Proxy(type), u"irc.example\r\nProxy-Authorization: x"_qs, 6667);
        EXPECT_EQ(outcome.error, kProxyRequestRefused) << type;
        EXPECT_TRUE(proxy.Seen().isEmpty()) << type;
    }
}

TEST(ProxyHandshake, HttpConnectReadsUpToTheBlankLine)
{
    const QByteArray request("CONNECT irc.example:6667 HTTP/1.0\r\n\r\n");
    for (bool split : {false, true}) {
        ScriptedProxy proxy(
            {{static_cast<int>(request.size()),
              "HTTP/1.0 200 Connection established\r\nProxy-agent: test\r\n\r\n" + kServerLine, split}});
        const Outcome outcome =
            Handshake(proxy, Proxy(kProxyHttpConnect), u"irc.example"_qs, 6667, 2000, nullptr, true);
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.after, kServerLine);
        EXPECT_EQ(proxy.Seen(), request);
    }
}

TEST(ProxyHandshake, HttpConnectBracketsAnIpv6Address)
{
    const QByteArray request("CONNECT [2001:db8::1]:6697 HTTP/1.0\r\n\r\n");
    ScriptedProxy proxy({{static_cast<int>(request.size()), "HTTP/1.1 200 OK\r\n\r\n"}});
    EXPECT_TRUE(Handshake(proxy, Proxy(kProxyHttpConnect), u"2001:db8::1"_qs, 6697).ok);
    EXPECT_EQ(proxy.Seen(), request);
}

TEST(ProxyHandshake, HttpConnectRefusals)
{
    const int requestLength = 37;
    for (const QByteArray& reply : {QByteArray("HTTP/1.0 407 Proxy Authentication Required\r\n\r\n"),
                                    QByteArray("HTTP/1.0 403 Forbidden\r\n\r\n"), QByteArray("nonsense\r\n\r\n"),
                                    QByteArray("HTTP/1.0 200 OK\r\n"), QByteArray()}) {
        // A head without its blank line leaves the handshake waiting for the rest until its time-out.
        const int waitMs = reply.endsWith("\r\n\r\n") ? kReplyWaitMs : kSilenceWaitMs;
        ScriptedProxy proxy({{requestLength, reply}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxyHttpConnect), u"irc.example"_qs, 6667, waitMs);
        EXPECT_FALSE(outcome.ok) << reply.constData();
        EXPECT_EQ(outcome.error, kProxyRequestRefused) << reply.constData();
    }
}

TEST(ProxyHandshake, SilentProxyFailsAtTheWaitTimeOut)
{
    ScriptedProxy proxy({{3, QByteArray()}});
    const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5), u"irc.example"_qs, 6667, 200);
    EXPECT_EQ(outcome.error, kProxyRequestRefused);
    // The proxy held the connection open and silent: only the time-out could end the wait.
    EXPECT_TRUE(proxy.ClientClosedFirst());
}

TEST(ProxyHandshake, HttpReplyTrickledByteByByteEndsAtTheTimeOut)
{
    // A byte at most every 20 ms, each gap far below the time-out and the whole reply (40 bytes) far
    // above it; the client's hang-up ends the trickle.
    const QByteArray reply("HTTP/1.0 200 Connection established\r\n\r\n");
    ScriptedPeer peer([&reply](PeerConnection& c) {
        c.Read(37);
        for (const char byte : reply)
            if (!c.Write(QByteArray(1, byte)) || c.WaitClosed(20))
                return;
        c.WaitClosed();
    });
    const int fd = ConnectNonBlocking(peer.Port());
    const bool ok = ProxyHandshake(fd, Proxy(kProxyHttpConnect), u"irc.example"_qs, 6667, 300, nullptr);
    const int error = GetLastSocketError();
    ::close(fd);
    EXPECT_FALSE(ok) << "the time-out is for the whole reply, not for each byte";
    EXPECT_EQ(error, kProxyRequestRefused);
}

TEST(ProxyHandshake, StopEndsTheWait)
{
    // Set before the handshake starts, or while it waits for the proxy's reply; the wait would
    // otherwise end at the time-out with another error.
    for (bool whileWaiting : {false, true}) {
        CStopEvent stop;
        if (!whileWaiting)
            stop.Set();
        ScriptedProxy proxy({{3, QByteArray(), false, false, whileWaiting ? &stop : nullptr}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5), u"irc.example"_qs, 6667, kReplyWaitMs, &stop);
        EXPECT_EQ(outcome.error, kWsaEintr) << whileWaiting;
    }
}

TEST(ProxyHandshake, FailureTexts)
{
    for (int code = 1; code <= 6; ++code)
        EXPECT_EQ(ProxyErrorText(code), LoadResourceString(61499 + code)) << code;
    EXPECT_EQ(ProxyErrorText(3), QStringLiteral("このプロキシサーバーを利用するには認証が必要です"));
    EXPECT_EQ(ProxyErrorText(6), QStringLiteral("プロキシサーバーにログオンできません"));
    EXPECT_TRUE(ProxyErrorText(0).isNull());
    EXPECT_TRUE(ProxyErrorText(7).isNull());
    EXPECT_TRUE(ProxyErrorText(kWsaEconnrefused).isNull());
}
