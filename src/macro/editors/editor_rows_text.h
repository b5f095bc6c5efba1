#pragma once

#include "core/popup_menu_item.h"
#include "macro/rules/macro_rule.h"

#include <QString>
#include <QStringList>

// The cells of the editors' lists.

// A popup-menu entry: depth, caption, command, target, information.
QStringList MenuEntryCells(const CPopupMenuItem& entry);
// The next depth of the Level button: 0, 1, 2, then 0 again.
int NextMenuDepth(int depth);

// A rule (its check box holds the enabled flag): event, sender, channel and text masks, own status,
// sender status, command, target, information, probability "%d%%", stop "○".
QStringList MacroRuleCells(const CMacroRule& rule);
// "+o", "-o", "+a", "-a" for the own-status conditions, empty for none or an unknown value.
QString OwnStatusCell(int ownStatus);
// "+o", "-o" for the sender-status conditions, empty for none or an unknown value.
QString SenderStatusCell(int senderStatus);

// The macro editor's caption for a set.
QString MacroEditorCaption(const QString& setName);
// A string-table list of names separated by ",".
QStringList ResourceNameList(unsigned id);
