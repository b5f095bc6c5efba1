#include "core/full_width_kana.h"

#include <iterator>

namespace {

constexpr char16_t kFirstHalfWidth = 0xFF61;
constexpr char16_t kLastHalfWidth = 0xFF9F;
constexpr char16_t kDakuten = 0xFF9E;
constexpr char16_t kHandakuten = 0xFF9F;

// U+FF61 to U+FF9F in order.
constexpr char16_t kFullWidth[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
static_assert(std::size(kFullWidth) == kLastHalfWidth - kFirstHalfWidth + 1);

bool TakesDakuten(char16_t unit)
{
    return (unit >= 0xFF76 && unit <= 0xFF84) || (unit >= 0xFF8A && unit <= 0xFF8E);
}

bool TakesHandakuten(char16_t unit)
{
    return unit >= 0xFF8A && unit <= 0xFF8E;
}

bool IsHalfWidthKana(QChar unit)
{
    return unit.unicode() >= kFirstHalfWidth && unit.unicode() <= kLastHalfWidth;
}

} // namespace

QString ToFullWidthKana(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && !IsHalfWidthKana(text[first]))
        ++first;
    if (first == text.size())
        return text;
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).first(first));
    for (qsizetype i = first; i < text.size(); ++i) {
        char16_t unit = text[i].unicode();
        if (!IsHalfWidthKana(text[i])) {
            out.append(QChar(unit));
            continue;
        }
        char16_t wide = kFullWidth[unit - kFirstHalfWidth];
        char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : char16_t(0);
        if (next == kDakuten && TakesDakuten(unit)) {
            wide += 1;
            ++i;
        } else if (next == kHandakuten && TakesHandakuten(unit)) {
            wide += 2;
            ++i;
        } else if (next == kDakuten && unit == 0xFF73) {
            wide = 0x30F4;
            ++i;
        }
        out.append(QChar(wide));
    }
    return out;
}
