#include "log/keyword_catcher.h"

#include "core/util/ascii_text.h"
#include "view/control_codes.h"
#include "view/log_view_theme.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What may follow a URL scheme in a URL.
const QString kUrlTail = QStringLiteral("[!#$%&'()*+,\\-./0-9:;=?@A-Z_a-z~]+");

struct Mark
{
    qsizetype position;
    bool opening;
};

// The text as it stands; empty when it holds a character beyond ASCII.
std::u16string AsciiText(QStringView text)
{
    if (!IsAscii(text))
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

// The same in small letters.
std::u16string SmallAscii(QStringView text)
{
    std::u16string small = AsciiText(text);
    std::transform(small.begin(), small.end(), small.begin(), AsciiLower<char16_t>);
    return small;
}

} // namespace

// The text being caught, as the plain ASCII keys and schemes search it: whether it is ASCII only, and
// then the text in small letters too.
class CKeywordCatcher::CSubject
{
public:
    explicit CSubject(const QString& text)
        : m_ascii(::IsAscii(text)), m_text(reinterpret_cast<const char16_t*>(text.constData()), text.size())
    {
        if (!m_ascii)
            return;
        m_small.resize(text.size());
        std::transform(m_text.begin(), m_text.end(), m_small.begin(), AsciiLower<char16_t>);
    }

    bool IsAscii() const { return m_ascii; }
    std::u16string_view Text(bool caseInsensitive) const
    {
        return caseInsensitive ? std::u16string_view(m_small.data(), m_small.size()) : m_text;
    }

private:
    bool m_ascii;
    std::u16string_view m_text;
    QVarLengthArray<char16_t, 256> m_small;
};

CKeywordCatcher::CKeywordCatcher(const CKeywordSettings& settings, const QStringList& urlSchemes)
{
    if (settings.excludeUrl)
        for (const QString& scheme : urlSchemes)
            if (!scheme.isEmpty())
                m_urlPatterns.push_back({CRegex(CRegex::Escape(scheme) + kUrlTail, true), SmallAscii(scheme)});
    const bool useRegExp = settings.useRegExp != 0;
    m_caseInsensitive = settings.checkCase == 0;
    AddKeys(settings.invalidKeys, useRegExp, m_caseInsensitive, true, m_exclusions);
    AddKeys(settings.validKeys, useRegExp, m_caseInsensitive, false, m_keywords);
    BuildAnyKeyword(settings.validKeys, useRegExp);
}

void CKeywordCatcher::BuildAnyKeyword(const QStringList& keys, bool useRegExp)
{
    // A back reference counts groups from the start of the whole pattern, and a quoted stretch runs to
    // the pattern's end: keys with either cannot share one.
    static const QRegularExpression unshareable(QStringLiteral(R"(\\[1-9kQ])"));
    QString alternatives;
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (key.isEmpty() || std::any_of(m_skipped.begin(), m_skipped.end(), [i](const SkippedKey& skipped) {
                return !skipped.exclusion && skipped.index == i;
            }))
            continue;
        if (useRegExp && key.contains(unshareable))
            return;
        if (!alternatives.isEmpty())
            alternatives += u'|';
        alternatives += QStringLiteral("(?:") + (useRegExp ? key : CRegex::Escape(key)) + u')';
    }
    m_anyKeyword = CRegex(alternatives, m_caseInsensitive);

    m_asciiLiterals = !m_keywords.empty() && std::all_of(m_keywords.begin(), m_keywords.end(),
                                                         [](const Key& key) { return !key.literal.empty(); });
    for (const Key& key : m_keywords)
        if (!key.literal.empty()) {
            const char16_t first = key.literal.front();
            m_literalStarts[first] = true;
            if (m_caseInsensitive)
                m_literalStarts[AsciiUpper(first)] = true;
        }
}

bool CKeywordCatcher::HoldsAsciiLiteral(const QString& text) const
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const auto size = static_cast<std::size_t>(text.size());
    for (std::size_t at = 0; at < size; ++at) {
        if (!m_literalStarts[units[at]])
            continue;
        for (const Key& key : m_keywords) {
            const std::u16string& literal = key.literal;
            if (literal.size() > size - at)
                continue;
            const bool found = m_caseInsensitive ? std::equal(literal.begin(), literal.end(), units + at,
                                                              [](char16_t k, char16_t t) { return k == AsciiLower(t); })
                                                 : std::equal(literal.begin(), literal.end(), units + at);
            if (found)
                return true;
        }
    }
    return false;
}

