#include "app/commands/option_commands.h"

#include "app/frame/commands/frame_command_ids.h"
#include "view/theme.h"

void COptionCommands::Run(std::uint16_t id)
{
    switch (id) {
    case kCmdOptionGeneral:
        if (m_services.dialogs.RunSettingsSheet() && m_services.theme)
            ApplySettingsSheetResult(m_window, *m_services.theme);
        break;
    case kCmdOptionPopupMenu:
        m_services.dialogs.ShowPopupMenuEditor();
        break;
    case kCmdOptionMacro:
        m_services.dialogs.ShowMacroSelector();
        break;
    default:
        if (id >= kCmdOptionGroup1 && id <= kCmdOptionGroup6)
            m_services.dialogs.ShowGroup(id - kCmdOptionGroup1, kNoItem, {});
        break;
    }
}

void ApplySettingsSheetResult(IFrameCommandWindow& window, const CTheme& theme)
{
    window.ApplyTheme(theme);
    window.RebuildKeys();
}
