#include "app/commands/popup_menu_command.h"

#include "app/frame/commands/frame_command_ids.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/protocol/irc_message.h"

void RunPopupMenuCommand(const CFrameCommandServices& services, std::uint16_t id)
{
    if (id < kCmdPopupMenuFirst || !services.runMenuAction)
        return;
    const std::size_t index = id - kCmdPopupMenuFirst;
    const std::vector<CPopupMenuItem>& entries = services.settings.popupMenu;
    if (index >= entries.size())
        return;
    CServerTree& tree = services.tree;
    const ItemId selected = tree.GetSelectedItem();
    if (selected == kNoItem)
        return;
    const ItemId server = tree.GetServerItem(selected);
    const CIrcMessage message(server, QStringLiteral("MENU"), tree.Records().FindServerItem(server));
    const CMacroAction action = entries[index].action;
    services.runMenuAction(message, action);
}
