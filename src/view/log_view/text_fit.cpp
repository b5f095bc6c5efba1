#include "view/log_view/text_fit.h"

#include <QChar>

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

// The code point at `at` and its length in units.
char32_t CodePointAt(QStringView text, qsizetype at, qsizetype& length)
{
    const char16_t c = text[at].unicode();
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode())) {
        length = 2;
        return QChar::surrogateToUcs4(c, text[at + 1].unicode());
    }
    length = 1;
    return c;
}

bool ExtendsCluster(char32_t c)
{
    // Marks (combining, enclosing, spacing), variation selectors among them.
    return QChar::isMark(c) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

} // namespace

qsizetype ClusterEnd(QStringView text, qsizetype from)
{
    if (from >= text.size())
        return text.size();
    qsizetype length = 0;
    CodePointAt(text, from, length);
    qsizetype end = from + length;
    while (end < text.size()) {
        const char32_t next = CodePointAt(text, end, length);
        if (next == kZeroWidthJoiner) {
            end += length;
            if (end < text.size()) {
                CodePointAt(text, end, length);
                end += length;
            }
        } else if (ExtendsCluster(next)) {
            end += length;
        } else {
            break;
        }
    }
    return end;
}

double TextWidth(ITextMeasurer& measurer, const CRunFont& font, QStringView text)
{
    double width = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = ClusterEnd(text, i);
        width += measurer.ClusterWidth(font, text.sliced(i, end - i));
        i = end;
    }
    return width;
}

qsizetype FitText(ITextMeasurer& measurer, const CRunFont& font, QStringView text, double maxWidth, double& width)
{
    width = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype end = ClusterEnd(text, i);
        const double next = width + measurer.ClusterWidth(font, text.sliced(i, end - i));
        if (next > maxWidth)
            break;
        width = next;
        i = end;
    }
    return i;
}

qsizetype PositionAtX(ITextMeasurer& measurer, const CRunFont& font, QStringView text, double x)
{
    double width = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype end = ClusterEnd(text, i);
        const double cluster = measurer.ClusterWidth(font, text.sliced(i, end - i));
        if (x < width + cluster / 2)
            break;
        width += cluster;
        i = end;
    }
    return i;
}
