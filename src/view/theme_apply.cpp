#include "view/theme_apply.h"

namespace {

constexpr int kBackPlacements[] = {
    0,                        // colour only
    PlaceCentre,              // centre
    PlaceTile,                // tile
    PlaceStretch,             // stretch
    PlaceTop,                 // top
    PlaceBottom,              // bottom
    PlaceLeft,                // left
    PlaceRight,               // right
    PlaceTop | PlaceLeft,     // top left
    PlaceTop | PlaceRight,    // top right
    PlaceBottom | PlaceLeft,  // bottom left
    PlaceBottom | PlaceRight, // bottom right
};

constexpr int kColumnModeWidth = 100;

} // namespace

int BackStyleToPlacement(int backStyle)
{
    if (backStyle < 0 || backStyle >= int(std::size(kBackPlacements)))
        return 0;
    return kBackPlacements[backStyle];
}

int EffectStyleToBits(int effectStyle)
{
    return (effectStyle & 3) * ViewOutlineOne;
}

CLogViewAppearance MakeLogViewAppearance(LogViewKind kind, const CLogViewTheme& theme, const CLogViewSettings& settings,
                                         const CProfilePaths& paths)
{
    const bool main = kind == LogViewKind::Main;
    CLogViewAppearance appearance;
    appearance.fonts = theme.fonts;
    std::copy_n(theme.colors.begin(), kEventStyleCount, appearance.colors.begin());

    const bool columnMode = main && settings.wrapIndent >= kColumnModeWidth;
    appearance.styleBits = EffectStyleToBits(theme.effectStyle);
    if (settings.link > 0)
        appearance.styleBits |= ViewMarkUrls;
    if (settings.openNewWindow > 0)
        appearance.styleBits |= ViewOpenNewWindow;
    if (columnMode)
        appearance.styleBits |= ViewColumnMode;

    appearance.linkColor = theme.colors[StyleLink];
    appearance.backColor = theme.colors[main ? kMainBackColorSlot : kEventBackColorSlot];
    appearance.effectColor = theme.colors[kEffectColorSlot];

    appearance.lineSpacing = settings.lineSpacing;
    appearance.columnWidth = settings.wrapIndent;
    appearance.wrapIndent = settings.wrapIndent < kColumnModeWidth ? settings.wrapIndent : 0;
    appearance.leftIndent = settings.leftIndent;
    appearance.topIndent = settings.topIndent;
    appearance.rightIndent = settings.rightIndent;
    appearance.bottomIndent = settings.bottomIndent;

    appearance.lineLimit = main ? settings.channelLogMaxLines : settings.eventLogMaxLines;
    appearance.urlSchemes = settings.schemes;

    appearance.backImagePath = ThemeImagePath(main ? theme.mainBackImage : theme.eventBackImage, paths);
    appearance.backPlacement = BackStyleToPlacement(main ? theme.mainBackStyle : theme.eventBackStyle);
    return appearance;
}

void ApplyEventViewTheme(IThemedLogView& view, const CTheme& theme, const CLogViewSettings& settings,
                         const CProfilePaths& paths)
{
    view.ApplyAppearance(MakeLogViewAppearance(LogViewKind::Event, theme.logView, settings, paths));
}

void ApplyMainViewTheme(IThemedMainView& view, const CTheme& theme, const CLogViewSettings& settings,
                        const CProfilePaths& paths)
{
    view.ApplyAppearance(MakeLogViewAppearance(LogViewKind::Main, theme.logView, settings, paths));
    view.ApplyInputBarTheme(theme.inputBar);
}
