#include "platform/code_page.h"

#include <QChar>

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <utility>
#include <vector>

namespace {

// How undecodable input of a double-byte page is cut: a lead byte followed by a valid trail byte
// is one character, mapped or not.
struct DoubleByteRule
{
    bool (*isLead)(unsigned char);
    bool (*isTrail)(unsigned char);
};

bool InRange(unsigned char byte, unsigned first, unsigned last)
{
    return byte >= first && byte <= last;
}

constexpr DoubleByteRule kShiftJis = {
    [](unsigned char b) { return InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xFC); },
    [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFC); },
};
constexpr DoubleByteRule kGbk = {
    [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
    [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFE); },
};
constexpr DoubleByteRule kUhc = {
    [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
    [](unsigned char b) { return InRange(b, 0x41, 0x5A) || InRange(b, 0x61, 0x7A) || InRange(b, 0x81, 0xFE); },
};
constexpr DoubleByteRule kBig5 = {
    [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
    [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0xA1, 0xFE); },
};
constexpr DoubleByteRule kJohab = {
    [](unsigned char b) { return InRange(b, 0x84, 0xD3) || InRange(b, 0xD8, 0xDE) || InRange(b, 0xE0, 0xF9); },
    [](unsigned char b) { return InRange(b, 0x31, 0x7E) || InRange(b, 0x81, 0xFE); },
};

struct CodePageEntry
{
    unsigned codePage;
    const char* iconvName;
    const DoubleByteRule* doubleByte = nullptr;
};

// Windows code-page numbers and the glibc converters with the same mappings.
constexpr CodePageEntry kCodePages[] = {
    {0, "UTF-8"}, // the ANSI, OEM and thread code pages: the system's encoding
    {1, "UTF-8"},
    {3, "UTF-8"},
    {437, "CP437"},
    {708, "ISO-8859-6"},
    {737, "CP737"},
    {775, "CP775"},
    {850, "CP850"},
    {852, "CP852"},
    {855, "CP855"},
    {857, "CP857"},
    {858, "CP858"},
    {860, "CP860"},
    {861, "CP861"},
    {862, "CP862"},
    {863, "CP863"},
    {864, "CP864"},
    {865, "CP865"},
    {866, "CP866"},
    {869, "CP869"},
    {874, "CP874"},
    {932, "CP932", &kShiftJis},
    {936, "CP936", &kGbk},
    {949, "CP949", &kUhc},
    {950, "CP950", &kBig5},
    {1200, "UTF-16LE"},
    {1201, "UTF-16BE"},
    {1250, "CP1250"},
    {1251, "CP1251"},
    {1252, "CP1252"},
    {1253, "CP1253"},
    {1254, "CP1254"},
    {1255, "CP1255"},
    {1256, "CP1256"},
    {1257, "CP1257"},
    {1258, "CP1258"},
    {1361, "JOHAB", &kJohab},
    {10000, "MACINTOSH"},
    {10007, "MAC-CYRILLIC"},
    {10017, "MACUKRAINIAN"},
    {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},
    {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},
    {20127, "ASCII"},
    {20866, "KOI8-R"},
    {20932, "EUC-JP"}, // JIS X 0208 and JIS X 0212
    {20936, "GB2312"},
    {20949, "EUC-KR"},
    {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"},
    {38598, "ISO-8859-8"},
    {50225, "ISO-2022-KR"},
    {50227, "ISO-2022-CN"},
    {51932, "EUC-JP-MS"},    // the Windows EUC-JP, with the NEC and IBM extensions
    {51936, "CP936", &kGbk}, // Windows decodes EUC-CN as GBK
    {51949, "EUC-KR"},
    {54936, "GB18030"},
    {65000, "UTF-7"},
    {65001, "UTF-8"},
};

const CodePageEntry* FindEntry(unsigned codePage)
{
    for (const CodePageEntry& entry : kCodePages)
        if (entry.codePage == codePage)
            return &entry;
    return nullptr;
}

bool IsUtf8Page(const CodePageEntry* entry)
{
    return std::strcmp(entry->iconvName, "UTF-8") == 0;
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr size_t kIconvFailed = static_cast<size_t>(-1);

// The open converters of one code page. iconv_t keeps state and is not shared between threads.
struct OpenPage
{
    const CodePageEntry* entry;
    iconv_t encoder = kNoConverter;
    iconv_t decoder = kNoConverter;
};

// Bytes written by iconv into a byte array that grows on demand.
class GrowingOutput
{
public:
    explicit GrowingOutput(qsizetype expected) : m_bytes(expected < 16 ? 16 : expected, Qt::Uninitialized)
    {
        Rebase(0);
    }

    char** Cursor() { return &m_cursor; }
    size_t* Left() { return &m_left; }

    void Grow()
    {
        qsizetype used = Used();
        m_bytes.resize(m_bytes.size() * 2);
        Rebase(used);
    }

    QByteArray Take()
    {
        m_bytes.truncate(Used());
        if (m_bytes.capacity() > 2 * m_bytes.size() + 64)
            m_bytes.squeeze();
        return std::move(m_bytes);
    }

private:
    qsizetype Used() const { return m_cursor - m_bytes.constData(); }

    void Rebase(qsizetype used)
    {
        m_cursor = m_bytes.data() + used;
        m_left = static_cast<size_t>(m_bytes.size() - used);
    }

    QByteArray m_bytes;
    char* m_cursor = nullptr;
    size_t m_left = 0;
};

QByteArray EncodeThroughIconv(OpenPage& page, QStringView text, bool* usedDefaultChar)
{
    GrowingOutput output(text.size() * 2 + 8);
    auto* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.utf16()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    bool lossy = false;
    while (inLeft > 0) {
        if (iconv(page.encoder, &in, &inLeft, output.Cursor(), output.Left()) != kIconvFailed)
            break;
        if (errno == E2BIG) {
            output.Grow();
            continue;
        }
        // A character the page cannot hold, or a lone surrogate: one default character for it.
        char16_t unit;
        std::memcpy(&unit, in, 2);
        size_t skip = 2;
        if (QChar::isHighSurrogate(unit) && inLeft >= 4) {
            char16_t next;
            std::memcpy(&next, in + 2, 2);
            if (QChar::isLowSurrogate(next))
                skip = 4;
        }
        in += skip;
        inLeft -= skip;
        // "?" through the converter, so that a shifted page (ISO-2022-KR) first shifts back.
        char16_t question = u'?';
        auto* questionIn = reinterpret_cast<char*>(&question);
        size_t questionLeft = sizeof question;
        while (iconv(page.encoder, &questionIn, &questionLeft, output.Cursor(), output.Left()) == kIconvFailed &&
               errno == E2BIG)
            output.Grow();
        lossy = true;
    }
    // The final shift sequence of a stateful page.
    while (iconv(page.encoder, nullptr, nullptr, output.Cursor(), output.Left()) == kIconvFailed && errno == E2BIG)
        output.Grow();
    if (usedDefaultChar)
        *usedDefaultChar = lossy;
    return output.Take();
}

QString DecodeThroughIconv(OpenPage& page, QByteArrayView bytes)
{
    // No page here yields more UTF-16 units than bytes; the loop grows the output all the same.
    QString out(bytes.size() + 1, Qt::Uninitialized);
    auto* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    qsizetype used = 0;
    const DoubleByteRule* rule = page.entry->doubleByte;
    while (inLeft > 0) {
        auto* outPtr = reinterpret_cast<char*>(out.data() + used);
        size_t outLeft = static_cast<size_t>(out.size() - used) * 2;
        size_t rc = iconv(page.decoder, &in, &inLeft, &outPtr, &outLeft);
        used = reinterpret_cast<QChar*>(outPtr) - out.constData();
        if (rc != kIconvFailed)
            break;
        bool full = errno == E2BIG;
        if (full || used == out.size())
            out.resize(out.size() * 2);
        if (full)
            continue;
        // An undecodable byte (or an unmapped pair of a double-byte page): one replacement character.
        size_t skip = 1;
        if (rule && inLeft >= 2 && rule->isLead(static_cast<unsigned char>(in[0])) &&
            rule->isTrail(static_cast<unsigned char>(in[1])))
            skip = 2;
        in += skip;
        inLeft -= skip;
        out[used++] = QChar(QChar::ReplacementCharacter);
    }
    // A page that holds back a character to compose it with the next (1258) gives it up at the end.
    for (;;) {
        auto* outPtr = reinterpret_cast<char*>(out.data() + used);
        size_t outLeft = static_cast<size_t>(out.size() - used) * 2;
        size_t rc = iconv(page.decoder, nullptr, nullptr, &outPtr, &outLeft);
        used = reinterpret_cast<QChar*>(outPtr) - out.constData();
        if (rc != kIconvFailed || errno != E2BIG)
            break;
        out.resize(out.size() * 2);
    }
    out.truncate(used);
    if (out.capacity() > 2 * used + 64)
        out.squeeze();
    return out;
}

class ConverterCache
{
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;

    ~ConverterCache()
    {
        for (OpenPage& page : m_pages) {
            if (page.encoder != kNoConverter)
                iconv_close(page.encoder);
            if (page.decoder != kNoConverter)
                iconv_close(page.decoder);
        }
    }

    // The page with both converters open and in their initial state; nullptr when iconv cannot
    // open them.
    OpenPage* Get(const CodePageEntry* entry)
    {
        OpenPage* page = Find(entry);
        if (!page) {
            m_pages.push_back(OpenPage{entry});
            page = &m_pages.back();
            page->encoder = iconv_open(entry->iconvName, "UTF-16LE");
            page->decoder = iconv_open("UTF-16LE", entry->iconvName);
        }
        if (page->encoder == kNoConverter || page->decoder == kNoConverter)
            return nullptr;
        iconv(page->encoder, nullptr, nullptr, nullptr, nullptr);
        iconv(page->decoder, nullptr, nullptr, nullptr, nullptr);
        return page;
    }

private:
    OpenPage* Find(const CodePageEntry* entry)
    {
        for (OpenPage& page : m_pages)
            if (page.entry == entry)
                return &page;
        return nullptr;
    }

    std::vector<OpenPage> m_pages;
};

OpenPage* OpenConverters(const CodePageEntry* entry)
{
    thread_local ConverterCache cache;
    return cache.Get(entry);
}

} // namespace

const char* IconvNameForCodePage(unsigned codePage)
{
    const CodePageEntry* entry = FindEntry(codePage);
    return entry ? entry->iconvName : nullptr;
}

QByteArray EncodeWithCodePage(unsigned codePage, QStringView text, bool* usedDefaultChar)
{
    const CodePageEntry* entry = FindEntry(codePage);
    if (!entry)
        return QByteArray();
    if (IsUtf8Page(entry)) {
        // Qt's encoder writes "?" for a lone surrogate, as the iconv path does.
        if (usedDefaultChar)
            *usedDefaultChar = !text.isValidUtf16();
        QByteArray bytes = text.toUtf8();
        return bytes.isNull() ? QByteArray("") : bytes;
    }
    OpenPage* page = OpenConverters(entry);
    if (!page)
        return QByteArray();
    return EncodeThroughIconv(*page, text, usedDefaultChar);
}

QString DecodeWithCodePage(unsigned codePage, QByteArrayView bytes)
{
    const CodePageEntry* entry = FindEntry(codePage);
    if (!entry)
        return QString();
    if (IsUtf8Page(entry)) {
        // Qt's decoder gives one U+FFFD per undecodable byte, as the iconv path does.
        QString text = QString::fromUtf8(bytes);
        return text.isNull() ? QStringLiteral("") : text;
    }
    OpenPage* page = OpenConverters(entry);
    if (!page)
        return QString();
    return DecodeThroughIconv(*page, bytes);
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = p + bytes.size();
    while (p < end) {
        unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int more;
        unsigned min;
        unsigned value;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            min = 0x80;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            min = 0x800;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            min = 0x10000;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (p[i] & 0x3F);
        }
        p += more;
        if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

QString DecodeUserFileText(QByteArrayView bytes)
{
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(QByteArrayView(kBom, 3)))
        bytes = bytes.sliced(3);
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return DecodeWithCodePage(932, bytes);
}
