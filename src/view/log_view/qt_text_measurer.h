#pragma once

#include "view/log_view/text_measurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <vector>

// A theme font as a QFont in pixels: the point size converted with `dpi`, kerning off so that a run's
// drawn width is the sum of its characters' advances. A face that is not installed (a Windows face of a
// profile made there) gives way to `fallbackFamily` rather than to the desktop's Latin default.
QFont MakeViewFont(const CThemeFont& font, int dpi, const QString& fallbackFamily = {});

// An installed face for Japanese text, proportional ones first; empty when there is none.
QString JapaneseFallbackFamily();

// Measures with QFontMetricsF. Each style's font keeps the widths of the characters it has measured:
// a table for ASCII and bounded hashes for the rest, so a line is measured without shaping it.
class CQtTextMeasurer final : public ITextMeasurer
{
public:
    static constexpr int kDefaultDpi = 96;

    explicit CQtTextMeasurer(const QFont& windowFont = QFont(), int dpi = kDefaultDpi);

    // The font of styles outside the table, and the dots per inch of point sizes.
    void SetWindowFont(const QFont& font, int dpi);

    void SetStyleFonts(std::span<const CThemeFont> fonts) override;
    int Height(const CRunFont& font) override;
    double ClusterWidth(const CRunFont& font, QStringView cluster) override;

    // The font to draw a run with, and its ascent.
    const QFont& Font(const CRunFont& font);
    int Ascent(const CRunFont& font);

private:
    struct CFace
    {
        QFont font;
        QFont underlined;
        QFontMetricsF metrics;
        int height = 0;
        int ascent = 0;
        std::array<double, 128> ascii;
        QHash<char32_t, double> characters;
        QHash<QString, double> clusters;

        explicit CFace(const QFont& base);
    };

    CFace& Face(const CRunFont& font);

    std::vector<CThemeFont> m_styleFonts;
    QString m_fallbackFamily;
    QFont m_windowFont;
    int m_dpi;
    // Two per style (regular, bold), after the two of the window font; made when first used.
    std::vector<std::unique_ptr<CFace>> m_faces;
};
