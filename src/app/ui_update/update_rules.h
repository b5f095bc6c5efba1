#pragma once

#include <cstdint>
#include <optional>

// The states that the update handlers of the effect bar, the proxy page and the channel page set. Each
// takes what the widget shows and returns the state of one id.

// Effect bar, ids 32882 to 32889: "stop effects" only without a selection in the input edit, the back
// colour only with a text colour chosen (index not 0); the others always.
bool EffectBarEnabled(std::uint16_t id, bool inputHasSelection, int textColorIndex);

// Proxy page: 1040 "use a proxy", 1041 server, 1042 port, 1043 its spin, 1044 Socks4a, 1045 Socks5,
// 1046 user name, 1047 password.
struct CProxyPageControlState
{
    bool enabled = true;
    std::optional<int> check; // set with force when present
};
CProxyPageControlState ProxyPageControlState(std::uint16_t id, bool useProxyChecked, bool socks5Checked);

// Channel list page: 1062 edit, 1063 delete, 1064 up, 1065 down. selectedRow -1 when none; sortType of
// the channel list (3: manual order).
bool ChannelPageEnabled(std::uint16_t id, int selectedRow, int rowCount, int sortType);
