#pragma once

// The server's end of a socket pair whose other end a connection reads, for benchmarks of receiving.

#include "irc/connection/irc_socket.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

class CSocketPairFeed
{
public:
    // Attaches the connection to one end; false when that fails.
    bool Attach(CIrcSocket* connection)
    {
        if (connection == nullptr || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0)
            return false;
        ::fcntl(m_fds[1], F_SETFL, ::fcntl(m_fds[1], F_GETFL) | O_NONBLOCK);
        return connection->Attach(m_fds[0]);
    }
    ~CSocketPairFeed()
    {
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
    }

    // Writes the bytes and runs the event loop until done() holds.
    template <class Done> void Send(const QByteArray& bytes, Done done)
    {
        qsizetype written = 0;
        while (!done()) {
            if (written < bytes.size()) {
                const ssize_t count = ::send(m_fds[1], bytes.constData() + written,
                                             static_cast<size_t>(bytes.size() - written), MSG_NOSIGNAL);
                if (count > 0)
                    written += count;
            }
            QCoreApplication::processEvents(written < bytes.size() ? QEventLoop::AllEvents
                                                                   : QEventLoop::WaitForMoreEvents);
        }
    }

private:
    int m_fds[2] = {-1, -1};
};
