#include "net/proxy_handshake.h"

#include "net/socket_wait.h"
#include "platform/socket_error.h"
#include "res/string_table.h"
#include "support/free_port.h"
#include "support/scripted_peer.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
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

// One exchange of a scripted proxy: read this many bytes from the client, then send the reply
// (its first three bytes alone when split is set).
struct Step
{
    int read = 0;
    QByteArray reply;
    bool split = false;
};

// Plays the steps against one handshake and keeps what the client sent.
class ScriptedProxy
{
public:
    explicit ScriptedProxy(std::vector<Step> steps)
        : m_peer([this, steps](PeerConnection& c) {
              QByteArray seen;
              for (const Step& step : steps) {
                  const QByteArray got = c.Read(step.read, 2000);
                  seen += got;
                  if (got.size() < step.read)
                      break;
                  if (step.split) {
                      c.Write(step.reply.left(3));
                      QThread::msleep(30);
                      c.Write(step.reply.mid(3));
                  } else if (!step.reply.isEmpty()) {
                      c.Write(step.reply);
                  }
              }
              // Whatever else the client sends before it closes.
              seen += c.Read(1 << 16, 300);
              std::lock_guard lock(m_lock);
              m_seen = seen;
          })
    {}

    std::uint16_t Port() const { return m_peer.Port(); }
    QByteArray Seen()
    {
        while (!(m_peer.Connections() > 0 && m_peer.Idle()))
            QThread::msleep(5);
        std::lock_guard lock(m_lock);
        return m_seen;
    }

private:
    std::mutex m_lock;
    QByteArray m_seen;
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
                  int timeoutMs = 2000, const CStopEvent* stop = nullptr, bool expectServerLine = false)
{
    const int fd = ConnectNonBlocking(proxy.Port());
    Outcome outcome;
    outcome.ok = ProxyHandshake(fd, settings, host, port, timeoutMs, stop);
    outcome.error = GetLastSocketError();
    while (expectServerLine && outcome.ok && outcome.after.size() < kServerLine.size() &&
           WaitSocketEvent(fd, kFdRead, 200, nullptr) == 0) {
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
    } cases[] = {
        {"rejected", Bytes({0, 0x5b, 0, 0, 0, 0, 0, 0})},
        {"short reply then close", Bytes({0, 0x5a, 0, 0})},
        {"no reply", QByteArray()},
    };
    for (const auto& c : cases) {
        ScriptedProxy proxy({{requestLength, c.reply}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxySocks4a), u"irc.example"_qs, 6667, 100);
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
    const struct
    {
        const char* name;
        QString user;
        std::vector<Step> steps;
        int code;
    } cases[] = {
        {"no acceptable method", {}, {{3, Bytes({5, 0xff})}}, kProxyAuthRequired},
        {"other method", {}, {{3, Bytes({5, 1})}}, kProxyMethodUnsupported},
        {"password asked, no user", {}, {{3, Bytes({5, 2})}}, kProxyNoUserName},
        {"password wrong", u"user"_qs, {{3, Bytes({5, 2})}, {loginLength, Bytes({1, 1})}}, kProxyAuthFailed},
        {"login reply missing", u"user"_qs, {{3, Bytes({5, 2})}, {loginLength, QByteArray()}}, kProxyAuthFailed},
        {"method reply short", {}, {{3, Bytes({5})}}, kProxyRequestRefused},
        {"request refused",
         {},
         {{3, Bytes({5, 0})}, {requestLength, Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})}},
         kProxyRequestRefused},
        {"unknown address type",
         {},
         {{3, Bytes({5, 0})}, {requestLength, Bytes({5, 0, 0, 9, 0, 0})}},
         kProxyRequestRefused},
        {"reply cut short", {}, {{3, Bytes({5, 0})}, {requestLength, Bytes({5, 0, 0, 1, 127})}}, kProxyRequestRefused},
    };
    for (const auto& c : cases) {
        ScriptedProxy proxy(c.steps);
        const Outcome outcome =
            Handshake(proxy, Proxy(kProxySocks5, c.user, u"secret"_qs), u"irc.example"_qs, 6667, 100);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.error, c.code) << c.name;
    }
}

TEST(ProxyHandshake, OverlongFieldsFailWithoutOverflow)
{
    const QString longText(256, u'x');
    {
        ScriptedProxy proxy({{3, Bytes({5, 0})}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5), longText, 6667, 100);
        EXPECT_EQ(outcome.error, kProxyRequestRefused);
        EXPECT_TRUE(proxy.Seen().isEmpty());
    }
    for (const auto& [user, password] : {std::pair{longText, u"p"_qs}, std::pair{u"u"_qs, longText}}) {
        ScriptedProxy proxy({{3, Bytes({5, 2})}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5, user, password), u"irc.example"_qs, 6667, 100);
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
        const Outcome outcome = Handshake(proxy, Proxy(type), u"irc.example\r\nProxy-Authorization: x"_qs, 6667, 100);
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
        ScriptedProxy proxy({{requestLength, reply}});
        const Outcome outcome = Handshake(proxy, Proxy(kProxyHttpConnect), u"irc.example"_qs, 6667, 100);
        EXPECT_FALSE(outcome.ok) << reply.constData();
        EXPECT_EQ(outcome.error, kProxyRequestRefused) << reply.constData();
    }
}

TEST(ProxyHandshake, SilentProxyFailsAfterTheWaitTimeOut)
{
    ScriptedProxy proxy({{3, QByteArray()}});
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5), u"irc.example"_qs, 6667, 200);
    EXPECT_EQ(outcome.error, kProxyRequestRefused);
    EXPECT_GE(timer.elapsed(), 190);
}

TEST(ProxyHandshake, HttpReplyTrickledByteByByteEndsAtTheTimeOut)
{
    const QByteArray reply("HTTP/1.0 200 Connection established\r\n\r\n");
    ScriptedPeer peer([&reply](PeerConnection& c) {
        c.Read(37, 2000);
        for (const char byte : reply) {
            if (!c.Write(QByteArray(1, byte)))
                return;
            QThread::msleep(20);
        }
        c.WaitClosed(2000);
    });
    const int fd = ConnectNonBlocking(peer.Port());
    QElapsedTimer timer;
    timer.start();
    const bool ok = ProxyHandshake(fd, Proxy(kProxyHttpConnect), u"irc.example"_qs, 6667, 300, nullptr);
    const int error = GetLastSocketError();
    const qint64 elapsed = timer.elapsed();
    ::close(fd);
    EXPECT_FALSE(ok) << "the whole reply takes longer than the time-out";
    EXPECT_EQ(error, kProxyRequestRefused);
    EXPECT_LT(elapsed, 700);
}

TEST(ProxyHandshake, StopEndsTheWaitAtOnce)
{
    ScriptedProxy proxy({{3, QByteArray()}});
    CStopEvent stop;
    stop.Set();
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = Handshake(proxy, Proxy(kProxySocks5), u"irc.example"_qs, 6667, 5000, &stop);
    EXPECT_EQ(outcome.error, kWsaEintr);
    EXPECT_LT(timer.elapsed(), 1000);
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
