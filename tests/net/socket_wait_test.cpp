#include "net/socket_wait.h"

#include "net/socket_types.h"
#include "platform/socket_error.h"
#include "support/free_port.h"
#include "support/scripted_peer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

TEST(SocketWait, WaitForWritingIsNotEndedByThePeersHalfClose)
{
    // The peer stops sending but reads nothing: once the send buffer is full, only the time-out may end a
    // wait for writing (a flush before the close would spin otherwise).
    ScriptedPeer peer([](PeerConnection& c) {
        ::shutdown(c.Handle(), SHUT_WR);
        c.Hold();
    });
    const int fd = ConnectToLoopback(peer.Port());
    ASSERT_GE(fd, 0);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const QByteArray chunk(64 * 1024, 'x');
    int sends = 0;
    while (::send(fd, chunk.constData(), static_cast<size_t>(chunk.size()), MSG_NOSIGNAL) > 0 && sends < 100000)
        ++sends;
    ASSERT_EQ(errno, EAGAIN);

    EXPECT_EQ(WaitSocketEvent(fd, kFdRead, 2000, nullptr), 0) << "a reader sees the close";
    EXPECT_EQ(WaitSocketEvent(fd, kFdWrite, 100, nullptr), kWsaEtimedout);
    CStopEvent stop;
    stop.Set();
    EXPECT_EQ(WaitSocketEvent(fd, kFdWrite, 5000, &stop), kWsaEintr);
    ::close(fd);
}
