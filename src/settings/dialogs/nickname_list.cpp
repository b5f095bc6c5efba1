#include "settings/dialogs/nickname_list.h"

#include <utility>

CNicknameList::CNicknameList(const QStringList& saved)
{
    for (const QString& entry : saved) {
        if (entry.startsWith(u'+'))
            m_rows.push_back({entry.mid(1), entry.size() > 1});
        else
            m_rows.push_back({entry, false});
    }
}

void CNicknameList::Select(int row)
{
    m_selected = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CNicknameList::SetAway(int row, bool away)
{
    if (row >= 0 && row < static_cast<int>(m_rows.size()))
        m_rows[static_cast<size_t>(row)].away = away;
}

int CNicknameList::Find(const QString& nick) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].nick.compare(nick, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void CNicknameList::Add(const QString& nick, bool away)
{
    m_rows.push_back({nick, away});
    m_selected = static_cast<int>(m_rows.size()) - 1;
}

void CNicknameList::DeleteSelected()
{
    if (!CanDelete())
        return;
    m_rows.erase(m_rows.begin() + m_selected);
    m_selected = -1;
}

void CNicknameList::MoveSelectedUp()
{
    if (!CanMoveUp())
        return;
    std::swap(m_rows[static_cast<size_t>(m_selected)], m_rows[static_cast<size_t>(m_selected - 1)]);
    --m_selected;
}

void CNicknameList::MoveSelectedDown()
{
    if (!CanMoveDown())
        return;
    std::swap(m_rows[static_cast<size_t>(m_selected)], m_rows[static_cast<size_t>(m_selected + 1)]);
    ++m_selected;
}

QStringList CNicknameList::SavedList() const
{
    QStringList saved;
    for (const Row& row : m_rows)
        saved << (row.away ? u'+' + row.nick : row.nick);
    return saved;
}
