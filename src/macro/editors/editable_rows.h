#pragma once

#include <functional>
#include <utility>
#include <vector>

// The rows of an editor's list, each its own copy of an entry or rule, with the list's selection and
// the editing that the popup-menu editor and the macro editor share. The selection is a row position,
// -1 for none.
template <typename Row> class CEditableRows
{
public:
    explicit CEditableRows(std::vector<Row> rows = {}) : m_rows(std::move(rows)) {}

    const std::vector<Row>& Rows() const { return m_rows; }
    int Count() const { return int(m_rows.size()); }
    const Row& At(int row) const { return m_rows[size_t(row)]; }
    Row& At(int row) { return m_rows[size_t(row)]; }

    int Selected() const { return m_selected; }
    // A position outside the rows selects none.
    void Select(int row) { m_selected = row >= 0 && row < Count() ? row : -1; }
    bool HasSelection() const { return m_selected >= 0; }
    Row* SelectedRow() { return HasSelection() ? &m_rows[size_t(m_selected)] : nullptr; }

    // Edit, Copy, Delete and Level need a selected row; Up one that is not the first, Down one that is
    // not the last.
    bool CanEdit() const { return HasSelection(); }
    bool CanMoveUp() const { return m_selected > 0; }
    bool CanMoveDown() const { return HasSelection() && m_selected + 1 < Count(); }

    // Inserts the row after the selected one, or at the end when none is selected, and selects it.
    int Insert(Row row)
    {
        const int at = HasSelection() ? m_selected + 1 : Count();
        m_rows.insert(m_rows.begin() + at, std::move(row));
        m_selected = at;
        return at;
    }
    // A copy of the selected row after it, selected; false when none is selected.
    bool CopySelected()
    {
        if (!HasSelection())
            return false;
        Row copy = m_rows[size_t(m_selected)];
        Insert(std::move(copy));
        return true;
    }
    // Removes the selected row without asking; nothing is selected then.
    bool DeleteSelected()
    {
        if (!HasSelection())
            return false;
        m_rows.erase(m_rows.begin() + m_selected);
        m_selected = -1;
        return true;
    }
    // The selected row moves by one and stays selected.
    bool MoveUp() { return CanMoveUp() && Swap(m_selected - 1); }
    bool MoveDown() { return CanMoveDown() && Swap(m_selected + 1); }

private:
    bool Swap(int to)
    {
        std::swap(m_rows[size_t(m_selected)], m_rows[size_t(to)]);
        m_selected = to;
        return true;
    }

    std::vector<Row> m_rows;
    int m_selected = -1;
};

// The list commands that the popup-menu editor and the macro editor share.
enum class RowCommand
{
    New,
    Edit,
    Copy,
    Delete,
    Up,
    Down,
};

// Runs one command on the rows; New and Edit go through the modal editor, which gives true on OK, and
// change the rows only then. True when the rows changed.
template <typename Row>
bool RunRowCommand(CEditableRows<Row>& rows, RowCommand command, const std::function<bool(Row&)>& edit)
{
    switch (command) {
    case RowCommand::New: {
        Row row;
        if (!edit || !edit(row))
            return false;
        rows.Insert(std::move(row));
        return true;
    }
    case RowCommand::Edit: {
        Row* selected = rows.SelectedRow();
        if (selected == nullptr || !edit)
            return false;
        Row edited = *selected;
        if (!edit(edited))
            return false;
        *selected = std::move(edited);
        return true;
    }
    case RowCommand::Copy:
        return rows.CopySelected();
    case RowCommand::Delete:
        return rows.DeleteSelected();
    case RowCommand::Up:
        return rows.MoveUp();
    case RowCommand::Down:
        return rows.MoveDown();
    }
    return false;
}
