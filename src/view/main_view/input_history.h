#pragma once

#include <QString>
#include <QStringList>

// The texts sent from an input bar, oldest first, with the position that Up and Down walk. It starts
// with one empty entry and keeps at most kMaxEntries after an input. Walking stores the edit's text
// into the entry it leaves, so an edited entry keeps its edits.
class CInputHistory
{
public:
    static constexpr int kMaxEntries = 30;

    // Appends a text that was sent (as typed) and goes back to position 0.
    void Append(const QString& text);
    // Stores the edit's text at the position, moves one entry back (from 0 to the newest) or forward
    // (from the newest to 0) and returns the entry now at the position.
    const QString& Up(const QString& editText);
    const QString& Down(const QString& editText);

    const QStringList& Entries() const { return m_entries; }
    int Position() const { return m_position; }

private:
    QStringList m_entries{QString()};
    int m_position = 0;
};
