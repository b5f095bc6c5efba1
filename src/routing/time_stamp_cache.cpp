#include "routing/time_stamp_cache.h"

namespace {

bool SameTime(const std::tm& a, const std::tm& b)
{
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour && a.tm_mday == b.tm_mday &&
           a.tm_mon == b.tm_mon && a.tm_year == b.tm_year && a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday;
}

} // namespace

const QString& CTimeStampCache::Expand(CFormat& format, const QString& pattern, const std::tm& now)
{
    if (m_pattern.isNull() || m_pattern.constData() != pattern.constData() || m_pattern.size() != pattern.size()) {
        m_pattern = pattern;
        m_onlyTime = format.DependsOnlyOnTime(pattern);
        m_valid = false;
    }
    if (!m_onlyTime || !m_valid || !SameTime(m_time, now)) {
        m_text = format.Format(pattern, now);
        m_time = now;
        m_valid = true;
    }
    return m_text;
}
