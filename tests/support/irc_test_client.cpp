#include "irc_test_client.h"

#include "event_wait.h"
#include "free_port.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSendWaitMs = 1000;

} // namespace

IrcTestClient::~IrcTestClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool IrcTestClient::Connect(std::uint16_t port, const QByteArray& nick)
{
    m_fd = ConnectToLoopback(port);
    if (m_fd < 0)
        return false;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    Send("NICK " + nick);
    Send("USER " + nick + " 0 * :" + nick);
    return WaitFor(" 001 ");
}

void IrcTestClient::Send(const QByteArray& line)
{
    const QByteArray bytes = line + "\r\n";
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::send(m_fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (count > 0) {
            done += count;
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{m_fd, POLLOUT, 0};
            if (::poll(&writable, 1, kSendWaitMs) > 0)
                continue;
        }
        return;
    }
}

void IrcTestClient::Pump()
{
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        m_pending.append(buffer, count);
    }
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("PING "))
            Send("PONG " + line.mid(5));
        lines << QString::fromUtf8(line);
    }
}

bool IrcTestClient::WaitForLine(const LineTest& done, const LineHandler& handle, int timeoutMs)
{
    return WaitUntil(
        [&] {
            Pump();
            while (m_next < lines.size()) {
                const QString line = lines[m_next++];
                if (handle)
                    handle(line);
                if (done(line))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

bool IrcTestClient::WaitFor(const QByteArray& text, int timeoutMs)
{
    const QString wanted = QString::fromUtf8(text);
    return WaitForLine([&](const QString& line) { return line.contains(wanted); }, {}, timeoutMs);
}

bool IrcTestClient::PumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return WaitUntil(
        [&] {
            Pump();
            return condition();
        },
        timeoutMs);
}
