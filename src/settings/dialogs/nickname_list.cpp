#include "settings/dialogs/nickname_list.h"

#include <utility>

namespace {

std::vector<CNicknameList::Row> SavedRows(const QStringList& saved)
{
    std::vector<CNicknameList::Row> rows;
    for (const QString& entry : saved) {
        if (entry.startsWith(u'+'))
            rows.push_back({entry.mid(1), entry.size() > 1});
        else
            rows.push_back({entry, false});
    }
    return rows;
}

} // namespace

CNicknameList::CNicknameList(const QStringList& saved) : m_rows(SavedRows(saved)) {}

void CNicknameList::Select(int row)
{
    m_rows.Select(row);
}

void CNicknameList::SetAway(int row, bool away)
{
    if (row >= 0 && row < m_rows.Count())
        m_rows.At(row).away = away;
}

int CNicknameList::Find(const QString& nick) const
{
    for (int i = 0; i < m_rows.Count(); ++i)
        if (m_rows.At(i).nick.compare(nick, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void CNicknameList::Add(const QString& nick, bool away)
{
    // With no row selected the new row goes last.
    m_rows.Select(-1);
    m_rows.Insert({nick, away});
}

QStringList CNicknameList::SavedList() const
{
    QStringList saved;
    for (const Row& row : m_rows.Rows())
        saved << (row.away ? u'+' + row.nick : row.nick);
    return saved;
}
