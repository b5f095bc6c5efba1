#pragma once

#include "core/popup_menu_item.h"
#include "platform/item_id.h"

#include <QMenu>

#include <functional>
#include <memory>
#include <vector>

class IViewCommands;

// The context menus of the log views. Each entry is a QAction carrying its command id (property
// "commandId", and objectName the command's key name where it has one); choosing it posts the id to
// the frame.

// A link: open it, open it in a new browser window.
std::unique_ptr<QMenu> MakeLinkMenu(IViewCommands& commands);
// The event view outside a link: copy, the whole event log, the URL log (the one shown checked).
std::unique_ptr<QMenu> MakeEventLogMenu(IViewCommands& commands, ItemId shownLog);

// The user popup menu from its entries: entry n gets command id kCommandPopupMenuFirst + n, a "-"
// caption is a separator, a "Menu" entry takes the id that menuCommand gives for its menu path
// (param2), and a run of deeper entries after an entry becomes that entry's submenu.
std::unique_ptr<QMenu> BuildItemPopupMenu(const std::vector<CPopupMenuItem>& items, IViewCommands& commands,
                                          const std::function<int(const QString& path)>& menuCommand);

// An action posting a command id; the key name (may be empty) becomes its objectName.
QAction* AddCommandAction(QMenu& menu, const QString& text, int commandId, IViewCommands& commands,
                          const QString& keyName = QString());
