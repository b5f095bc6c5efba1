#include "app/commands/command_dialogs.h"

#include "app/frame/commands/frame_command_ids.h"

namespace {

constexpr std::uint16_t kCmdUserKick = 32844;
constexpr std::uint16_t kCmdUserDccSend = 32851;
constexpr std::uint16_t kCmdUserAddGroup6 = 32858;
constexpr FrameDialog kLastDialog = FrameDialog::About;

} // namespace

std::optional<FrameDialog> CommandDialog(std::uint16_t id, bool kickAsksMessage)
{
    switch (id) {
    case kCmdServerDisconMsg:
    case kCmdServerAwayMsg:
    case kCmdChannelPartMsg:
    case kCmdChannelTopic:
    case kCmdChannelInvite:
        return FrameDialog::Message;
    case kCmdServerNickname:
        return FrameDialog::Nickname;
    case kCmdServerPublicChannelList:
        return FrameDialog::PublicChannelList;
    case kCmdServerNewServer:
    case kCmdServerSetup:
        return FrameDialog::ServerSheet;
    case kCmdChannelNewChannel:
    case kCmdChannelSetup:
        return FrameDialog::ChannelDialog;
    case kCmdChannelMode:
        return FrameDialog::ChannelModes;
    case kCmdChannelBanList:
    case kCmdChannelExceptList:
    case kCmdChannelInviteList:
    case kCmdChannelReOpList:
        return FrameDialog::MaskList;
    case kCmdChannelAutoOpList:
        return FrameDialog::Group;
    case kCmdUserKick:
        if (kickAsksMessage)
            return FrameDialog::Message;
        return std::nullopt;
    case kCmdUserDccSend:
        return FrameDialog::OpenFile;
    case kCmdEditMultiLine:
        return FrameDialog::Multiline;
    case kCmdOptionGeneral:
        return FrameDialog::SettingsSheet;
    case kCmdOptionPopupMenu:
        return FrameDialog::PopupMenuEditor;
    case kCmdOptionMacro:
        return FrameDialog::MacroSelector;
    case kCmdHelpAbout:
        return FrameDialog::About;
    default:
        break;
    }
    if ((id >= kCmdUserAddGroup1 && id <= kCmdUserAddGroup6) || (id >= kCmdOptionGroup1 && id <= kCmdOptionGroup6))
        return FrameDialog::Group;
    return std::nullopt;
}

std::uint32_t MissingFrameDialogs(const IFrameDialogs* dialogs)
{
    std::uint32_t missing = 0;
    for (unsigned d = 0; d <= unsigned(kLastDialog); ++d) {
        if (!dialogs || !dialogs->Has(FrameDialog(d)))
            missing |= FrameDialogBit(FrameDialog(d));
    }
    return missing;
}
