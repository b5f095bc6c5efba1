#include "core/sjis_cp932.h"

#include "core/code_output_buffer.h"

#include <QChar>

QByteArray EncodeCp932(QStringView text, bool* usedDefaultChar)
{
    bool lossy = false;
    CCodeOutputBuffer<unsigned char> buffer(text.size() * 2);
    unsigned char* out = buffer.Data();
    const char16_t* in = text.utf16();
    const char16_t* end = in + text.size();
    while (in < end) {
        char16_t unit = *in++;
        unsigned code = Cp932CodeOf(unit);
        if (code >= 0x100) {
            *out++ = static_cast<unsigned char>(code >> 8);
            *out++ = static_cast<unsigned char>(code);
        } else if (code != 0 || unit == 0) {
            *out++ = static_cast<unsigned char>(code);
        } else {
            // One default character for the whole character, a surrogate pair included.
            if (QChar::isHighSurrogate(unit) && in < end && QChar::isLowSurrogate(*in))
                ++in;
            *out++ = '?';
            lossy = true;
        }
    }
    if (usedDefaultChar)
        *usedDefaultChar = lossy;
    return buffer.ToBytes(out);
}

QString DecodeCp932(QByteArrayView bytes)
{
    CCodeOutputBuffer<char16_t> buffer(bytes.size());
    CCp932Decoder decoder(buffer.Data());
    for (char byte : bytes)
        decoder.PutByte(static_cast<unsigned char>(byte));
    return buffer.ToString(decoder.Finish());
}
