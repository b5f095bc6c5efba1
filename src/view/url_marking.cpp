#include "view/url_marking.h"

#include "view/control_codes.h"

namespace {

constexpr std::array<bool, 128> MakeUrlCharacterTable()
{
    std::array<bool, 128> table{};
    for (int c = 0; c < 32; ++c)
        table[c] = IsControlCode(char16_t(c));
    table['!'] = true;
    for (int c = '#'; c <= ';'; ++c)
        table[c] = true;
    table['='] = true;
    for (int c = '?'; c <= 'Z'; ++c)
        table[c] = true;
    table['_'] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = true;
    table['~'] = true;
    return table;
}

constexpr std::array<bool, 128> kUrlCharacters = MakeUrlCharacterTable();

} // namespace

QStringList DefaultViewUrlSchemes()
{
    return {QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("ttp://"),  QStringLiteral("ftp://"),
            QStringLiteral("mailto:"), QStringLiteral("mms://"),   QStringLiteral("mmst://"), QStringLiteral("mmsu://"),
            QStringLiteral("rtsp://"), QStringLiteral("nntp://")};
}

bool IsUrlCharacter(char16_t c)
{
    return c < 128 && kUrlCharacters[c];
}

CUrlSchemes::CUrlSchemes(const QStringList& schemes) : m_schemes(schemes)
{
    for (int i = 0; i < m_schemes.size(); ++i) {
        if (m_schemes[i].isEmpty())
            continue;
        const char16_t first = m_schemes[i].front().unicode();
        if (first < 128) {
            m_byFirstCharacter[first].push_back(i);
            m_startsScheme[first] = true;
        } else
            m_otherFirstCharacter.push_back(i);
    }
}

qsizetype CUrlSchemes::FindScheme(QStringView line, qsizetype from, qsizetype& length) const
{
    const QChar* data = line.data();
    for (qsizetype i = from; i < line.size(); ++i) {
        const char16_t c = data[i].unicode();
        if (c < 128 && !m_startsScheme[c])
            continue;
        const std::vector<int>& candidates = c < 128 ? m_byFirstCharacter[c] : m_otherFirstCharacter;
        for (int scheme : candidates) {
            if (line.sliced(i).startsWith(m_schemes[scheme], Qt::CaseSensitive)) {
                length = m_schemes[scheme].size();
                return i;
            }
        }
    }
    return -1;
}

int CUrlSchemes::MarkUrls(QString& line) const
{
    const QStringView source(line);
    qsizetype schemeLength = 0;
    qsizetype start = FindScheme(source, 0, schemeLength);
    if (start < 0)
        return 0;

    QString marked;
    marked.reserve(line.size() + 8);
    qsizetype position = 0;
    int count = 0;
    while (start >= 0) {
        qsizetype end = start + schemeLength;
        while (end < source.size() && IsUrlCharacter(source[end].unicode()))
            ++end;
        marked.append(source.sliced(position, start - position));
        marked.append(QChar(ControlCode::Link));
        marked.append(source.sliced(start, end - start));
        marked.append(QChar(ControlCode::Link));
        position = end;
        ++count;
        start = FindScheme(source, position, schemeLength);
    }
    marked.append(source.sliced(position));
    line = marked;
    return count;
}

int MarkUrls(QString& line, const QStringList& schemes)
{
    return CUrlSchemes(schemes).MarkUrls(line);
}
