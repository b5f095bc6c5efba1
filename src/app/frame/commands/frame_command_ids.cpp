#include "app/frame/commands/frame_command_ids.h"

#include "core/settings/hot_key_settings.h"

namespace {

struct COwnName
{
    unsigned id;
    const char16_t* name;
};

// Commands that carry no key, named by the frame.
constexpr COwnName kOwnNames[] = {
    {kCmdEditCopy, u"Edit.Copy"},
    {kCmdEditCut, u"Edit.Cut"},
    {kCmdEditPaste, u"Edit.Paste"},
    {kCmdEditUndo, u"Edit.Undo"},
    {kCmdHelpWebSite, u"Help.WebSite"},
    {kCmdMainLogPageUp, u"Misc.MainLogPageUp"},
    {kCmdMainLogPageDown, u"Misc.MainLogPageDown"},
    {kCmdEventLogPageUp, u"Misc.EventLogPageUp"},
    {kCmdEventLogPageDown, u"Misc.EventLogPageDown"},
    {kCmdMainLogTop, u"Misc.MainLogTop"},
    {kCmdMainLogBottom, u"Misc.MainLogBottom"},
    {kCmdEventLogTop, u"Misc.EventLogTop"},
    {kCmdEventLogBottom, u"Misc.EventLogBottom"},
    {kCmdOpenLink, u"Misc.OpenLink"},
    {kCmdOpenLinkNew, u"Misc.OpenLinkNew"},
    {kCmdHelpAbout, u"Help.About"},
    {kCmdAppExit, u"App.Exit"},
    {kCmdNextPane, u"Misc.NextPane"},
    {kCmdPrevPane, u"Misc.PrevPane"},
};

} // namespace

FrameCommandGroup CommandGroupOf(unsigned id)
{
    if (id >= 32772 && id <= 32785)
        return FrameCommandGroup::Server;
    if (id >= 32810 && id <= 32823)
        return FrameCommandGroup::Channel;
    if (id >= 32840 && id <= 32861)
        return FrameCommandGroup::User;
    if ((id >= 57632 && id <= 57643) || (id >= 32880 && id <= 32895))
        return FrameCommandGroup::Edit;
    if (id >= 32950 && id <= 32958)
        return FrameCommandGroup::Option;
    if ((id >= 59392 && id <= 59393) || (id >= 32980 && id <= 32991))
        return FrameCommandGroup::View;
    if ((id >= 33010 && id <= 33024) || id == kCmdHelpAbout || id == kCmdAppExit || id == kCmdMiscHelp ||
        id == kCmdNextPane || id == kCmdPrevPane)
        return FrameCommandGroup::Misc;
    if (id >= kCmdPopupMenuFirst && id < kCmdPopupMenuEnd)
        return FrameCommandGroup::PopupMenu;
    return FrameCommandGroup::None;
}

QString CommandName(unsigned id)
{
    for (const CCommandKeyRow& row : CommandKeyRows()) {
        if (row.commandId == id)
            return QString::fromUtf16(row.keyName);
    }
    for (const COwnName& own : kOwnNames) {
        if (own.id == id)
            return QString::fromUtf16(own.name);
    }
    return {};
}
