#include "core/server_tree/item_kind.h"
#include "core/server_tree/tree_actions.h"

#include <gtest/gtest.h>

TEST(ServerTreeActions, DoubleClick)
{
    CChannelListSettings settings;
    struct Case
    {
        int kind;
        bool alt;
        int offlineServer, onlineServer, offlineChannel, onlineChannel;
        TreeClickEffect effect;
        unsigned command;
    };
    const Case cases[] = {
        {kKindServerDisconnected, false, 0, 0, 0, 0, TreeClickEffect::ToggleExpand, 0},
        {kKindServerDisconnected, false, 1, 0, 0, 0, TreeClickEffect::Command, kCommandServerConnect},
        {kKindServerUnused, false, 2, 0, 0, 0, TreeClickEffect::Command, kCommandServerSetup},
        {kKindServerDisconnected, false, 9, 0, 0, 0, TreeClickEffect::Nothing, 0},
        {kKindServerDisconnected, false, -4, 1, 0, 0, TreeClickEffect::ToggleExpand, 0},
        {kKindServerRegistered, false, 1, 1, 0, 0, TreeClickEffect::Command, kCommandServerDisconnect},
        {kKindServerConnecting, false, 1, 2, 0, 0, TreeClickEffect::Command, kCommandServerSetup},
        {kKindChannelNotJoined, false, 0, 0, 0, 2, TreeClickEffect::Command, kCommandChannelJoin},
        {kKindChannelLeft, false, 0, 0, 1, 0, TreeClickEffect::Command, kCommandChannelSetup},
        {kKindChannelNotJoined, false, 0, 0, 2, 0, TreeClickEffect::Nothing, 0},
        {kKindChannelJoined, false, 0, 0, 0, 0, TreeClickEffect::Command, kCommandChannelPart},
        {kKindChannelJoined, false, 0, 0, 0, 3, TreeClickEffect::Nothing, 0},
        {kKindChannelJoinPending, false, 0, 0, 0, 0, TreeClickEffect::Nothing, 0},
        {kKindChannelJoinPending, true, 0, 0, 0, 0, TreeClickEffect::Command, kCommandChannelSetup},
        {kKindServerRegistered, true, 0, 0, 0, 0, TreeClickEffect::Command, kCommandServerSetup},
        {kKindTalkOpen, false, 0, 0, 0, 0, TreeClickEffect::Nothing, 0},
        {kKindDccChatClosed, true, 0, 0, 0, 0, TreeClickEffect::Nothing, 0},
        {kKindNone, false, 0, 0, 0, 0, TreeClickEffect::Nothing, 0},
    };
    for (const Case& c : cases) {
        settings.actionOnOfflineServer = c.offlineServer;
        settings.actionOnOnlineServer = c.onlineServer;
        settings.actionOnOfflineChannel = c.offlineChannel;
        settings.actionOnOnlineChannel = c.onlineChannel;
        const CTreeClickAction action = DoubleClickAction(c.kind, c.alt, settings);
        EXPECT_EQ(action.effect, c.effect) << c.kind << " " << c.alt;
        EXPECT_EQ(action.commandId, c.command) << c.kind << " " << c.alt;
    }
}

TEST(ServerTreeActions, ColourPair)
{
    EXPECT_EQ(ItemColourPair(true, kUnreadKeywordFlag | 3), TreeColourPair::Select);
    EXPECT_EQ(ItemColourPair(false, kUnreadKeywordFlag), TreeColourPair::Keyword);
    EXPECT_EQ(ItemColourPair(false, 3), TreeColourPair::Unread);
    EXPECT_EQ(ItemColourPair(false, 0), TreeColourPair::Normal);
}
