#pragma once

#include "view/color_ref.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPalette>

#include <optional>

// What kind of control asks for its colours.
enum class ColorRequestKind
{
    Edit,
    ListBox,
    Button,
    Static,
    Dialog,
    ScrollBar,
};

// The system colours a request falls back on.
struct CSystemColors
{
    QColor windowText;
    QColor buttonText;
    QColor window;
    QColor buttonFace;
};

// The system colours of a palette (the application's, for the program).
CSystemColors SystemColorsOf(const QPalette& palette);

// The answer to a colour request: the text colour (invalid: keep the control's), the back brush and
// whether the back is painted at all.
struct CColorAnswer
{
    QColor text;
    QBrush back;
    bool opaque = false;
};

// Resolves the control's text and back colours (kDefaultColor where unset) and its pattern. Nothing when
// the control keeps the system's look: both colours unset without a pattern, or a scroll bar without a
// back colour.
std::optional<CColorAnswer> ResolveColorRequest(ColorRequestKind kind, ColorRef text, ColorRef back,
                                                const QImage& pattern, const CSystemColors& system);

// The palette roles of the answer over the control's palette: text on Text, WindowText and ButtonText,
// the back brush on Base, Window and Button. Without an answer the base palette unchanged.
QPalette ApplyColorAnswer(const QPalette& base, const std::optional<CColorAnswer>& answer);
