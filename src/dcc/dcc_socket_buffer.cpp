#include "dcc/dcc_socket_buffer.h"

#include <sys/socket.h>

namespace {

constexpr int kDefaultBufferSize = 8192;

} // namespace

int DccSocketBufferSize(int fd, int option)
{
    int size = 0;
    socklen_t length = sizeof size;
    if (getsockopt(fd, SOL_SOCKET, option, &size, &length) < 0 || size <= 0)
        return kDefaultBufferSize;
    return size;
}
