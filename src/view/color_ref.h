#pragma once

#include <QColor>

#include <cstdint>

// A colour as the profile stores it: 0x00BBGGRR. kDefaultColor (-1) stands for "the style's colour" or
// "no colour of its own", wherever a colour may be left unset.
using ColorRef = std::uint32_t;

inline constexpr ColorRef kDefaultColor = 0xFFFFFFFFu;

constexpr ColorRef MakeColorRef(int red, int green, int blue)
{
    return ColorRef(red & 0xFF) | ColorRef(green & 0xFF) << 8 | ColorRef(blue & 0xFF) << 16;
}

// An invalid QColor for kDefaultColor; the high byte of any other value is ignored.
QColor ToQColor(ColorRef color);

// kDefaultColor for an invalid colour.
ColorRef ToColorRef(const QColor& color);
