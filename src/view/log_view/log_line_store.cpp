#include "view/log_view/log_line_store.h"

#include <algorithm>

int CLogLineStore::Append(const QString& line)
{
    m_lines.push_back(line);
    return Excess();
}

int CLogLineStore::SetLimit(int limit)
{
    m_limit = std::max(limit, 1);
    return Excess();
}

void CLogLineStore::Erase(int first, int count)
{
    first = std::clamp(first, 0, Count());
    count = std::clamp(count, 0, Count() - first);
    if (first == 0)
        for (int i = 0; i < count; ++i)
            m_lines.pop_front();
    else
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + count);
}

void CLogLineStore::Assign(const QStringList& lines)
{
    m_lines.clear();
    const qsizetype first = std::max<qsizetype>(0, lines.size() - m_limit);
    for (qsizetype i = first; i < lines.size(); ++i)
        m_lines.push_back(lines[i]);
}

QStringList CLogLineStore::ToList() const
{
    QStringList list;
    list.reserve(qsizetype(m_lines.size()));
    for (const QString& line : m_lines)
        list.append(line);
    return list;
}
