#pragma once

#include "core/settings/tree_list_settings.h"

#include <cstdint>

// What a double click on a tree item does, by its kind and the [ChannelList] settings.
enum class TreeClickEffect
{
    Nothing,
    ToggleExpand,
    Command, // send the command to the main window; it acts on the current item
};

struct CTreeClickAction
{
    TreeClickEffect effect = TreeClickEffect::Nothing;
    unsigned commandId = 0;
};

enum TreeCommandId : unsigned
{
    kCommandServerConnect = 32772,
    kCommandServerDisconnect = 32773,
    kCommandServerSetup = 32785,
    kCommandChannelJoin = 32810,
    kCommandChannelPart = 32811,
    kCommandChannelSetup = 32823,
};

// With Alt held a server opens its settings and a channel (IsChannelKind) its own; otherwise the settings decide
// (a value below 0 acts as 0, above 3 as 3). A channel being joined (kKindChannelJoinPending), talks and DCC chats do
// nothing.
CTreeClickAction DoubleClickAction(int kind, bool altHeld, const CChannelListSettings& settings);

// The colour pair of an item's row, first match: selected, flags set, unread count above 0, else normal.
enum class TreeColourPair
{
    Normal,
    Select,
    Unread,
    Keyword,
};

TreeColourPair ItemColourPair(bool selected, std::uint32_t unreadWord);
