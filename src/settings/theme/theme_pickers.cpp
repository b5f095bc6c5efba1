#include "settings/theme/theme_pickers.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QWidget>

#include <cmath>

std::optional<CThemeFont> CDialogThemePickers::ChooseFont(QWidget* owner, const CThemeFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, QFontOfThemeFont(font), owner);
    if (!ok)
        return std::nullopt;
    return ThemeFontFromQFont(chosen, font.charset);
}

std::optional<ColorRef> CDialogThemePickers::ChooseColor(QWidget* owner, ColorRef color)
{
    const QColor initial = ToQColor(color).isValid() ? ToQColor(color) : QColor(Qt::black);
    QColorDialog::setCustomColor(0, initial);
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid())
        return std::nullopt;
    return ToColorRef(chosen);
}

CThemeFont ThemeFontFromQFont(const QFont& font, int keepCharset)
{
    CThemeFont result;
    result.family = font.family();
    result.pointSize = font.pointSizeF() > 0 ? static_cast<int>(std::lround(font.pointSizeF())) : 10;
    result.charset = keepCharset;
    result.bold = font.weight() >= QFont::DemiBold;
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeOut = font.strikeOut();
    return result;
}

QFont QFontOfThemeFont(const CThemeFont& font)
{
    QFont result(font.family.isEmpty() ? DefaultThemeFontFamily() : font.family);
    result.setPointSize(font.pointSize > 0 ? font.pointSize : 10);
    result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}
