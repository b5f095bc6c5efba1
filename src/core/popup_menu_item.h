#pragma once

#include "core/macro_action.h"

#include <QString>

// One entry of the user popup menu. An entry of depth d + 1 that follows an entry of depth d
// belongs to the submenu headed by that entry.
struct CPopupMenuItem
{
    QString caption = QStringLiteral("-"); // exactly "-" makes a separator
    int depth = 0;                         // 0 is the top level
    CMacroAction action;

    bool IsSeparator() const { return caption == QLatin1String("-"); }

    bool operator==(const CPopupMenuItem&) const = default;
};
