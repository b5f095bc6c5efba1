#include "net/proxy_handshake.h"

#include "net/address.h"
#include "net/socket_wait.h"
#include "platform/socket_error.h"
#include "platform/tick_clock.h"
#include "res/string_table.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <cerrno>
#include <sys/socket.h>

namespace {

constexpr int kMaxFieldLength = 255;
constexpr int kMaxHttpReplyHead = 16384;

// Blocking sends and exact reads on a non-blocking socket, each bounded by the wait time-out.
class CProxyChannel
{
public:
    CProxyChannel(int fd, int timeoutMs, const CStopEvent* stop) : m_fd(fd), m_timeout(timeoutMs), m_stop(stop) {}

    // 0 on success, else the socket error.
    int Send(const QByteArray& bytes)
    {
        const std::uint64_t deadline = Deadline();
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN)
                return SocketErrorFromErrno(errno);
            if (const int error = Wait(kFdWrite, deadline))
                return error;
        }
        return 0;
    }

    // Reads exactly count bytes and appends them to out; 0 on success, kWsaEconnreset when the proxy
    // closed first, else the wait's error.
    int ReadExactly(qsizetype count, QByteArray& out) { return ReadExactly(count, out, Deadline()); }

    // The same, within the given deadline.
    int ReadExactly(qsizetype count, QByteArray& out, std::uint64_t deadline)
    {
        const qsizetype target = out.size() + count;
        char buffer[512];
        while (out.size() < target) {
            const qsizetype want = std::min<qsizetype>(target - out.size(), sizeof buffer);
            const ssize_t n = ::recv(m_fd, buffer, want, MSG_DONTWAIT);
            if (n > 0) {
                out.append(buffer, n);
                continue;
            }
            if (n == 0)
                return kWsaEconnreset;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN)
                return SocketErrorFromErrno(errno);
            if (const int error = Wait(kFdRead, deadline))
                return error;
        }
        return 0;
    }

    // Reads an HTTP reply head up to and including its blank line, all of it within the time-out.
    int ReadHttpHead(QByteArray& out)
    {
        const std::uint64_t deadline = Deadline();
        while (!out.endsWith("\r\n\r\n") && !out.endsWith("\n\n")) {
            if (out.size() >= kMaxHttpReplyHead)
                return kWsaEmsgsize;
            if (const int error = ReadExactly(1, out, deadline))
                return error;
        }
        return 0;
    }

private:
    std::uint64_t Deadline() const { return GetTickCount64() + static_cast<std::uint64_t>(m_timeout); }

    int Wait(long mask, std::uint64_t deadline)
    {
        const std::uint64_t now = GetTickCount64();
        if (now >= deadline)
            return kWsaEtimedout;
        return WaitSocketEvent(m_fd, mask, static_cast<int>(deadline - now), m_stop);
    }

    int m_fd;
    int m_timeout;
    const CStopEvent* m_stop;
};

QByteArray PortBytes(std::uint16_t port)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(port >> 8));
    bytes.append(static_cast<char>(port & 0xff));
    return bytes;
}

// A host name that could end a field or a request line early is refused.
bool IsUsableHost(const QByteArray& host)
{
    if (host.isEmpty() || host.size() > kMaxFieldLength)
        return false;
    for (char c : host)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    return true;
}

// A step's failure: a stop stays a stop, anything else is the step's own code.
int StepFailure(int error, int code)
{
    return error == kWsaEintr ? kWsaEintr : code;
}

int Socks4(CProxyChannel& channel, const QByteArray& host, std::uint16_t port)
{
    QByteArray request("\x04\x01", 2);
    request += PortBytes(port);
    in_addr v4{};
    if (inet_pton(AF_INET, host.constData(), &v4) == 1) {
        // An address needs no name resolution by the proxy: plain SOCKS4, which every SOCKS4 proxy takes.
        request.append(reinterpret_cast<const char*>(&v4.s_addr), 4);
        request.append('\0');
    } else {
        request.append("\x00\x00\x00\x01\x00", 5);
        request += host;
        request.append('\0');
    }
    if (const int error = channel.Send(request))
        return StepFailure(error, kProxyRequestRefused);
    QByteArray reply;
    if (const int error = channel.ReadExactly(8, reply))
        return StepFailure(error, kProxyRequestRefused);
    return static_cast<unsigned char>(reply[1]) == 0x5a ? 0 : kProxyRequestRefused;
}

