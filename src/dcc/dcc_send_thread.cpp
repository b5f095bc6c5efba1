#include "dcc/dcc_socket_buffer.h"
#include "dcc/dcc_task.h"
#include "dcc/dcc_threads.h"
#include "platform/socket_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Reads and drops what the receiver sent (its acknowledgements are not examined); true once it closed.
bool DrainClosed(int fd, std::vector<char>& buffer)
{
    for (;;) {
        const ssize_t received = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received > 0)
            continue;
        if (received < 0 && errno == EINTR)
            continue;
        return received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
}

enum class SendOutcome
{
    WouldBlock,
    AllSent,
    Failed,
};

// Sends from the position until the socket would block or the file is sent.
SendOutcome SendFromPosition(CDccSendTask& task, int fd, int file, std::vector<char>& buffer, int& result)
{
    std::uint64_t position = task.position.load();
    while (position < task.size) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), task.size - position));
        const ssize_t read = ::pread(file, buffer.data(), want, static_cast<off_t>(position));
        if (read < 0 && errno == EINTR)
            continue;
        // A file that became shorter than announced ends the send as a read failure.
        if (read <= 0) {
            result = kDccResultReadFailed;
            return SendOutcome::Failed;
        }
        const ssize_t sent = ::send(fd, buffer.data(), static_cast<std::size_t>(read), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return SendOutcome::WouldBlock;
            // A receiver that went away is seen as its close.
            if (errno == EPIPE || errno == ECONNRESET)
                return SendOutcome::WouldBlock;
            result = kDccResultSocketError;
            return SendOutcome::Failed;
        }
        position += static_cast<std::uint64_t>(sent);
        task.position = position;
        task.runBytes += static_cast<std::uint64_t>(sent);
        std::this_thread::yield();
    }
    return SendOutcome::AllSent;
}

int SendOn(CDccSendTask& task, int fd, int file)
{
    std::vector<char> buffer(static_cast<std::size_t>(DccSocketBufferSize(fd, SO_SNDBUF)));
    int result = kDccResultOk;
    for (;;) {
        // Polls for writing only while something is left to send.
        const long mask = kFdRead | (task.position.load() < task.size ? long{kFdWrite} : 0L);
        if (WaitSocketEvent(fd, mask, -1, task.stopEvent.get()) == kWsaEintr)
            return kDccResultOk;
        const bool closed = DrainClosed(fd, buffer);
        if (!closed && SendFromPosition(task, fd, file, buffer, result) == SendOutcome::Failed)
            return result;
        if (closed)
            return task.position.load() < task.size ? kDccResultInterrupted : kDccResultOk;
    }
}

} // namespace

int DccSendThreadProc(CDccSendTask& task)
{
    // Not blocking on a named pipe, which is then refused with every other file that is not regular.
    const int file = ::open(task.path.toUtf8().constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return kDccResultCannotOpen;
    struct stat info
    {
    };
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        return kDccResultCannotOpen;
    }
    int result = kDccResultOk;
    int fd = -1;
    const int listener = task.listener.Handle();
    const int error = WaitSocketEvent(listener, kFdAccept, -1, task.stopEvent.get());
    if (error == kWsaEintr) {
        result = kDccResultOk;
    } else {
        fd = error == 0 ? ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC) : -1;
        if (fd < 0) {
            result = kDccResultConnectFailed;
        } else {
            task.state = task.position.load() > 0 ? kDccTransferringResumed : kDccTransferring;
            result = SendOn(task, fd, file);
        }
    }
    ::close(file);
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    return result;
}
