// A client of the local command socket for tests that run it as another user: sends one message
// (server id, line) and prints what came back: "reply <n>", "closed" when the connection ended
// without a reply, or "no-connect <errno>".
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void PutU32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: local_command_peer <socket> <server id> <line>\n");
        return 2;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, argv[1], sizeof(address.sun_path) - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        std::printf("no-connect %d\n", errno);
        return 0;
    }
    std::string message;
    PutU32(message, static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    PutU32(message, static_cast<std::uint32_t>(std::strlen(argv[3])));
    message += argv[3];
    if (::send(fd, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size())) {
        std::printf("closed\n");
        return 0;
    }
    unsigned char reply[4];
    std::size_t got = 0;
    while (got < sizeof(reply)) {
        const ssize_t n = ::recv(fd, reply + got, sizeof(reply) - got, 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof(reply))
        std::printf("closed\n");
    else
        std::printf("reply %u\n", reply[0] | (reply[1] << 8) | (reply[2] << 16) | (unsigned(reply[3]) << 24));
    ::close(fd);
    return 0;
}
