#pragma once

#include "macro/editors/editable_rows.h"

#include <functional>
#include <optional>
#include <utility>

// The control ids of the list buttons of an editor of rows.
struct CRowButtonIds
{
    int newRow;
    int edit;
    int copy;
    int remove;
    int up;
    int down;
};

// The list command of a button; none for an id that is not one of the buttons.
constexpr std::optional<RowCommand> RowCommandOfButton(const CRowButtonIds& ids, int id)
{
    const std::pair<int, RowCommand> buttons[] = {
        {ids.newRow, RowCommand::New},    {ids.edit, RowCommand::Edit}, {ids.copy, RowCommand::Copy},
        {ids.remove, RowCommand::Delete}, {ids.up, RowCommand::Up},     {ids.down, RowCommand::Down},
    };
    for (const auto& [button, command] : buttons) {
        if (id == button)
            return command;
    }
    return std::nullopt;
}

// Up and Down are enabled while the selected row can move that way; every other button that the
// editor updates (Edit, Copy, Delete, Level) while a row is selected.
template <typename Row> bool RowButtonEnabled(const CEditableRows<Row>& rows, const CRowButtonIds& ids, int id)
{
    if (id == ids.up)
        return rows.CanMoveUp();
    if (id == ids.down)
        return rows.CanMoveDown();
    return rows.CanEdit();
}

// Runs the list command of a button on the rows (New and Edit through the modal editor). True when the
// rows changed; false for an id that is not one of the buttons.
template <typename Row>
bool RunRowButton(CEditableRows<Row>& rows, const CRowButtonIds& ids, int id, const std::function<bool(Row&)>& edit)
{
    const std::optional<RowCommand> command = RowCommandOfButton(ids, id);
    return command && RunRowCommand<Row>(rows, *command, edit);
}
