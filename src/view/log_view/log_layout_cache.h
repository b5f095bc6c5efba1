#pragma once

#include "view/log_view/log_layout.h"

#include <QHash>
#include <QString>

// The layouts of lines by their full text, so equal lines share one. Bounded: when full it starts
// afresh, which costs only the layouts of the rows shown next.
class CLayoutCache
{
public:
    static constexpr qsizetype kDefaultCapacity = 4096;

    explicit CLayoutCache(qsizetype capacity = kDefaultCapacity) : m_capacity(capacity) {}

    CLineLayoutPtr Find(const QString& line) const { return m_layouts.value(line); }
    void Insert(const QString& line, CLineLayoutPtr layout);
    void Remove(const QString& line);
    void Clear() { m_layouts.clear(); }
    qsizetype Size() const { return m_layouts.size(); }

private:
    QHash<QString, CLineLayoutPtr> m_layouts;
    qsizetype m_capacity;
};
