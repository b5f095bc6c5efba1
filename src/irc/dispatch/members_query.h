#pragma once

#include "irc/members/user_list.h"
#include "platform/item_id.h"

class CServerTree;

// The longest MODE or WHO list, in the server's encoding, before it is sent and a new one begun.
inline constexpr int kQueryListBytes = 450;

// The MODE and WHO queries of the server's newly joined channels, batched: every joined channel not yet
// queried goes into one "MODE" list (not the channels whose name begins with "+") and one "WHO" list,
// each sent when the WHO list passes 450 bytes and at the end; the channels get both query flags. While
// a channel still waits to be joined (and is not queried) nothing is sent and the result is false.
bool QueryNewChannels(CServerTree& tree, ItemId server, const CUserListModel::LineSender& send);
