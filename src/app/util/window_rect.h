#pragma once

#include "core/settings/window_layout_settings.h"

class QWidget;

// A kept rectangle onto a window: false (nothing done) for an empty or inverted one.
bool ApplyWindowRect(QWidget* window, const CWindowRect& rect);
// The window's rectangle as it is kept: its normal place when minimised or maximised.
CWindowRect NormalWindowRect(const QWidget* window);
