#pragma once

#include "view/log_view/log_line_store.h"

#include <QStringView>

#include <optional>

// A hit of a search over the lines stripped of their codes.
struct CFindHit
{
    int line = 0;
    int character = 0;
};

// The first hit at or after character `from` of `line`, then in the following lines. Case is ignored.
std::optional<CFindHit> FindForward(const CLogLineStore& lines, QStringView text, int line, int from);

// The last hit of `line` that starts before character `before` (before < 0: anywhere in the line), then
// the last hit of each earlier line. Case is ignored.
std::optional<CFindHit> FindBackward(const CLogLineStore& lines, QStringView text, int line, int before);
