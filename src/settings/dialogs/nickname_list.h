#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The rows of the nickname dialog's list: the saved nicknames, each with its away check ("+" in front of
// a saved entry), the selected row and what the buttons may do.
class CNicknameList
{
public:
    struct Row
    {
        QString nick;
        bool away = false;
        bool operator==(const Row&) const = default;
    };

    // "+nick" is nick with the away check; a "+" alone is an empty row without it.
    explicit CNicknameList(const QStringList& saved);

    const std::vector<Row>& Rows() const { return m_rows; }
    int Selected() const { return m_selected; }
    // -1 (or any row that does not exist) selects none.
    void Select(int row);
    void SetAway(int row, bool away);

    // The row with the text, compared without regard to case; -1 when none.
    int Find(const QString& nick) const;

    bool CanAdd(const QString& nick) const { return !nick.isEmpty() && Find(nick) < 0; }
    bool CanDelete() const { return m_selected >= 0; }
    bool CanMoveUp() const { return m_selected > 0; }
    bool CanMoveDown() const { return m_selected >= 0 && m_selected + 1 < static_cast<int>(m_rows.size()); }

    // Appends the row and selects it.
    void Add(const QString& nick, bool away);
    // Removes the selected row; none is selected afterwards.
    void DeleteSelected();
    // Moves the selected row by one, keeping it selected.
    void MoveSelectedUp();
    void MoveSelectedDown();

    // The saved form, in row order, "+" in front of the rows with the away check.
    QStringList SavedList() const;

private:
    std::vector<Row> m_rows;
    int m_selected = -1;
};
