#include "core/iso2022jp.h"

#include "core/code_output_buffer.h"
#include "core/jis0212.h"
#include "core/sjis_cp932.h"
#include "core/sjis_jis.h"

#include <QChar>

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;

// The most one UTF-16 unit can produce: SI, ESC $ ( P and a pair.
constexpr qsizetype kMaxBytesPerUnit = 7;

enum class OutputSet
{
    Ascii,
    Kana,
    Plane1,
    Plane2,
};

class CByteWriter
{
public:
    explicit CByteWriter(unsigned char* out) : m_out(out) {}
    void Put(unsigned char byte) { *m_out++ = byte; }
    void Put(unsigned char a, unsigned char b, unsigned char c)
    {
        m_out[0] = a;
        m_out[1] = b;
        m_out[2] = c;
        m_out += 3;
    }
    void Put(unsigned char a, unsigned char b, unsigned char c, unsigned char d)
    {
        Put(a, b, c);
        Put(d);
    }
    unsigned char* End() const { return m_out; }

private:
    unsigned char* m_out;
};

class CByteCounter
{
public:
    void Put(unsigned char) { ++m_count; }
    void Put(unsigned char, unsigned char, unsigned char) { m_count += 3; }
    void Put(unsigned char, unsigned char, unsigned char, unsigned char) { m_count += 4; }
    qsizetype Count() const { return m_count; }

private:
    qsizetype m_count = 0;
};

template <typename Sink> void EncodeTo(QStringView text, unsigned codePage, Sink& sink)
{
    const bool shiftOutKana = codePage == 50222;
    const bool sevenBitKana = codePage != 50220;
    OutputSet set = OutputSet::Ascii;

    auto leaveKana = [&] {
        if (set == OutputSet::Kana && shiftOutKana)
            sink.Put(kShiftIn);
    };

    const char16_t* in = text.utf16();
    const char16_t* end = in + text.size();
    while (in < end) {
        char16_t unit = *in++;
        unsigned code = unit < 0x80 ? unit : Cp932CodeOf(unit);
        if (code == 0 && unit != 0) {
            if (QChar::isHighSurrogate(unit) && in < end && QChar::isLowSurrogate(*in))
                ++in;
            code = '?';
        }
        if (code < 0x80) {
            if (set != OutputSet::Ascii) {
                leaveKana();
                sink.Put(kEsc, '(', 'B');
                set = OutputSet::Ascii;
            }
            sink.Put(static_cast<unsigned char>(code));
        } else if (code >= 0xA1 && code <= 0xDF) {
            if (set != OutputSet::Kana) {
                if (codePage == 50221) {
                    sink.Put(kEsc, '(', 'I');
                } else {
                    sink.Put(kEsc, '(', 'J');
                    if (shiftOutKana)
                        sink.Put(kShiftOut);
                }
                set = OutputSet::Kana;
            }
            sink.Put(static_cast<unsigned char>(sevenBitKana ? code & 0x7F : code));
        } else if (code < 0x100) {
            sink.Put(static_cast<unsigned char>(set == OutputSet::Kana && sevenBitKana ? code & 0x7F : code));
        } else {
            int plane = 1;
            unsigned jis = SjisToJis(MapIbmExtendedToNec(code), &plane);
            OutputSet wanted = plane == 1 ? OutputSet::Plane1 : OutputSet::Plane2;
            if (set != wanted) {
                leaveKana();
                if (plane == 1)
                    sink.Put(kEsc, '$', 'B');
                else
                    sink.Put(kEsc, '$', '(', 'P');
                set = wanted;
            }
            sink.Put(static_cast<unsigned char>(jis >> 8));
            sink.Put(static_cast<unsigned char>(jis));
        }
    }
}

enum class InputSet
{
    Ascii,
    Roman,
    Kana,
    Jis0208,
    Plane1,
    Plane2,
    Jis0212,
};

bool IsGraphic(unsigned char byte)
{
    return byte >= 0x21 && byte <= 0x7E;
}

