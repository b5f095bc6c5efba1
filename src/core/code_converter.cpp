#include "core/code_converter.h"

#include "core/iso2022jp.h"
#include "core/sjis_cp932.h"
#include "platform/code_page.h"

#include <iterator>
#include <vector>

namespace {

constexpr unsigned kShiftJisCodePage = 932;

struct Lookalike
{
    char16_t inside;
    char16_t wire;
};

constexpr Lookalike kLookalikes[] = {
    {0x2015, 0x2014}, {0xFF5E, 0x301C}, {0x2225, 0x2016}, {0xFF0D, 0x2212},
    {0xFFE0, 0x00A2}, {0xFFE1, 0x00A3}, {0xFFE2, 0x00AC},
};
constexpr int kLookalikeCount = static_cast<int>(std::size(kLookalikes));

// The pair whose inside (or wire) form the unit is; -1 for none. All fourteen are at least U+00A2.
int LookalikeIndex(char16_t unit, bool wireForm)
{
    if (unit < 0xA2)
        return -1;
    for (int i = 0; i < kLookalikeCount; ++i)
        if ((wireForm ? kLookalikes[i].wire : kLookalikes[i].inside) == unit)
            return i;
    return -1;
}

// Bit i set: pair i is swapped on the way out. A pair stays as it is when the page holds the inside
// form but not the wire form, so that the substitution never costs a character.
unsigned OutgoingSwaps(unsigned codePage)
{
    struct Known
    {
        unsigned codePage;
        unsigned swaps;
    };
    thread_local std::vector<Known> known;
    for (const Known& entry : known)
        if (entry.codePage == codePage)
            return entry.swaps;
    unsigned swaps = 0;
    for (int i = 0; i < kLookalikeCount; ++i) {
        bool wireLost = false;
        bool insideLost = false;
        EncodeWithCodePage(codePage, QStringView(&kLookalikes[i].wire, 1), &wireLost);
        EncodeWithCodePage(codePage, QStringView(&kLookalikes[i].inside, 1), &insideLost);
        if (!wireLost || insideLost)
            swaps |= 1u << i;
    }
    known.push_back({codePage, swaps});
    return swaps;
}

void ReplaceLookalikes(QString& text, bool toWire, unsigned swaps)
{
    const QChar* begin = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        int index = LookalikeIndex(begin[i].unicode(), !toWire);
        if (index < 0 || !(swaps & (1u << index)))
            continue;
        QChar* units = text.data(); // detaches once, at the first swap
        for (; i < text.size(); ++i) {
            index = LookalikeIndex(units[i].unicode(), !toWire);
            if (index >= 0 && (swaps & (1u << index)))
                units[i] = QChar(toWire ? kLookalikes[index].wire : kLookalikes[index].inside);
        }
        return;
    }
}

bool HasLookalike(QStringView text, bool wireForm)
{
    for (QChar unit : text)
        if (LookalikeIndex(unit.unicode(), wireForm) >= 0)
            return true;
    return false;
}

} // namespace

void ReplaceLookalikeChars(QString& text, bool toWire)
{
    ReplaceLookalikes(text, toWire, (1u << kLookalikeCount) - 1);
}

QByteArray CCodeConverter::Encode(QStringView text) const
{
    if (IsIso2022JpCodePage(m_codePage))
        return EncodeIso2022Jp(text, m_codePage);
    // Code page 932 holds both forms of every pair, as the same code: the swap changes nothing.
    if (m_codePage == kShiftJisCodePage)
        return EncodeCp932(text);
    if (!HasLookalike(text, false))
        return EncodeWithCodePage(m_codePage, text);
    if (!IconvNameForCodePage(m_codePage))
        return QByteArray();
    QString copy = text.toString();
    ReplaceLookalikes(copy, true, OutgoingSwaps(m_codePage));
    return EncodeWithCodePage(m_codePage, copy);
}

QString CCodeConverter::Decode(QByteArrayView bytes) const
{
    if (IsIso2022JpCodePage(m_codePage))
        return DecodeIso2022Jp(bytes);
    // Code page 932 decodes to the inside forms only.
    if (m_codePage == kShiftJisCodePage)
        return DecodeCp932(bytes);
    QString text = DecodeWithCodePage(m_codePage, bytes);
    ReplaceLookalikeChars(text, false);
    return text;
}

qsizetype CCodeConverter::EncodedLength(QStringView text) const
{
    if (IsIso2022JpCodePage(m_codePage))
        return Iso2022JpEncodedLength(text, m_codePage);
    return Encode(text).size();
}
