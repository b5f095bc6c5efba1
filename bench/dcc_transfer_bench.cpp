// 1 GB DCC transfers over loopback: the receive worker against a sender that writes as fast as the
// socket takes it (with acknowledgements in mode 0, none in mode 2), and the send worker against a
// receiver that reads and acknowledges every chunk, as common clients do. MB/s is bytes_per_second.

#include "core/settings/dcc_settings.h"
#include "dcc/dcc_address.h"
#include "dcc/dcc_task.h"
#include "dcc/dcc_threads.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t kSize = 1ull << 30;
constexpr std::size_t kChunk = 256 * 1024;

int ListenLoopback(std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

int ConnectLoopback(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends kSize bytes on the accepted connection, dropping what comes back, then waits for the close.
void ServeFile(int listener)
{
    const int fd = ::accept(listener, nullptr, nullptr);
    std::vector<char> data(kChunk, 'x');
    std::vector<char> acks(65536);
    std::uint64_t sent = 0;
    for (;;) {
        pollfd p{fd, static_cast<short>(POLLIN | (sent < kSize ? POLLOUT : 0)), 0};
        ::poll(&p, 1, -1);
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = ::recv(fd, acks.data(), acks.size(), MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN))
                break;
        }
        if (sent < kSize && (p.revents & POLLOUT)) {
            const ssize_t n =
                ::send(fd, data.data(), std::min<std::uint64_t>(kChunk, kSize - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0)
                sent += static_cast<std::uint64_t>(n);
        }
    }
    ::close(fd);
}

void BM_DccReceive(benchmark::State& state)
{
    QTemporaryDir folder;
    for (auto _ : state) {
        std::uint16_t port = 0;
        const int listener = ListenLoopback(port);
        std::thread sender(ServeFile, listener);
        CDccRecvTask task;
        task.host = QStringLiteral("127.0.0.1");
        task.port = port;
        task.size = kSize;
        task.mode = static_cast<int>(state.range(0));
        task.folder = folder.path();
        task.localName = QStringLiteral("received.bin");
        const int result = DccRecvThreadProc(task);
        sender.join();
        ::close(listener);
        state.PauseTiming();
        if (result != 0 || task.position.load() != kSize)
            state.SkipWithError("the receive failed");
        QFile::remove(folder.filePath(task.finalName));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_DccReceive)->ArgName("mode")->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads everything, acknowledging each chunk with the count so far, and closes at the end.
void TakeFile(std::uint16_t port)
{
    const int fd = ConnectLoopback(port);
    std::vector<char> buffer(kChunk);
    std::uint64_t received = 0;
    while (received < kSize) {
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got <= 0)
            break;
        received += static_cast<std::uint64_t>(got);
        const std::uint32_t ack = htonl(static_cast<std::uint32_t>(received));
        ::send(fd, &ack, sizeof ack, MSG_NOSIGNAL);
    }
    ::close(fd);
}

void BM_DccSend(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("source.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the file");
            return;
        }
        const QByteArray chunk(kChunk, 'y');
        for (std::uint64_t written = 0; written < kSize; written += kChunk)
            file.write(chunk);
    }
    CDccCtcpSettings settings;
    settings.portBegin = 40000;
    settings.portEnd = 40999;
    for (auto _ : state) {
        CDccSendTask task;
        task.path = path;
        task.size = kSize;
        task.port = ListenOnDccPort(task.listener, settings);
        std::thread receiver(TakeFile, task.port);
        const int result = DccSendThreadProc(task);
        receiver.join();
        task.listener.Close();
        if (result != 0 || task.position.load() != kSize)
            state.SkipWithError("the send failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_DccSend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
