#include "core/code_page_detect.h"

#include "core/sjis_cp932.h"

namespace {

constexpr unsigned char kEsc = 0x1B;

bool IsEucByte(unsigned char byte)
{
    return byte >= 0xA1 && byte <= 0xFE;
}

bool IsUtf8Lead(unsigned char byte)
{
    return (byte & 0xC0) == 0xC0;
}

bool IsUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// ESC ( J, ESC ( I, ESC $ @, ESC $ B, ESC $ ( O or ESC $ ( P after the ESC.
bool IsJapaneseEscape(unsigned char a, unsigned char b, unsigned char c)
{
    if (a == '(')
        return b == 'J' || b == 'I';
    if (a != '$')
        return false;
    return b == '@' || b == 'B' || (b == '(' && (c == 'O' || c == 'P'));
}

} // namespace

int DetectCodePage(const char* bytes, int length)
{
    if (!bytes || length < 2)
        return -1;
    // Look-ahead past the buffer reads as 0.
    auto at = [&](int i) -> unsigned char { return i < length ? static_cast<unsigned char>(bytes[i]) : 0; };

    int crlf16 = 0, escapes = 0, utf8 = 0, sjis = 0, euc = 0;
    bool zeroSeen = false, highOdd = false;
    int utf8Skip = 0;
    bool sjisSkip = false, eucSkip = false;

    for (int i = 0; i <= length - 2; ++i) {
        unsigned char byte = at(i);
        unsigned char next = at(i + 1);
        if (i % 2 == 0) {
            if (byte == 0 && next == 0)
                return -1;
            if ((byte == '\r' || byte == '\n') && next == 0)
                ++crlf16;
        } else if (byte >= 0xA0 && byte <= 0xF7) {
            highOdd = true;
        }
        if (byte == 0)
            zeroSeen = true;
        if (zeroSeen)
            continue;

        if (byte == kEsc && IsJapaneseEscape(next, at(i + 2), at(i + 3))) {
            ++escapes;
            continue;
        }
        // The detectors in turn, UTF-8 first: the one that takes a position (a hit, or a byte
        // it skips as part of its last hit) ends it, so a UTF-8 text feeds no Shift_JIS pairs.
        if (utf8Skip > 0) {
            --utf8Skip;
            continue;
        }
        if (IsUtf8Lead(byte) && IsUtf8Continuation(next) && IsUtf8Continuation(at(i + 2))) {
            ++utf8;
            utf8Skip = 2;
            continue;
        }
        if (sjisSkip) {
            sjisSkip = false;
            continue;
        }
        if (IsCp932LeadByte(byte) && IsCp932TrailByte(next)) {
            ++sjis;
            sjisSkip = true;
            continue;
        }
        if (eucSkip) {
            eucSkip = false;
        } else if (IsEucByte(byte) && IsEucByte(next)) {
            ++euc;
            eucSkip = true;
        }
    }

    if (crlf16 > 0 && !highOdd)
        return 1200;
    if (zeroSeen)
        return -1;
    if (escapes > 0)
        return 50220;
    if (utf8 > sjis && utf8 > euc)
        return 65001;
    if (sjis > euc && sjis > utf8)
        return 932;
    if (euc > sjis && euc > utf8)
        return 51932;
    if (utf8 == 0 && sjis == 0 && euc == 0)
        return 65000;
    return -1;
}