int Socks5Login(CProxyChannel& channel, const QByteArray& user, const QByteArray& password)
{
    if (user.size() > kMaxFieldLength || password.size() > kMaxFieldLength)
        return kProxyAuthFailed;
    QByteArray request("\x01", 1);
    request.append(static_cast<char>(user.size()));
    request += user;
    request.append(static_cast<char>(password.size()));
    request += password;
    if (const int error = channel.Send(request))
        return StepFailure(error, kProxyAuthFailed);
    QByteArray reply;
    if (const int error = channel.ReadExactly(2, reply))
        return StepFailure(error, kProxyAuthFailed);
    return reply[1] == 0 ? 0 : kProxyAuthFailed;
}

int Socks5(CProxyChannel& channel, const CProxySettings& proxy, const QByteArray& host, std::uint16_t port)
{
    const QByteArray user = proxy.user.toUtf8();
    const QByteArray greeting("\x05\x01", 2);
    if (const int error = channel.Send(greeting + (user.isEmpty() ? '\x00' : '\x02')))
        return StepFailure(error, kProxyRequestRefused);
    QByteArray method;
    if (const int error = channel.ReadExactly(2, method))
        return StepFailure(error, kProxyRequestRefused);
    switch (static_cast<unsigned char>(method[1])) {
    case 0xff:
        return kProxyAuthRequired;
    case 0x02:
        if (user.isEmpty())
            return kProxyNoUserName;
        if (const int error = Socks5Login(channel, user, proxy.password.toUtf8()))
            return error;
        break;
    case 0x00:
        break;
    default:
        return kProxyMethodUnsupported;
    }

    QByteArray request("\x05\x01\x00\x03", 4);
    request.append(static_cast<char>(host.size()));
    request += host;
    request += PortBytes(port);
    if (const int error = channel.Send(request))
        return StepFailure(error, kProxyRequestRefused);
    QByteArray reply;
    if (const int error = channel.ReadExactly(4, reply))
        return StepFailure(error, kProxyRequestRefused);
    if (reply[1] != 0)
        return kProxyRequestRefused;
    // The bound address follows by its type, then the port.
    qsizetype rest = 0;
    switch (reply[3]) {
    case 0x01:
        rest = 4 + 2;
        break;
    case 0x04:
        rest = 16 + 2;
        break;
    case 0x03: {
        if (const int error = channel.ReadExactly(1, reply))
            return StepFailure(error, kProxyRequestRefused);
        rest = static_cast<unsigned char>(reply[4]) + 2;
        break;
    }
    default:
        return kProxyRequestRefused;
    }
    if (const int error = channel.ReadExactly(rest, reply))
        return StepFailure(error, kProxyRequestRefused);
    return 0;
}

int HttpConnect(CProxyChannel& channel, const QByteArray& host, std::uint16_t port)
{
    const QByteArray authority = host.contains(':') ? '[' + host + ']' : host;
    const QByteArray request = "CONNECT " + authority + ':' + QByteArray::number(port) + " HTTP/1.0\r\n\r\n";
    if (const int error = channel.Send(request))
        return StepFailure(error, kProxyRequestRefused);
    QByteArray reply;
    if (const int error = channel.ReadHttpHead(reply))
        return StepFailure(error, kProxyRequestRefused);
    const qsizetype blank = reply.indexOf(' ');
    if (blank < 0 || blank + 1 >= reply.size() || reply[blank + 1] != '2')
        return kProxyRequestRefused;
    return 0;
}

} // namespace

bool ProxyHandshake(int fd, const CProxySettings& proxy, const QString& host, std::uint16_t port, int timeoutMs,
                    const CStopEvent* stop)
{
    if (proxy.type == kProxyNone) {
        SetLastSocketError(0);
        return true;
    }
    const QByteArray target = host.toUtf8();
    int result = kProxyRequestRefused;
    if (IsUsableHost(target)) {
        CProxyChannel channel(fd, timeoutMs, stop);
        switch (proxy.type) {
        case kProxySocks4a:
            result = Socks4(channel, target, port);
            break;
        case kProxySocks5:
            result = Socks5(channel, proxy, target, port);
            break;
        case kProxyHttpConnect:
            result = HttpConnect(channel, target, port);
            break;
        default:
            break;
        }
    }
    SetLastSocketError(result);
    return result == 0;
}

QString ProxyErrorText(int code)
{
    if (code < kProxyCannotConnect || code > kProxyNoUserName)
        return QString();
    return LoadResourceString(61500 + static_cast<unsigned>(code) - 1);
}
