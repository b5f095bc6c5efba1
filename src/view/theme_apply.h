#pragma once

#include "core/profile_paths.h"
#include "core/settings/log_settings.h"
#include "view/color_ref.h"
#include "view/theme.h"

#include <QString>
#include <QStringList>

#include <array>

// Window-style bits of a log view.
enum LogViewStyleBit : int
{
    ViewWrapLines = 1,
    ViewMarkUrls = 2,
    ViewOutlineOne = 4, // with ViewOutlineFour: twelve offsets
    ViewOutlineFour = 8,
    ViewOpenNewWindow = 16,
    ViewColumnMode = 32,
};
// The bits that a theme sets; the wrap bit is the view's own.
inline constexpr int kThemedViewStyleBits =
    ViewMarkUrls | ViewOutlineOne | ViewOutlineFour | ViewOpenNewWindow | ViewColumnMode;

// Placement of a background image: side bits (neither of a pair: centred that way), or tile or stretch.
enum BackPlacement : int
{
    PlaceLeft = 1,
    PlaceRight = 2,
    PlaceTop = 4,
    PlaceBottom = 8,
    PlaceCentre = 16,
    PlaceTile = 32,
    PlaceStretch = 64,
};

// A theme's back style 0 to 11 (colour only, centre, tile, stretch, top, bottom, left, right, top left,
// top right, bottom left, bottom right) as placement flags; 0 for any other value.
int BackStyleToPlacement(int backStyle);
// A theme's effect style as the outline bits: 0 none, 4 one offset, 8 four, 12 twelve.
int EffectStyleToBits(int effectStyle);

// Everything a theme pushes into one log view.
struct CLogViewAppearance
{
    std::array<CThemeFont, kEventStyleCount> fonts;
    std::array<ColorRef, kEventStyleCount> colors{};
    int styleBits = 0; // replaces the view's kThemedViewStyleBits
    ColorRef linkColor = kDefaultColor;
    ColorRef backColor = kDefaultColor;
    ColorRef effectColor = kDefaultColor;
    int lineSpacing = 0;
    int columnWidth = 0;
    int wrapIndent = 0;
    int leftIndent = 0;
    int topIndent = 0;
    int rightIndent = 0;
    int bottomIndent = 0;
    int lineLimit = 0;
    QStringList urlSchemes;
    QString backImagePath; // empty: no image
    int backPlacement = 0;

    bool operator==(const CLogViewAppearance&) const = default;
};

enum class LogViewKind
{
    Main,
    Event,
};

// The appearance of the main or the event view from the theme and the [LogView] settings: only the main
// view goes into column mode (WrapIndent of 100 or more: the column width, with no wrap indent).
CLogViewAppearance MakeLogViewAppearance(LogViewKind kind, const CLogViewTheme& theme, const CLogViewSettings& settings,
                                         const CProfilePaths& paths);

// A log view as the theme reaches it. ApplyAppearance takes every value, then lays the view out again.
class IThemedLogView
{
public:
    virtual ~IThemedLogView() = default;
    virtual void ApplyAppearance(const CLogViewAppearance& appearance) = 0;
};

// The main view also takes the input bar's font and colours, then resizes its children and repaints.
class IThemedMainView : public IThemedLogView
{
public:
    virtual void ApplyInputBarTheme(const CInputBarTheme& theme) = 0;
};

void ApplyEventViewTheme(IThemedLogView& view, const CTheme& theme, const CLogViewSettings& settings,
                         const CProfilePaths& paths);
void ApplyMainViewTheme(IThemedMainView& view, const CTheme& theme, const CLogViewSettings& settings,
                        const CProfilePaths& paths);
