#pragma once

#include "core/popup_menu_item.h"

#include <QString>
#include <QStringList>

#include <vector>

// [NickList]: the nicks offered by the nickname dialogs ("Nickname.%02d"); one that begins with "+"
// stands for the nick with the away state. Written at the end of the run.
void LoadNickList(const QString& path, QStringList& nicks);
void SaveNickList(const QString& path, const QStringList& nicks);

// [PopupMenu]: the user popup menu, "MenuItem.%02d" in menu order. Written at the end of the run.
// An empty or missing MenuItem.00 loads the built-in menu.
void LoadPopupMenu(const QString& path, std::vector<CPopupMenuItem>& items);
void SavePopupMenu(const QString& path, const std::vector<CPopupMenuItem>& items);

// The built-in menu, from the string table.
std::vector<CPopupMenuItem> BuiltInPopupMenu();

// The stored form of an entry: depth, caption, command, parameter 1 and parameter 2 joined by
// the separator (U+0001 in the file, LF in the string table). Missing pieces read as empty; the
// depth is read as _wtoi does; probability and stop keep their defaults.
CPopupMenuItem ParsePopupMenuEntry(const QString& text, QChar separator);
QString FormatPopupMenuEntry(const CPopupMenuItem& item);
