#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

// The tray icon's picture for the unread word of the whole tree (the count in the low 16 bits, flags
// in the high 16): a speech bubble, grey with nothing unread, blue with unread lines and orange when a
// flag is set (a keyword was caught); the two latter carry the count, capped at 99, as two digits.
int TrayIconIndex(std::uint32_t unreadWord);
QImage TrayIconImage(std::uint32_t unreadWord);

// The digit pictures: 5 x 7 pixels, bit 4 of a row the leftmost pixel.
const std::uint8_t* TrayDigitRows(int digit);

constexpr int kTrayIconSize = 16;
constexpr int kTrayTensX = 3;
constexpr int kTrayUnitsX = 8;
constexpr int kTrayDigitsY = 3;
inline const QColor kTrayDigitColor = Qt::white;
