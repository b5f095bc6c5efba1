#include "view/log_view/qt_text_measurer.h"

#include <QChar>
#include <QFontDatabase>
#include <QFontMetrics>

#include <cmath>

namespace {

int PixelsOfPoints(double points, int dpi)
{
    return std::max(1, int(std::lround(std::abs(points) * dpi / 72.0)));
}

// Widths kept per face beyond ASCII; text from the network can name any number of characters and
// mark sequences, so a full table starts afresh.
constexpr qsizetype kMaxKeptWidths = 8192;

template <class Key> double KeptWidth(QHash<Key, double>& widths, const Key& key, auto measure)
{
    auto found = widths.constFind(key);
    if (found != widths.cend())
        return *found;
    if (widths.size() >= kMaxKeptWidths)
        widths.clear();
    return *widths.insert(key, measure());
}

QFont InPixels(QFont font, int dpi)
{
    if (font.pixelSize() <= 0)
        font.setPixelSize(PixelsOfPoints(font.pointSizeF(), dpi));
    font.setKerning(false);
    return font;
}

} // namespace

QString JapaneseFallbackFamily()
{
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString& family : families) {
        // Japanese faces rarely flag their Latin letters as fixed pitch; measure them instead.
        const QFontMetricsF metrics(QFont(family, 12));
        if (!QFontDatabase::isPrivateFamily(family) && metrics.horizontalAdvance(u'i') != metrics.horizontalAdvance(u'W'))
            return family;
    }
    return families.value(0);
}

QFont MakeViewFont(const CThemeFont& theme, int dpi, const QString& fallbackFamily)
{
    QFont font;
    if (!theme.family.isEmpty()) {
        if (fallbackFamily.isEmpty() || QFontDatabase::hasFamily(theme.family))
            font.setFamily(theme.family);
        else
            font.setFamilies({theme.family, fallbackFamily});
    }
    font.setPixelSize(PixelsOfPoints(theme.pointSize, dpi));
    font.setWeight(theme.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(theme.italic);
    font.setUnderline(theme.underline);
    font.setStrikeOut(theme.strikeOut);
    font.setKerning(false);
    return font;
}

CQtTextMeasurer::CFace::CFace(const QFont& base) : font(base), underlined(base), metrics(base)
{
    underlined.setUnderline(true);
    const QFontMetrics whole(base);
    height = whole.height();
    ascent = whole.ascent();
    ascii.fill(-1);
}

CQtTextMeasurer::CQtTextMeasurer(const QFont& windowFont, int dpi)
    : m_fallbackFamily(JapaneseFallbackFamily()), m_windowFont(InPixels(windowFont, dpi)), m_dpi(dpi)
{
    m_faces.resize(2);
}

void CQtTextMeasurer::SetWindowFont(const QFont& font, int dpi)
{
    m_windowFont = InPixels(font, dpi);
    m_dpi = dpi;
    m_faces.clear();
    m_faces.resize(2 + 2 * m_styleFonts.size());
}

void CQtTextMeasurer::SetStyleFonts(std::span<const CThemeFont> fonts)
{
    m_styleFonts.assign(fonts.begin(), fonts.end());
    m_faces.clear();
    m_faces.resize(2 + 2 * m_styleFonts.size());
}

CQtTextMeasurer::CFace& CQtTextMeasurer::Face(const CRunFont& font)
{
    const bool styled = font.style >= 0 && font.style < int(m_styleFonts.size());
    const size_t index = (styled ? 2 + 2 * size_t(font.style) : 0) + (font.bold ? 1 : 0);
    std::unique_ptr<CFace>& face = m_faces[index];
    if (!face) {
        QFont base = styled ? MakeViewFont(m_styleFonts[size_t(font.style)], m_dpi, m_fallbackFamily) : m_windowFont;
        if (font.bold)
            base.setWeight(QFont::Bold);
        face = std::make_unique<CFace>(base);
    }
    return *face;
}

int CQtTextMeasurer::Height(const CRunFont& font)
{
    return Face(font).height;
}

int CQtTextMeasurer::Ascent(const CRunFont& font)
{
    return Face(font).ascent;
}

const QFont& CQtTextMeasurer::Font(const CRunFont& font)
{
    CFace& face = Face(font);
    return font.underline ? face.underlined : face.font;
}

double CQtTextMeasurer::ClusterWidth(const CRunFont& font, QStringView cluster)
{
    CFace& face = Face(font);
    if (cluster.size() == 1) {
        const char16_t c = cluster[0].unicode();
        if (c < 128) {
            double& width = face.ascii[c];
            if (width < 0)
                width = face.metrics.horizontalAdvance(QChar(c));
            return width;
        }
        return KeptWidth(face.characters, char32_t(c), [&] { return face.metrics.horizontalAdvance(QChar(c)); });
    }
    if (cluster.size() == 2 && cluster[0].isHighSurrogate() && cluster[1].isLowSurrogate()) {
        const char32_t c = QChar::surrogateToUcs4(cluster[0], cluster[1]);
        return KeptWidth(face.characters, c, [&] { return face.metrics.horizontalAdvance(cluster.toString()); });
    }
    const QString text = cluster.toString();
    return KeptWidth(face.clusters, text, [&] { return face.metrics.horizontalAdvance(text); });
}
