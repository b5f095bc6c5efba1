#include "net/address.h"

#include "platform/socket_error.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>

bool ResolveAddressList(const QString& host, std::uint16_t port, int family, CAddressList& out, int flags)
{
    out.clear();
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    const QByteArray name = host.toUtf8();
    if (name.isEmpty())
        hints.ai_flags |= AI_PASSIVE;
    const QByteArray service = port != 0 ? QByteArray::number(port) : QByteArray();
    addrinfo* list = nullptr;
    const int result = getaddrinfo(name.isEmpty() ? nullptr : name.constData(),
                                   service.isEmpty() ? nullptr : service.constData(), &hints, &list);
    if (result != 0) {
        SetLastSocketError(SocketErrorFromResolver(result, errno));
        return false;
    }
    for (const addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        CResolvedAddress entry;
        entry.family = ai->ai_family;
        entry.type = ai->ai_socktype;
        entry.protocol = ai->ai_protocol;
        std::memcpy(&entry.address, ai->ai_addr, ai->ai_addrlen);
        entry.length = ai->ai_addrlen;
        out.push_back(entry);
    }
    freeaddrinfo(list);
    SetLastSocketError(0);
    return true;
}

bool AddressToText(const sockaddr* address, socklen_t length, QString& text, std::uint16_t* port, int flags)
{
    char host[NI_MAXHOST];
    const int result = getnameinfo(address, length, host, sizeof host, nullptr, 0, flags);
    if (result != 0) {
        SetLastSocketError(SocketErrorFromResolver(result, errno));
        return false;
    }
    text = QString::fromUtf8(host);
    if (port != nullptr) {
        if (address->sa_family == AF_INET6)
            *port = ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
        else if (address->sa_family == AF_INET)
            *port = ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
        else
            *port = 0;
    }
    return true;
}

bool IsIpv4AddressLiteral(const QByteArray& host)
{
    in_addr v4{};
    return inet_pton(AF_INET, host.constData(), &v4) == 1;
}

bool IsIpAddressLiteral(const QString& host)
{
    const QByteArray bytes = host.toUtf8();
    in6_addr v6{};
    return IsIpv4AddressLiteral(bytes) || inet_pton(AF_INET6, bytes.constData(), &v6) == 1;
}
