#pragma once

#include <QString>

#include <cstdint>
#include <netdb.h>
#include <sys/socket.h>
#include <vector>

// One resolved address with the socket parameters that go with it.
struct CResolvedAddress
{
    int family = AF_UNSPEC;
    int type = SOCK_STREAM;
    int protocol = 0;
    sockaddr_storage address{};
    socklen_t length = 0;

    const sockaddr* Data() const { return reinterpret_cast<const sockaddr*>(&address); }
};

using CAddressList = std::vector<CResolvedAddress>;

// getaddrinfo for a stream socket: an empty host means the local "any" address (AI_PASSIVE), port 0
// means no service. The host text is passed as UTF-8. On failure the mapped error becomes the last
// socket error and the result is false.
bool ResolveAddressList(const QString& host, std::uint16_t port, int family, CAddressList& out, int flags = 0);

// The address as text (getnameinfo with the given NI_ flags) and, when asked, its port.
bool AddressToText(const sockaddr* address, socklen_t length, QString& text, std::uint16_t* port = nullptr,
                   int flags = NI_NUMERICHOST);

// True when the text is an IPv4 or IPv6 address literal (no name to resolve or to check).
bool IsIpAddressLiteral(const QString& host);
bool IsIpv4AddressLiteral(const QByteArray& host);
