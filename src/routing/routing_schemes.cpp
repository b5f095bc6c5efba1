#include "routing/routing_schemes.h"

#include <algorithm>

namespace {

bool IsAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

} // namespace

CSchemeFinder::CSchemeFinder(const QStringList& schemes) : m_schemes(schemes)
{
    for (const QString& scheme : schemes) {
        if (scheme.isEmpty())
            continue;
        const auto anchor = std::find_if_not(scheme.begin(), scheme.end(), IsAsciiLetterOrDigit);
        if (anchor == scheme.end()) {
            m_unanchored.push_back(scheme);
            continue;
        }
        auto group = std::find_if(m_anchors.begin(), m_anchors.end(),
                                  [&](const Anchor& each) { return each.character == *anchor; });
        if (group == m_anchors.end())
            group = m_anchors.insert(m_anchors.end(), Anchor{*anchor, {}});
        group->schemes.push_back({scheme, anchor - scheme.begin()});
    }
}

bool CSchemeFinder::FoundIn(QStringView text) const
{
    for (const Anchor& anchor : m_anchors) {
        for (qsizetype at = text.indexOf(anchor.character); at >= 0; at = text.indexOf(anchor.character, at + 1)) {
            for (const AnchoredScheme& each : anchor.schemes) {
                const qsizetype start = at - each.anchorAt;
                if (start >= 0 && text.sliced(start).startsWith(each.scheme))
                    return true;
            }
        }
    }
    return std::any_of(m_unanchored.begin(), m_unanchored.end(),
                       [&](const QString& scheme) { return text.contains(scheme); });
}