// The set that an escape at in designates, and its length; 0 when it is none that the coder knows.
int ReadEscape(const unsigned char* in, const unsigned char* end, InputSet* set)
{
    auto at = [&](int i) -> unsigned char { return end - in > i ? in[i] : 0; };
    if (at(1) == '(') {
        switch (at(2)) {
        case 'B':
            *set = InputSet::Ascii;
            return 3;
        case 'J':
            *set = InputSet::Roman;
            return 3;
        case 'I':
            *set = InputSet::Kana;
            return 3;
        default:
            return 0;
        }
    }
    if (at(1) != '$')
        return 0;
    switch (at(2)) {
    case '@':
    case 'B':
        *set = InputSet::Jis0208;
        return 3;
    case '(':
        switch (at(3)) {
        case 'O':
            *set = InputSet::Plane1;
            return 4;
        case 'P':
            *set = InputSet::Plane2;
            return 4;
        case 'D':
            *set = InputSet::Jis0212;
            return 4;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

void PutCode(CCp932Decoder& out, unsigned sjis)
{
    if (sjis == 0) {
        out.PutByte('?');
    } else if (sjis >= 0x100) {
        out.PutPair(static_cast<unsigned char>(sjis >> 8), static_cast<unsigned char>(sjis));
    } else {
        out.PutByte(static_cast<unsigned char>(sjis));
    }
}

} // namespace

bool IsIso2022JpCodePage(unsigned codePage)
{
    return codePage == 50220 || codePage == 50221 || codePage == 50222;
}

QByteArray EncodeIso2022Jp(QStringView text, unsigned codePage)
{
    CCodeOutputBuffer<unsigned char, 4096> buffer(text.size() * kMaxBytesPerUnit);
    CByteWriter writer(buffer.Data());
    EncodeTo(text, codePage, writer);
    return buffer.ToBytes(writer.End());
}

qsizetype Iso2022JpEncodedLength(QStringView text, unsigned codePage)
{
    CByteCounter counter;
    EncodeTo(text, codePage, counter);
    return counter.Count();
}

QString DecodeIso2022Jp(QByteArrayView bytes)
{
    // Every byte yields at most one unit, a pair at most one.
    CCodeOutputBuffer<char16_t> buffer(bytes.size());
    CCp932Decoder out(buffer.Data());
    InputSet set = InputSet::Ascii;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = in + bytes.size();
    while (in < end) {
        if (set == InputSet::Ascii || set == InputSet::Roman) {
            const unsigned char* run = in;
            while (run < end && *run < 0x80 && *run != kEsc && *run != kShiftOut && *run != kShiftIn)
                ++run;
            if (run != in) {
                out.PutAsciiRun(in, run);
                in = run;
                continue;
            }
        }
        unsigned char byte = *in;
        if (byte == kEsc) {
            if (int length = ReadEscape(in, end, &set)) {
                in += length;
                continue;
            }
        } else if (byte == kShiftOut && set == InputSet::Roman) {
            set = InputSet::Kana;
            ++in;
            continue;
        } else if (byte == kShiftIn && set == InputSet::Kana) {
            set = InputSet::Roman;
            ++in;
            continue;
        }
        ++in;
        if (!IsGraphic(byte) || set == InputSet::Ascii || set == InputSet::Roman) {
            out.PutByte(byte);
            continue;
        }
        if (set == InputSet::Kana) {
            out.PutByte(byte | 0x80);
            continue;
        }
        // A two-byte set: a pair forms only from two graphic bytes; a lone first byte becomes "?".
        if (in == end || !IsGraphic(*in)) {
            out.PutByte('?');
            continue;
        }
        unsigned jis = (static_cast<unsigned>(byte) << 8) | *in++;
        if (set == InputSet::Jis0212) {
            if (char16_t character = Jis0212Character(jis))
                out.PutChar(character);
            else
                out.PutByte('?');
        } else {
            PutCode(out, JisToSjis(jis, set == InputSet::Plane2 ? 2 : 1));
        }
    }
    return buffer.ToString(out.Finish());
}
