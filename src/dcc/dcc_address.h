#pragma once

#include "core/settings/dcc_settings.h"

#include <QString>

#include <cstdint>

class CSocket;

// The own address announced in offers: [DccCtcp] MyAddress, else the address the server connection
// learned, else 127.0.0.1.
QString DccOwnAddressText(const CDccCtcpSettings& settings, const QString& learnedAddress);

// Makes the socket listen (backlog 1, no notifications) on the first port from Port.Begin to Port.End
// where it can; that port, or 0 when none could be had (the socket is then closed).
std::uint16_t ListenOnDccPort(CSocket& socket, const CDccCtcpSettings& settings);
