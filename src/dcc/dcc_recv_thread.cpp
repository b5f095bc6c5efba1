#include "dcc/dcc_files.h"
#include "dcc/dcc_socket_buffer.h"
#include "dcc/dcc_task.h"
#include "dcc/dcc_threads.h"
#include "irc/protocol/dcc_offer.h"
#include "platform/socket_error.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool WriteAll(int file, const char* data, std::size_t length, std::uint64_t offset)
{
    while (length > 0) {
        const ssize_t written = ::pwrite(file, data, length, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
        offset += static_cast<std::uint64_t>(written);
    }
    return true;
}

// The acknowledgements not yet taken by the socket. Each one is the whole count so far, so a newer one
// replaces the whole ones still waiting; a partly sent one is finished first.
class CAckQueue
{
public:
    void Add(std::uint64_t position)
    {
        const auto low = static_cast<std::uint32_t>(position);
        const char ack[4] = {static_cast<char>(low >> 24), static_cast<char>(low >> 16), static_cast<char>(low >> 8),
                             static_cast<char>(low)};
        m_pending.truncate(m_pending.size() % 4);
        m_pending.append(ack, 4);
    }
    bool IsEmpty() const { return m_pending.isEmpty(); }
    // Sends what the socket takes; false on an error other than would-block.
    bool Flush(int fd)
    {
        while (!m_pending.isEmpty()) {
            const ssize_t sent =
                ::send(fd, m_pending.constData(), static_cast<size_t>(m_pending.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            m_pending.remove(0, sent);
        }
        return true;
    }

private:
    QByteArray m_pending;
};

// Moves the bytes from the connected socket into the file. The record's state is already set.
int ReceiveInto(CDccRecvTask& task, int fd, int file)
{
    std::vector<char> buffer(static_cast<std::size_t>(DccSocketBufferSize(fd, SO_RCVBUF)));
    const bool acknowledge = task.mode < 2;
    CAckQueue acks;
    std::uint64_t position = task.position.load();
    for (;;) {
        const long mask = kFdRead | (acks.IsEmpty() ? 0L : long{kFdWrite});
        if (WaitSocketEvent(fd, mask, -1, task.stopEvent.get()) == kWsaEintr)
            return kDccResultOk;
        bool closed = false;
        for (;;) {
            const ssize_t received = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (received == 0) {
                closed = true;
                break;
            }
            if (received < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    break;
                if (errno == ECONNRESET) {
                    closed = true;
                    break;
                }
                return kDccResultSocketError;
            }
            // Bytes past the offered size are neither written nor acknowledged.
            const auto take = static_cast<std::size_t>(
                std::min<std::uint64_t>(static_cast<std::uint64_t>(received), task.size - position));
            if (take > 0) {
                if (!WriteAll(file, buffer.data(), take, position))
                    return kDccResultWriteFailed;
                position += take;
                task.position = position;
                task.runBytes += take;
                if (acknowledge)
                    acks.Add(position);
            }
            if (position >= task.size) {
                acks.Flush(fd);
                return kDccResultOk;
            }
        }
        if (!acks.Flush(fd))
            return kDccResultSocketError;
        if (closed)
            return position < task.size ? kDccResultInterrupted : kDccResultOk;
    }
}

void CloseConnection(int fd)
{
    if (fd < 0)
        return;
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace

int DccRecvThreadProc(CDccRecvTask& task)
{
    const QString name = DccSafeFileName(task.localName);
    if (name.isEmpty())
        return kDccResultCannotOpen;
    const QString folderPath = DccFolderPath(task.folder);
    const QString incomplete = DccIncompletePath(task.folder, name);
    const QByteArray incompleteBytes = incomplete.toUtf8();
    // The receive folder (the user's, never a name from the offer) is made when it is not there yet;
    // the open below tells whether that worked.
    QDir().mkpath(folderPath);
    // Not blocking on a named pipe, which is then refused with every other file that is not regular.
    const int file =
        ::open(incompleteBytes.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (file < 0)
        return kDccResultCannotOpen;
    struct stat opened
    {
    };
    // Another receive of the same name holds the file until it has been stored under its final name.
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode) || ::flock(file, LOCK_EX | LOCK_NB) != 0) {
        ::close(file);
        return kDccResultCannotOpen;
    }

    int result = kDccResultOk;
    int fd = -1;
    const int error = task.connector.Connect(task.host, task.port, task.proxy, fd);
    if (error != 0) {
        result = error == kWsaEintr ? kDccResultOk : kDccResultConnectFailed;
    } else {
        const std::uint64_t position = task.position.load();
        task.state = position > 0 ? kDccTransferringResumed : kDccTransferring;
        // What lies past the position is not the sender's: a resume writes from there.
        if (::ftruncate(file, static_cast<off_t>(std::min(position, task.size))) != 0)
            result = kDccResultWriteFailed;
        else if (position < task.size)
            result = ReceiveInto(task, fd, file);
    }
    struct stat info
    {
    };
    const bool empty = ::fstat(file, &info) == 0 && info.st_size == 0;
    CloseConnection(fd);

    if (empty && task.size != 0) {
        ::unlink(incompleteBytes.constData());
    } else if (task.position.load() >= task.size && result == kDccResultOk) {
        task.finalName = DccStoreFinishedFile(incomplete, folderPath, name);
        if (task.finalName.isEmpty())
            result = kDccResultWriteFailed;
    }
    ::close(file);
    return result;
}
