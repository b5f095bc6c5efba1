#pragma once

#include <QPixmap>

// The 16 x 16 state images of the server tree, painted by this module: one per item kind 2 to 14 (a
// server registered, connecting, unused, disconnected; a channel joined, join pending, left against
// the user's will, not joined; a talk open or offline; a DCC chat connected, connecting, closed).
// Any other kind gives a null pixmap. The images are made once and kept.
inline constexpr int kStateIconSize = 16;
QPixmap TreeStateIcon(int kind);
