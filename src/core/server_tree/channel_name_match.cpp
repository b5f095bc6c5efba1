#include "core/server_tree/channel_name_match.h"

#include "core/code_converter.h"
#include "core/util/ascii_text.h"

#include <algorithm>

namespace {

constexpr unsigned kChannelNameCodePage = 50221;
constexpr unsigned kConverterMode = 2;
constexpr qsizetype kMaxCachedNames = 4096;

} // namespace

CChannelNameMatcher::Encoded CChannelNameMatcher::Encode(const QString& name) const
{
    auto it = m_cache.constFind(name);
    if (it != m_cache.constEnd())
        return *it;
    if (m_cache.size() >= kMaxCachedNames)
        m_cache.clear();
    CCodeConverter converter(kChannelNameCodePage, kConverterMode);
    Encoded encoded;
    encoded.bytes = converter.Encode(name);
    encoded.whole = !encoded.bytes.isNull() && converter.Decode(encoded.bytes) == name;
    return *m_cache.insert(name, encoded);
}

bool CChannelNameMatcher::Match(const QString& a, const QString& b) const
{
    // ISO-2022-JP leaves ASCII as it is, and writes every other character with escapes.
    const bool asciiA = IsAscii(a), asciiB = IsAscii(b);
    if (asciiA || asciiB)
        return asciiA && asciiB && EqualsIgnoringAsciiCase(QStringView(a), QStringView(b));
    const Encoded encodedA = Encode(a);
    const Encoded encodedB = Encode(b);
    if (!encodedA.whole || !encodedB.whole)
        return EqualsIgnoringAsciiCase(QStringView(a), QStringView(b));
    return EqualsIgnoringAsciiCase(encodedA.bytes, encodedB.bytes);
}
