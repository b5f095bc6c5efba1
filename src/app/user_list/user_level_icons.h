#pragma once

#include <QPixmap>

// The 16 x 16 state images of the user list, painted by this module: one per prefix level 0 (none) to
// 5 (owner). The other strip (Theme.UserList ShowNaruto) draws the same levels as faces. Any other
// level gives a null pixmap. The images are made once and kept.
inline constexpr int kUserIconSize = 16;
inline constexpr int kUserLevelCount = 6;
QPixmap UserLevelIcon(int level, bool otherStrip = false);
