#include "view/main_view/input_history.h"

void CInputHistory::Append(const QString& text)
{
    m_position = 0;
    m_entries.append(text);
    if (m_entries.size() > kMaxEntries)
        m_entries.removeFirst();
}

const QString& CInputHistory::Up(const QString& editText)
{
    m_entries[m_position] = editText;
    m_position = m_position == 0 ? int(m_entries.size()) - 1 : m_position - 1;
    return m_entries[m_position];
}

const QString& CInputHistory::Down(const QString& editText)
{
    m_entries[m_position] = editText;
    m_position = m_position + 1 >= m_entries.size() ? 0 : m_position + 1;
    return m_entries[m_position];
}
