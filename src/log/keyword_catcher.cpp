#include "log/keyword_catcher.h"

#include "core/settings/log_settings.h"
#include "view/control_codes.h"

#include <algorithm>
#include <optional>

namespace {

// What may follow a URL scheme in a URL.
const QString kUrlTail = QStringLiteral("[!#$%&'()*+,\\-./0-9:;=?@A-Z_a-z~]+");

struct Mark
{
    qsizetype position;
    bool opening;
};

} // namespace

CKeywordCatcher::CKeywordCatcher(const CKeywordSettings& settings, const QStringList& urlSchemes)
{
    if (settings.excludeUrl)
        for (const QString& scheme : urlSchemes)
            if (!scheme.isEmpty())
                m_urlPatterns.emplace_back(CRegex::Escape(scheme) + kUrlTail, true);
    const bool useRegExp = settings.useRegExp != 0;
    const bool caseInsensitive = settings.checkCase == 0;
    AddKeys(settings.invalidKeys, useRegExp, caseInsensitive, true, m_exclusions);
    AddKeys(settings.validKeys, useRegExp, caseInsensitive, false, m_keywords);
}

void CKeywordCatcher::AddKeys(const QStringList& keys, bool useRegExp, bool caseInsensitive, bool exclusion,
                              std::vector<CRegex>& into)
{
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        CRegex regex = useRegExp ? CRegex(key, caseInsensitive) : CRegex::Literal(key, caseInsensitive);
        if (key.isEmpty() || !regex.IsValid() || regex.MatchesEmpty()) {
            m_skipped.push_back({exclusion, i, regex.ErrorText()});
            continue;
        }
        into.push_back(std::move(regex));
    }
}

std::vector<CTextSpan> CKeywordCatcher::UrlSpans(const QString& text) const
{
    std::vector<CTextSpan> spans;
    for (const CRegex& pattern : m_urlPatterns) {
        const std::vector<CTextSpan> found = pattern.FindAll(text);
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
    if (m_keywords.empty())
        return false;
    // The URLs are looked for only once some key has matched.
    std::optional<std::vector<CTextSpan>> urls;
    auto counts = [&](const CTextSpan& match) {
        if (match.Length() == 0)
            return false;
        if (!urls)
            urls = UrlSpans(text);
        return !Overlaps(match, *urls);
    };

    for (const CRegex& exclusion : m_exclusions)
        for (const CTextSpan& match : exclusion.FindAll(text))
            if (counts(match))
                return false;

    std::vector<Mark> marks;
    for (const CRegex& keyword : m_keywords)
        for (const CTextSpan& match : keyword.FindAll(text))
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
    const QString open = StyleSwitchText(kKeywordStyle);
    const QString close = StyleSwitchText(-1);
    for (const Mark& mark : marks)
        text.insert(mark.position, mark.opening ? open : close);
    return true;
}

bool CatchKeywords(QString& text)
{
    struct Compiled
    {
        CKeywordSettings settings;
        QStringList schemes;
        CKeywordCatcher catcher;
    };
    static std::optional<Compiled> compiled;
    // The lists are shared with the settings until they change, so comparing them costs next to nothing.
    if (!compiled || compiled->settings != g_keywordSettings || compiled->schemes != g_logViewSettings.schemes)
        compiled.emplace(Compiled{g_keywordSettings, g_logViewSettings.schemes,
                                  CKeywordCatcher(g_keywordSettings, g_logViewSettings.schemes)});
    return compiled->catcher.Catch(text);
}
