#pragma once

#include "view/control_codes.h"
#include "view/theme_font.h"

#include <QStringView>

#include <span>

// The font a run is drawn with: its style's font, made bold or underlined by the run's marks.
struct CRunFont
{
    int style = 0;
    bool bold = false;
    bool underline = false;

    bool operator==(const CRunFont&) const = default;
};

constexpr CRunFont RunFontFor(int style, int marks)
{
    return {style, (marks & MarkBold) != 0, (marks & (MarkUnderline | MarkLink)) != 0};
}

// Measures text for the layout and the hit test of a log view. Widths are in pixels, fractional, so that
// sums of character widths follow the drawn text.
class ITextMeasurer
{
public:
    virtual ~ITextMeasurer() = default;

    // The fonts of the styles, index = style number; a style outside them uses the window font.
    virtual void SetStyleFonts(std::span<const CThemeFont> fonts) = 0;
    // Height of a line of text in the font.
    virtual int Height(const CRunFont& font) = 0;
    // Advance of one cluster: one code point and the combining marks that follow it.
    virtual double ClusterWidth(const CRunFont& font, QStringView cluster) = 0;
};
