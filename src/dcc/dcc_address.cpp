#include "dcc/dcc_address.h"

#include "net/socket.h"

std::uint16_t ListenOnDccPort(CSocket& socket, const CDccCtcpSettings& settings)
{
    for (int port = settings.portBegin; port <= settings.portEnd; ++port) {
        if (port <= 0 || port > 65535)
            continue;
        const auto number = static_cast<std::uint16_t>(port);
        if (socket.Create(number, SOCK_STREAM, 0) && socket.Listen(1))
            return number;
        socket.Close();
    }
    return 0;
}
