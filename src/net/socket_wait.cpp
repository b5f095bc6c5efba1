#include "net/socket_wait.h"

#include "net/socket_types.h"
#include "platform/socket_error.h"
#include "platform/tick_clock.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

CStopEvent::CStopEvent() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CStopEvent::~CStopEvent()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CStopEvent::Set()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_fd, &one, sizeof one);
}

bool CStopEvent::IsSet() const
{
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

namespace {

int PendingSocketError(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) < 0)
        return SocketErrorFromErrno(errno);
    return SocketErrorFromErrno(error);
}

} // namespace

int WaitSocketEvent(int fd, long mask, int timeoutMs, const CStopEvent* stop)
{
    if (fd < 0)
        return kWsaEnotsock;
    short events = 0;
    if (mask & (kFdRead | kFdAccept | kFdClose))
        events |= POLLIN | POLLRDHUP;
    if (mask & (kFdWrite | kFdConnect))
        events |= POLLOUT;
    if (mask & kFdOob)
        events |= POLLPRI;
    pollfd fds[2] = {{fd, events, 0}, {stop != nullptr ? stop->Handle() : -1, POLLIN, 0}};
    const std::uint64_t deadline = GetTickCount64() + static_cast<std::uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) {
            const std::uint64_t now = GetTickCount64();
            wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
        }
        const int result = ::poll(fds, stop != nullptr ? 2 : 1, wait);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            return SocketErrorFromErrno(errno);
        }
        if (result == 0)
            return kWsaEtimedout;
        if (stop != nullptr && (fds[1].revents & POLLIN))
            return kWsaEintr;
        if (fds[0].revents & POLLNVAL)
            return kWsaEnotsock;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLRDHUP | POLLOUT))
            return PendingSocketError(fd);
        return 0;
    }
}