bool CKeywordCatcher::MayHoldKeyword(const QString& text) const
{
    if (m_asciiLiterals && IsAscii(text))
        return HoldsAsciiLiteral(text);
    return !m_anyKeyword.IsValid() || m_anyKeyword.Contains(text);
}

void CKeywordCatcher::AddKeys(const QStringList& keys, bool useRegExp, bool caseInsensitive, bool exclusion,
                              std::vector<Key>& into)
{
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        CRegex regex = useRegExp ? CRegex(key, caseInsensitive) : CRegex::Literal(key, caseInsensitive);
        if (key.isEmpty() || !regex.IsValid() || regex.MatchesEmpty()) {
            m_skipped.push_back({exclusion, i, regex.ErrorText()});
            continue;
        }
        Key compiled{std::move(regex), {}};
        if (!useRegExp)
            compiled.literal = caseInsensitive ? SmallAscii(key) : AsciiText(key);
        into.push_back(std::move(compiled));
    }
}

std::vector<CTextSpan> CKeywordCatcher::FindAll(const Key& key, const QString& text, const CSubject& subject,
                                                bool caseInsensitive)
{
    if (key.literal.empty() || !subject.IsAscii())
        return key.regex.FindAll(text);
    // A search goes on after the end of the last match, as the pattern's global search does.
    std::vector<CTextSpan> spans;
    const std::u16string_view haystack = subject.Text(caseInsensitive);
    const auto length = static_cast<qsizetype>(key.literal.size());
    for (std::size_t at = haystack.find(key.literal); at != std::u16string_view::npos;
         at = haystack.find(key.literal, at + key.literal.size())) {
        const auto start = static_cast<qsizetype>(at);
        spans.push_back({start, start + length});
    }
    return spans;
}

std::vector<CTextSpan> CKeywordCatcher::UrlSpans(const QString& text, const CSubject& subject) const
{
    std::vector<CTextSpan> spans;
    for (const UrlPattern& pattern : m_urlPatterns) {
        // A URL starts with its scheme, in any letter case.
        if (!pattern.scheme.empty() && subject.IsAscii() &&
            subject.Text(true).find(pattern.scheme) == std::u16string_view::npos)
            continue;
        const std::vector<CTextSpan> found = pattern.regex.FindAll(text);
        spans.insert(spans.end(), found.begin(), found.end());
    }
    return spans;
}

bool CKeywordCatcher::Overlaps(const CTextSpan& match, const std::vector<CTextSpan>& spans)
{
    // A match that starts or ends inside a URL, or holds one, is part of it.
    for (const CTextSpan& span : spans)
        if (match.start < span.end && span.start < match.end)
            return true;
    return false;
}

bool CKeywordCatcher::Catch(QString& text) const
{
    if (m_keywords.empty() || !MayHoldKeyword(text))
        return false;
    const CSubject subject(text);
    // The URLs are looked for only once some key has matched.
    std::optional<std::vector<CTextSpan>> urls;
    auto counts = [&](const CTextSpan& match) {
        if (match.Length() == 0)
            return false;
        if (!urls)
            urls = UrlSpans(text, subject);
        return !Overlaps(match, *urls);
    };

    for (const Key& exclusion : m_exclusions)
        for (const CTextSpan& match : FindAll(exclusion, text, subject, m_caseInsensitive))
            if (counts(match))
                return false;

    std::vector<Mark> marks;
    for (const Key& keyword : m_keywords)
        for (const CTextSpan& match : FindAll(keyword, text, subject, m_caseInsensitive))
            if (counts(match)) {
                marks.push_back({match.start, true});
                marks.push_back({match.end, false});
            }
    if (marks.empty())
        return false;

    // Highest position first, so the positions below stay valid. Where marks meet, the opening one is
    // inserted first and so ends up after the closing one.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
        if (a.position != b.position)
            return a.position > b.position;
        return a.opening && !b.opening;
    });
    const QString open = StyleSwitchText(StyleKeyword);
    const QString close = StyleSwitchText(-1);
    for (const Mark& mark : marks)
        text.insert(mark.position, mark.opening ? open : close);
    return true;
}
