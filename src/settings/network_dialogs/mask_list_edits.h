#pragma once

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

// The rows of a channel's mask list as the server reported them, with the user's local additions and
// removals that OK turns into MODE lines.
class CMaskListEdits
{
public:
    // What an add or an overwrite met: a mask without "!" and "@", or a row it overlaps.
    struct CRefusal
    {
        unsigned stringId = 0; // 0: accepted
        QString row;           // the overlapping row
    };

    const QStringList& Rows() const { return m_rows; }
    const std::set<QString>& Added() const { return m_added; }
    const std::set<QString>& Removed() const { return m_removed; }
    bool HasRow(const QString& mask) const { return m_rows.contains(mask); }

    // From the server: a list entry or a "+" change, a "-" change. Either drops the mask's local edit.
    void OnMaskAdded(const QString& mask);
    void OnMaskRemoved(const QString& mask);
    // A new request: the rows go, the local edits stay.
    void ClearRows() { m_rows.clear(); }

    // Appends the mask. Refused (nothing changes) without "!" and "@", or when it and a row match each
    // other as wildcard patterns either way.
    CRefusal Add(const QString& mask);
    // Deletes the selected rows and puts the mask where the first of them was; the selected rows are
    // not checked for overlap. Returns the row of the new mask through row.
    CRefusal Overwrite(const QString& mask, std::vector<int> selectedRows, int& row);
    // Deletes the rows (any order).
    void Delete(std::vector<int> rows);

    // The MODE lines of the local edits: removals first, then additions, three masks a line, with the
    // sign before the first letter of each set and of each line.
    QStringList ModeLines(const QString& channel, QChar letter) const;

private:
    CRefusal Check(const QString& mask, const std::vector<int>& skipped) const;
    void Insert(int row, const QString& mask);

    QStringList m_rows;
    std::set<QString> m_added;
    std::set<QString> m_removed;
};

// The letter of a mask list: b, e, I, R for 0 to 3.
QChar MaskListLetter(int list);
