#include "app/frame/commands/frame_update_rules.h"

#include "app/commands/command_dialogs.h"
#include "app/frame/commands/frame_command_ids.h"
#include "core/server_tree/item_kind.h"

namespace {

bool ServerOffline(int state)
{
    return state == kKindServerDisconnected || state == kKindServerUnused;
}

bool Registered(const CFrameUiState& s)
{
    return s.serverState == kKindServerRegistered;
}

bool ChannelSelected(const CFrameUiState& s)
{
    return IsChannelKind(s.itemState);
}

bool ChannelJoined(const CFrameUiState& s)
{
    return s.itemState == kKindChannelJoined;
}

bool ChannelOffline(const CFrameUiState& s)
{
    return s.itemState == kKindChannelNotJoined || s.itemState == kKindChannelLeft;
}

// A command whose dialog or DCC side is not there cannot run.
bool LacksItsPart(std::uint16_t id, const CFrameUiState& s)
{
    constexpr std::uint16_t kCmdUserDccSend = 32851;
    constexpr std::uint16_t kCmdUserDccChat = 32852;
    if (const std::optional<FrameDialog> dialog = CommandDialog(id, s.kickAsksMessage);
        dialog && (s.missingDialogs & FrameDialogBit(*dialog)) != 0)
        return true;
    return (id == kCmdUserDccSend && s.dccSendMissing) || (id == kCmdUserDccChat && s.dccChatMissing);
}

} // namespace

bool FrameCommandEnabled(std::uint16_t id, const CFrameUiState& s)
{
    if (LacksItsPart(id, s))
        return false;
    switch (id) {
    case kCmdServerConnect:
    case kCmdServerDelete:
        return ServerOffline(s.serverState);
    case kCmdServerDisconnect:
        return s.serverState == kKindServerConnecting || Registered(s);
    case kCmdServerDisconMsg:
    case kCmdServerNickname:
    case kCmdServerAway:
    case kCmdServerPublicChannelList:
        return Registered(s);
    case kCmdServerStopRetry:
        return s.reconnectPending;
    case kCmdServerAwayMsg:
        return Registered(s) && !s.away;
    case kCmdServerJoinAll:
        return Registered(s) && s.childChannelOffline;
    case kCmdServerPartAll:
        return Registered(s) && s.childChannelJoined;
    case kCmdServerNewServer:
        return true;
    case kCmdChannelNewChannel:
    case kCmdServerSetup:
        return s.serverState != 0;

    case kCmdChannelJoin:
        return Registered(s) && ChannelOffline(s);
    case kCmdChannelPart:
    case kCmdChannelPartMsg:
    case kCmdChannelTopic:
    case kCmdChannelMode:
    case kCmdChannelInvite:
        return ChannelJoined(s);
    case kCmdChannelBanList:
    case kCmdChannelExceptList:
    case kCmdChannelInviteList:
    case kCmdChannelReOpList:
        return ChannelJoined(s) && !s.channelNameIsPlus;
    case kCmdChannelAutoOpList:
    case kCmdChannelSetup:
        return ChannelSelected(s);
    case kCmdChannelOpenLogFolder:
        return ChannelSelected(s) || IsTalkKind(s.itemState) || IsDccChatKind(s.itemState);
    case kCmdChannelDelete:
        return ServerOffline(s.serverState) || ChannelOffline(s) || IsTalkKind(s.itemState) ||
               IsDccChatKind(s.itemState);

    case kCmdEditClear:
        return s.targetHasText;
    case kCmdEditCopy:
        return s.targetHasSelection || s.focusedViewHasSelection;
    case kCmdEditCut:
        return s.targetHasSelection;
    case kCmdEditPaste:
    case kCmdEditQuotePaste:
        return s.clipboardHasText;
    case kCmdEditUndo:
        return s.targetCanUndo;
    case kCmdEditPasteMyIp:
        return Registered(s) && s.ownHostKnown;
    case kCmdEditEffectReset:
        return !s.targetHasSelection;
    case kCmdEditMultiLine:
        return s.itemState == kKindChannelJoined || s.itemState == kKindTalkOpen ||
               s.itemState == kKindDccChatConnected;

    case kCmdViewMenuBar:
        return !s.minimized;
    default:
        break;
    }
    if (id >= kCmdUserGiveOp && id <= kCmdUserBan)
        return s.userRowsSelected && ChannelJoined(s) && s.ownLevel >= 3;
    if (id >= kCmdUserCtcpPing && id <= kCmdUserCopyIp)
        return s.userRowsSelected && Registered(s);
    return true;
}

bool FrameCommandChecked(std::uint16_t id, const CFrameUiState& s)
{
    switch (id) {
    case kCmdServerAway:
        return s.away;
    case kCmdServerPublicChannelList:
        return s.publicListOpen;
    case kCmdChannelBanList:
        return s.maskListOpen[0];
    case kCmdChannelExceptList:
        return s.maskListOpen[1];
    case kCmdChannelInviteList:
        return s.maskListOpen[2];
    case kCmdChannelReOpList:
        return s.maskListOpen[3];
    case kCmdEditFind:
        return s.findBarVisible;
    case kCmdEditEffectBar:
        return s.effectBarVisible;
    case kCmdViewMenuBar:
        return s.menuBarVisible;
    case kCmdViewToolBar:
        return s.toolBarVisible;
    case kCmdViewStatusBar:
        return s.statusBarVisible;
    case kCmdViewChannelList:
        return s.channelListVisible;
    case kCmdViewUserList:
        return s.userListVisible;
    case kCmdViewEventLog:
        return s.eventLogVisible;
    case kCmdViewDccTask:
        return s.dccTaskVisible;
    case kCmdViewAllLog:
        return s.eventLogVisible && s.eventViewMode == 1;
    case kCmdViewUrlLog:
        return s.eventLogVisible && s.eventViewMode == 2;
    case kCmdViewProtocolLog:
        return s.eventLogVisible && s.eventViewMode != 1 && s.eventViewMode != 2;
    case kCmdViewBalloon:
        return s.balloonOn;
    case kCmdViewLockReBar:
        return s.reBarLocked;
    case kCmdViewGripper:
        return s.paneGrippers;
    case kCmdViewTopMost:
        return s.topMost;
    case kCmdOptionPopupMenu:
        return s.popupMenuEditorOpen;
    case kCmdOptionMacro:
        return s.macroSelectorOpen;
    default:
        break;
    }
    if (id >= kCmdOptionGroup1 && id <= kCmdOptionGroup6)
        return s.groupDialogOpen[id - kCmdOptionGroup1];
    return false;
}
