#pragma once

#include "core/format.h"

#include <QString>

#include <ctime>

// A time stamp pattern expanded at most once a second: while the pattern and the local time stay the
// same, a pattern that depends only on the time gives the text it gave before. A cache serves one format,
// whose set of letters stays the same. UI thread only.
class CTimeStampCache
{
public:
    // What format.Format(pattern, now) gives.
    const QString& Expand(CFormat& format, const QString& pattern, const std::tm& now);

private:
    QString m_pattern; // shared with the pattern it was made from: a changed pattern has another buffer
    bool m_onlyTime = false;
    bool m_valid = false;
    std::tm m_time{};
    QString m_text;
};
