#include "platform/code_page.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>
#include <map>
#include <utility>

#include <QChar>

namespace {

struct CodePageName
{
    unsigned codePage;
    const char* iconvName;
};

constexpr CodePageName kCodePages[] = {
    {0, "UTF-8"},           {437, "CP437"},         {737, "CP737"},         {775, "CP775"},
    {850, "CP850"},         {852, "CP852"},         {855, "CP855"},         {857, "CP857"},
    {860, "CP860"},         {861, "CP861"},         {862, "CP862"},         {863, "CP863"},
    {864, "CP864"},         {865, "CP865"},         {866, "CP866"},         {869, "CP869"},
    {874, "CP874"},         {932, "CP932"},         {936, "CP936"},         {949, "CP949"},
    {950, "CP950"},         {1200, "UTF-16LE"},     {1201, "UTF-16BE"},     {1250, "CP1250"},
    {1251, "CP1251"},       {1252, "CP1252"},       {1253, "CP1253"},       {1254, "CP1254"},
    {1255, "CP1255"},       {1256, "CP1256"},       {1257, "CP1257"},       {1258, "CP1258"},
    {1361, "JOHAB"},        {10000, "MACINTOSH"},   {10007, "MAC-CYRILLIC"}, {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},    {20127, "ASCII"},       {20866, "KOI8-R"},      {20932, "EUC-JP"},
    {20936, "GB2312"},      {21866, "KOI8-U"},      {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},  {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {50225, "ISO-2022-KR"}, {51932, "EUC-JP-MS"},   {51936, "GB2312"},
    {51949, "EUC-KR"},      {54936, "GB18030"},     {65000, "UTF-7"},       {65001, "UTF-8"},
};

// One open converter per code page and direction, per thread (iconv_t keeps state and is not shared).
class ConverterCache
{
public:
    ~ConverterCache()
    {
        for (auto& [key, cd] : m_open)
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv_close(cd);
    }

    iconv_t Get(unsigned codePage, bool toCodePage)
    {
        auto key = std::make_pair(codePage, toCodePage);
        auto it = m_open.find(key);
        if (it == m_open.end()) {
            const char* name = IconvNameForCodePage(codePage);
            iconv_t cd = reinterpret_cast<iconv_t>(-1);
            if (name)
                cd = toCodePage ? iconv_open(name, "UTF-16LE") : iconv_open("UTF-16LE", name);
            it = m_open.emplace(key, cd).first;
        }
        if (it->second != reinterpret_cast<iconv_t>(-1))
            iconv(it->second, nullptr, nullptr, nullptr, nullptr); // back to the initial shift state
        return it->second;
    }

private:
    std::map<std::pair<unsigned, bool>, iconv_t> m_open;
};

iconv_t Converter(unsigned codePage, bool toCodePage)
{
    thread_local ConverterCache cache;
    return cache.Get(codePage, toCodePage);
}

} // namespace

const char* IconvNameForCodePage(unsigned codePage)
{
    for (const CodePageName& entry : kCodePages)
        if (entry.codePage == codePage)
            return entry.iconvName;
    return nullptr;
}

QByteArray EncodeWithCodePage(unsigned codePage, QStringView text)
{
    iconv_t cd = Converter(codePage, true);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();

    QByteArray out;
    out.reserve(text.size() * 2 + 16);
    char buffer[1024];
    auto* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.utf16()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    while (true) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = inLeft ? iconv(cd, &in, &inLeft, &outPtr, &outLeft) : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                // Flush the final shift sequence, then stop.
                outPtr = buffer;
                outLeft = sizeof buffer;
                iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
                out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
                break;
            }
            continue;
        }
        if (errno == E2BIG)
            continue;
        // A character the page cannot hold (or a lone surrogate): one "?" for the whole character.
        size_t skip = 2;
        if (inLeft >= 4) {
            char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
            char16_t next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) | (static_cast<unsigned char>(in[3]) << 8));
            if (QChar::isHighSurrogate(unit) && QChar::isLowSurrogate(next))
                skip = 4;
        }
        if (skip > inLeft)
            skip = inLeft;
        in += skip;
        inLeft -= skip;
        QByteArray question = EncodeWithCodePage(codePage == 0 ? 65001 : codePage, u"?");
        out.append(question.isEmpty() ? QByteArray("?") : question);
    }
    return out;
}

QString DecodeWithCodePage(unsigned codePage, const QByteArray& bytes)
{
    iconv_t cd = Converter(codePage, false);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString();

    QString out;
    out.reserve(bytes.size());
    char16_t buffer[512];
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(QStringView(buffer, (reinterpret_cast<char16_t*>(outPtr) - buffer)));
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // An invalid or cut-off sequence: one replacement character for its first byte.
        out.append(QChar(QChar::ReplacementCharacter));
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (out.isNull())
        out = QLatin1String("");
    return out;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return !decoder.hasError();
}
