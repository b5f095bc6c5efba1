#pragma once

#include "core/settings/dcc_settings.h"
#include "irc/protocol/dcc_offer.h"

#include <QString>

#include <cstdint>

class CSocket;

// Makes the socket listen (backlog 1, no notifications) on the first port from Port.Begin to Port.End
// where it can; that port, or 0 when none could be had (the socket is then closed).
std::uint16_t ListenOnDccPort(CSocket& socket, const CDccCtcpSettings& settings);
