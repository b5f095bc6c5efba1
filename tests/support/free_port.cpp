#include "free_port.h"

#include <QDeadlineTimer>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

std::uint16_t FindFreePort()
{
    std::uint16_t port = 0;
    const int fd = ListenOnLoopback(1, port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

int ListenOnLoopback(int backlog, std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

int ConnectToLoopback(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

bool WaitForListening(std::uint16_t port, int timeoutMs, const std::function<bool()>& keepTrying)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int fd = ConnectToLoopback(port);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (deadline.hasExpired() || (keepTrying && !keepTrying()))
            return false;
        QThread::msleep(10);
    }
}
