#pragma once

#include "macro/editors/editable_rows.h"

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

    const std::vector<Row>& Rows() const { return m_rows.Rows(); }
    int Selected() const { return m_rows.Selected(); }
    // -1 (or any row that does not exist) selects none.
    void Select(int row);
    void SetAway(int row, bool away);

    // The row with the text, compared without regard to case; -1 when none.
    int Find(const QString& nick) const;

    bool CanAdd(const QString& nick) const { return !nick.isEmpty() && Find(nick) < 0; }
    bool CanDelete() const { return m_rows.HasSelection(); }
    bool CanMoveUp() const { return m_rows.CanMoveUp(); }
    bool CanMoveDown() const { return m_rows.CanMoveDown(); }

    // Appends the row and selects it.
    void Add(const QString& nick, bool away);
    // Removes the selected row; none is selected afterwards.
    void DeleteSelected() { m_rows.DeleteSelected(); }
    // Moves the selected row by one, keeping it selected.
    void MoveSelectedUp() { m_rows.MoveUp(); }
    void MoveSelectedDown() { m_rows.MoveDown(); }

    // The saved form, in row order, "+" in front of the rows with the away check.
    QStringList SavedList() const;

private:
    CEditableRows<Row> m_rows;
};
