#include "macro/trigger/pattern_cache.h"

std::shared_ptr<const CRegex> CPatternCache::Get(const QString& pattern, bool caseInsensitive)
{
    auto& patterns = m_patterns[caseInsensitive ? 1 : 0];
    const auto found = patterns.constFind(pattern);
    if (found != patterns.cend())
        return *found;
    if (Size() >= kMaxPatterns) {
        m_patterns[0].clear();
        m_patterns[1].clear();
    }
    auto regex = std::make_shared<const CRegex>(pattern, caseInsensitive);
    m_patterns[caseInsensitive ? 1 : 0].insert(pattern, regex);
    return regex;
}
