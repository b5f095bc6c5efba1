#pragma once

#include <cstdint>

// The kind of a server-tree item, which is also its state.
enum ItemKind : int
{
    kKindNone = 0,
    kKindServerRegistered = 2, // the server's welcome has arrived
    kKindServerConnecting = 3, // connecting or registering
    kKindServerUnused = 4,     // has an image; nothing sets it
    kKindServerDisconnected = 5,
    kKindChannelJoined = 6,
    kKindChannelJoinPending = 7, // to be joined when the server registers, or JOIN sent
    kKindChannelLeft = 8,        // left against the user's will: kicked, refused, connection lost
    kKindChannelNotJoined = 9,
    kKindTalkOpen = 10,
    kKindTalkOffline = 11, // the server is offline
    kKindDccChatConnected = 12,
    kKindDccChatConnecting = 13, // connecting to the peer or waiting for it
    kKindDccChatClosed = 14,
};

constexpr bool IsServerKind(int kind)
{
    return kind >= kKindServerRegistered && kind <= kKindServerDisconnected;
}
constexpr bool IsChannelKind(int kind)
{
    return kind >= kKindChannelJoined && kind <= kKindChannelNotJoined;
}
constexpr bool IsTalkKind(int kind)
{
    return kind == kKindTalkOpen || kind == kKindTalkOffline;
}
constexpr bool IsDccChatKind(int kind)
{
    return kind >= kKindDccChatConnected && kind <= kKindDccChatClosed;
}
constexpr bool IsItemKind(int kind)
{
    return kind >= kKindServerRegistered && kind <= kKindDccChatClosed;
}

// The unread word of an item: the count in bits 0-15, flags in bits 16-31.
constexpr std::uint32_t kUnreadCountMask = 0x0000FFFFu;
constexpr std::uint32_t kUnreadFlagsMask = 0xFFFF0000u;
constexpr std::uint32_t kUnreadKeywordFlag = 0x80000000u; // a keyword was caught in the item

constexpr std::uint32_t UnreadCount(std::uint32_t word)
{
    return word & kUnreadCountMask;
}
constexpr std::uint32_t UnreadFlags(std::uint32_t word)
{
    return word & kUnreadFlagsMask;
}
