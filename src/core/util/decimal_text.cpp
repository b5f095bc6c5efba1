#include "core/util/decimal_text.h"

#include <limits>

namespace {

template <typename Int>
Int ReadDecimal(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The magnitude saturates one past the largest value, which is the smallest negative one.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + 1;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude >= kLimit) {
            magnitude = kLimit;
            break;
        }
    }
    if (negative)
        return magnitude >= kLimit ? std::numeric_limits<Int>::min() : -static_cast<Int>(magnitude);
    return magnitude >= kLimit ? std::numeric_limits<Int>::max() : static_cast<Int>(magnitude);
}

} // namespace

int WtoiValue(QStringView text)
{
    return ReadDecimal<int>(text);
}

std::int64_t Wtoi64Value(QStringView text)
{
    return ReadDecimal<std::int64_t>(text);
}
