#pragma once

#include "view/color_ref.h"
#include "view/theme_font.h"

#include <QFont>

#include <optional>

class QWidget;

// The font and colour choosers of the theme pages; tests answer them.
class IThemePickers
{
public:
    virtual ~IThemePickers() = default;
    // The font dialog (no vertical fonts) on a font: the chosen one, or nothing on Cancel.
    virtual std::optional<CThemeFont> ChooseFont(QWidget* owner, const CThemeFont& font) = 0;
    // The colour dialog with the colour as the initial and the first custom colour.
    virtual std::optional<ColorRef> ChooseColor(QWidget* owner, ColorRef color) = 0;
};

// The desktop's font and colour dialogs.
class CDialogThemePickers final : public IThemePickers
{
public:
    std::optional<CThemeFont> ChooseFont(QWidget* owner, const CThemeFont& font) override;
    std::optional<ColorRef> ChooseColor(QWidget* owner, ColorRef color) override;
};

// A theme font in points, as the font dialog starts from it.
QFont QFontOfThemeFont(const CThemeFont& font);
// A chosen font as the theme stores it: face, points, the four style bits; the charset is kept from
// the font it replaces.
CThemeFont ThemeFontFromQFont(const QFont& font, int keepCharset);
