#include "core/server_tree/tree_actions.h"

#include "core/server_tree/item_kind.h"

#include <algorithm>

namespace {

CTreeClickAction Command(unsigned id)
{
    return {TreeClickEffect::Command, id};
}

// The action of setting values 0 to 3, in order.
CTreeClickAction ByValue(int value, const CTreeClickAction (&actions)[4])
{
    return actions[std::clamp(value, 0, 3)];
}

} // namespace

CTreeClickAction DoubleClickAction(int kind, bool altHeld, const CChannelListSettings& settings)
{
    const CTreeClickAction toggle{TreeClickEffect::ToggleExpand, 0};
    const CTreeClickAction nothing;
    if (altHeld) {
        if (IsServerKind(kind))
            return Command(kCommandServerSetup);
        if (IsChannelKind(kind))
            return Command(kCommandChannelSetup);
        return nothing;
    }
    switch (kind) {
    case kKindServerUnused:
    case kKindServerDisconnected:
        return ByValue(settings.actionOnOfflineServer,
                       {toggle, Command(kCommandServerConnect), Command(kCommandServerSetup), nothing});
    case kKindServerRegistered:
    case kKindServerConnecting:
        return ByValue(settings.actionOnOnlineServer,
                       {toggle, Command(kCommandServerDisconnect), Command(kCommandServerSetup), nothing});
    case kKindChannelLeft:
    case kKindChannelNotJoined:
        return ByValue(settings.actionOnOfflineChannel,
                       {Command(kCommandChannelJoin), Command(kCommandChannelSetup), nothing, nothing});
    case kKindChannelJoined:
        return ByValue(settings.actionOnOnlineChannel,
                       {Command(kCommandChannelPart), Command(kCommandChannelSetup), nothing, nothing});
    default:
        return nothing;
    }
}

TreeColourPair ItemColourPair(bool selected, std::uint32_t unreadWord)
{
    if (selected)
        return TreeColourPair::Select;
    if (UnreadFlags(unreadWord) != 0)
        return TreeColourPair::Keyword;
    if (UnreadCount(unreadWord) != 0)
        return TreeColourPair::Unread;
    return TreeColourPair::Normal;
}
