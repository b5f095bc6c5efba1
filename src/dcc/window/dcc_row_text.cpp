#include "dcc/window/dcc_row_text.h"

#include "platform/wide_format.h"
#include "res/string_table.h"

#include <QStringList>

#include <array>

namespace {

constexpr unsigned kStateTexts = 61458;

} // namespace

QString DccStateText(int state, std::uint64_t position, std::uint64_t size)
{
    const QStringList texts = LoadResourceString(kStateTexts).split(u',');
    if (state < 0 || state >= texts.size())
        return QString();
    const int percent = size == 0 ? 0 : int(position >= size ? 100 : position * 100 / size);
    return FormatString(texts[state], percent);
}

QString DccGroupedNumber(std::uint64_t value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString DccSizeText(std::uint64_t position, std::uint64_t size)
{
    return DccGroupedNumber(position) + QStringLiteral(" / ") + DccGroupedNumber(size);
}

std::uint64_t DccSpeed(const std::deque<CDccSpeedSample>& samples)
{
    if (samples.size() < 2)
        return 0;
    const CDccSpeedSample& oldest = samples.front();
    const CDccSpeedSample& newest = samples.back();
    const std::uint32_t elapsedMs = newest.timeMs - oldest.timeMs; // modulo 2^32, as the tick wraps
    if (elapsedMs == 0 || newest.bytes < oldest.bytes)
        return 0;
    return (newest.bytes - oldest.bytes) * 1000 / elapsedMs;
}

QString DccByteSizeText(std::uint64_t bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" バイト");
    static constexpr std::array<const char16_t*, 6> kUnits = {u"KB", u"MB", u"GB", u"TB", u"PB", u"EB"};
    std::size_t unit = 0;
    double value = double(bytes) / 1024.0;
    while (value >= 1000.0 && unit + 1 < kUnits.size()) {
        value /= 1024.0;
        ++unit;
    }
    // Three significant digits, cut rather than rounded.
    int decimals = value < 10.0 ? 2 : value < 100.0 ? 1 : 0;
    double scale = decimals == 2 ? 100.0 : decimals == 1 ? 10.0 : 1.0;
    const double cut = double(std::uint64_t(value * scale)) / scale;
    return QString::number(cut, 'f', decimals) + u' ' + QString::fromUtf16(kUnits[unit]);
}

QString DccSpeedText(std::uint64_t bytesPerSecond)
{
    return DccByteSizeText(bytesPerSecond) + QStringLiteral("/s");
}

QString DccTimeLeftText(std::uint64_t position, std::uint64_t size, std::uint64_t bytesPerSecond)
{
    const std::uint64_t seconds = bytesPerSecond == 0 || position >= size ? 0 : (size - position) / bytesPerSecond;
    return FormatString(u"%02u:%02u:%02u", unsigned(seconds / 3600), unsigned(seconds / 60 % 60),
                        unsigned(seconds % 60));
}

QString DccHostPortText(const QString& host, std::uint16_t port)
{
    return FormatString(u"%s:%u", host, unsigned(port));
}
