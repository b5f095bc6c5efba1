#include "view/log_view/log_layout_cache.h"

void CLayoutCache::Insert(const QString& line, CLineLayoutPtr layout)
{
    if (m_layouts.size() >= m_capacity)
        m_layouts.clear();
    m_layouts.insert(line, std::move(layout));
}

void CLayoutCache::Remove(const QString& line)
{
    if (!m_layouts.isEmpty())
        m_layouts.remove(line);
}
