#pragma once

#include <QString>

#include <cstdint>

// Network events of a socket, as bits of a selection mask (the Winsock values).
enum SocketEvent : long
{
    kFdRead = 0x01,
    kFdWrite = 0x02,
    kFdOob = 0x04,
    kFdAccept = 0x08,
    kFdConnect = 0x10,
    kFdClose = 0x20,
    kFdAllEvents = 1023,
};

// The proxy a connection goes through; the server record's ProxyType is one less.
enum ProxyType : int
{
    kProxyNone = 0,
    kProxySocks4a = 1,
    kProxySocks5 = 2,
    kProxyHttpConnect = 3,
};

// Proxy handshake failure codes, reported like socket errors.
enum ProxyError : int
{
    kProxyCannotConnect = 1,
    kProxyRequestRefused = 2,
    kProxyAuthRequired = 3,
    kProxyMethodUnsupported = 4,
    kProxyAuthFailed = 5,
    kProxyNoUserName = 6,
};

struct CProxySettings
{
    int type = kProxyNone;
    QString host;
    std::uint16_t port = 0;
    QString user;
    QString password;
};
