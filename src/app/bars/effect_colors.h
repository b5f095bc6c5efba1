#pragma once

#include "view/color_ref.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>

// One entry of the effect bar's colour pop-up: index 0 "default", index n IRC colour n - 1.
struct CEffectColor
{
    std::uint16_t command;
    const char16_t* text;
    ColorRef swatch;
};

inline constexpr int kEffectColorCount = 17;
inline constexpr std::uint16_t kFirstEffectColorCommand = 32920;

const std::array<CEffectColor, kEffectColorCount>& EffectColors();

// A swatch of the pop-up: filled with the colour, framed, the default entry also crossed.
QImage MakeColorSwatch(QColor fill, QColor frame, int size, bool crossed);
