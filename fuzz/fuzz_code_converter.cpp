// Decodes any bytes and encodes any UTF-16 under every code page the converter treats differently,
// and checks what must hold whatever the input.
#include "core/code_converter.h"
#include "core/code_page_detect.h"
#include "core/full_width_kana.h"
#include "core/iso2022jp.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr unsigned kCodePages[] = {50220, 50221, 50222, 932,  65001, 0,    51932, 20932, 936,
                                   949,   950,   54936, 1252, 1200,  1201, 65000, 50225, 1258};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned codePage = kCodePages[data[0] % std::size(kCodePages)];
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    CCodeConverter converter(codePage);

    DetectCodePage(bytes, static_cast<int>(length));

    QString decoded = converter.Decode(QByteArrayView(bytes, length));
    Check(!decoded.isNull());
    Check(decoded.size() <= length || !IsIso2022JpCodePage(codePage));

    // The same bytes read as UTF-16 units, lone surrogates and all.
    QString units(length / 2, Qt::Uninitialized);
    std::memcpy(units.data(), bytes, static_cast<size_t>(length / 2) * 2);
    for (const QString& text : {units, decoded, ToFullWidthKana(units)}) {
        QByteArray encoded = converter.Encode(text);
        Check(!encoded.isNull());
        Check(converter.EncodedLength(text) == encoded.size());
        if (!IsIso2022JpCodePage(codePage))
            continue;
        if (codePage != 50220)
            for (char byte : encoded)
                Check(static_cast<unsigned char>(byte) < 0x80);
        // What was decoded from our own output encodes to the same bytes, unless the text itself
        // held escapes or shifts, which the decoder then obeys.
        if (!text.contains(QChar(0x1B)) && !text.contains(QChar(0x0E)) && !text.contains(QChar(0x0F)))
            Check(converter.Encode(converter.Decode(encoded)) == encoded);
    }
    return 0;
}
