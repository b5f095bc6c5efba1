#include "scripted_peer.h"

#include "free_port.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

bool PeerConnection::WaitReadable(int timeoutMs)
{
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    const int result = ::poll(fds, 2, timeoutMs);
    return result > 0 && (fds[1].revents & POLLIN) == 0;
}

QByteArray PeerConnection::Read(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes;
    while (bytes.size() < count) {
        if (!WaitReadable(static_cast<int>(deadline.remainingTime())))
            break;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, std::min<qsizetype>(sizeof buffer, count - bytes.size()), 0);
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

QByteArray PeerConnection::ReadLine(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes;
    while (!bytes.endsWith('\n')) {
        const QByteArray byte = Read(1, static_cast<int>(deadline.remainingTime()));
        if (byte.isEmpty())
            break;
        bytes += byte;
    }
    return bytes;
}

bool PeerConnection::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool PeerConnection::WaitClosed(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (!WaitReadable(static_cast<int>(deadline.remainingTime())))
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return true;
    }
}

void PeerConnection::Hold()
{
    pollfd stop{m_stopFd, POLLIN, 0};
    ::poll(&stop, 1, -1);
}

void PeerConnection::Reset()
{
    const linger hard{1, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(m_fd);
    m_fd = -1;
}

ScriptedPeer::ScriptedPeer(Script script) : m_script(std::move(script))
{
    m_listenFd = ListenOnLoopback(16, m_port);
    [[maybe_unused]] const int piped = ::pipe2(m_stopPipe, O_CLOEXEC);
    m_thread = std::thread([this] { Serve(); });
}

ScriptedPeer::~ScriptedPeer()
{
    [[maybe_unused]] const ssize_t written = ::write(m_stopPipe[1], "x", 1);
    m_thread.join();
    ::close(m_listenFd);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

void ScriptedPeer::Serve()
{
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_running;
        ++m_connections;
        PeerConnection connection(fd, m_stopPipe[0]);
        m_script(connection);
        if (connection.Handle() >= 0)
            ::close(connection.Handle());
        --m_running;
    }
}

ScriptedPeer::Script GreetAndEcho(const QByteArray& greeting)
{
    return [greeting](PeerConnection& c) {
        c.Write(greeting);
        for (;;) {
            const QByteArray line = c.ReadLine(5000);
            if (line.isEmpty())
                return;
            c.Write(line);
        }
    };
}

SilentListener::SilentListener()
{
    // With a backlog of 0 the queue holds one connection; further connects are not answered.
    m_listenFd = ListenOnLoopback(0, m_port);
    m_filler = ConnectToLoopback(m_port);
    m_full = m_filler >= 0;
}

SilentListener::~SilentListener()
{
    if (m_filler >= 0)
        ::close(m_filler);
    ::close(m_listenFd);
}
