#pragma once

#include "net/socket_types.h"

#include <QString>

#include <cstdint>

class CStopEvent;

// Opens a tunnel to host:port through the proxy on a socket that is connected to the proxy. Replies
// are read by their length, so bytes the server sends right behind the proxy's reply stay unread.
// Each reply is awaited for at most timeoutMs. Returns true on success (at once for kProxyNone), else
// false with a ProxyError code (kWsaEintr when stopped) as the last socket error.
bool ProxyHandshake(int fd, const CProxySettings& proxy, const QString& host, std::uint16_t port, int timeoutMs,
                    const CStopEvent* stop);

// The text for a ProxyError code (1 to 6), or a null string for any other number.
QString ProxyErrorText(int code);
