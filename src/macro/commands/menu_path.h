#pragma once

#include "macro/macro_services.h"

#include <QStringView>

// The command id of the menu item at a path of 0-based positions joined by commas ("0,1" is the second
// item of the first menu): every position but the last opens the pop-up item there, the last names the
// item. 0 when the path leads nowhere, or to a pop-up item or a separator.
int FindMenuCommandId(const CMenuTreeItem& menuBar, QStringView path);
