#pragma once

#include <QString>
#include <QStringList>

#include <deque>

// The lines of a log view, oldest first, at most a limit of them (at least 1). Lines are kept as given:
// a line shared with a log buffer is not copied.
class CLogLineStore
{
public:
    static constexpr int kDefaultLimit = 2000;

    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.empty(); }
    const QString& At(int index) const { return m_lines[size_t(index)]; }
    int Limit() const { return m_limit; }

    // Appends a line; returns how many of the oldest lines must go to keep the limit (not yet removed).
    int Append(const QString& line);
    // The number of oldest lines beyond the limit after setting it.
    int SetLimit(int limit);
    int Excess() const { return Count() > m_limit ? Count() - m_limit : 0; }

    // Removes lines [first, first + count), clamped into the store.
    void Erase(int first, int count);
    void Clear() { m_lines.clear(); }
    // The store becomes the last `limit` lines of the list.
    void Assign(const QStringList& lines);
    QStringList ToList() const;

private:
    std::deque<QString> m_lines;
    int m_limit = kDefaultLimit;
};
