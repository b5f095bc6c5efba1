#pragma once

#include "core/regex.h"

#include <QHash>
#include <QString>

#include <memory>

// Compiled regular expressions of the masks, by pattern and case mode, so that the rules do not compile
// their patterns again for every event. It holds a bounded number and starts afresh when full; a pattern
// handed out stays valid for as long as its holder keeps it.
class CPatternCache
{
public:
    static constexpr qsizetype kMaxPatterns = 512;

    std::shared_ptr<const CRegex> Get(const QString& pattern, bool caseInsensitive);
    qsizetype Size() const { return m_patterns[0].size() + m_patterns[1].size(); }

private:
    QHash<QString, std::shared_ptr<const CRegex>> m_patterns[2]; // case-sensitive, case-insensitive
};
