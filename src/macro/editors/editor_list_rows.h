#pragma once

#include "macro/editors/editor_widgets.h"
#include "macro/editors/row_buttons.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include <functional>

// The list of an editor's window tied to the rows behind it: editable rows or the macro chooser, each
// with Select and Selected.

// The list's selection becomes the rows' selection; a double click runs edit.
template <typename Rows>
void FollowListSelection(QTreeWidget& list, Rows& rows, QObject& context, std::function<void()> edit)
{
    QObject::connect(&list, &QTreeWidget::itemSelectionChanged, &context,
                     [&list, &rows] { rows.Select(SelectedListRow(list)); });
    QObject::connect(&list, &QTreeWidget::itemDoubleClicked, &context, [edit = std::move(edit)] { edit(); });
}

// Selects the row in the rows, and in the list what the rows then select.
template <typename Rows> void SelectEditorRow(QTreeWidget& list, Rows& rows, int row)
{
    rows.Select(row);
    SelectListRow(list, rows.Selected());
}

// Fills the list afresh with its signals blocked, then selects the rows' selected row in it.
template <typename Rows, typename Fill> void RefillEditorList(QTreeWidget& list, const Rows& rows, Fill fill)
{
    const QSignalBlocker blocker(&list);
    list.clear();
    fill();
    SelectListRow(list, rows.Selected());
}

// The keys of a list of editable rows (see CEditorListKeys), each running its button's id while the
// button is enabled.
template <typename Row>
void AttachRowKeys(QTreeWidget& list, const CEditableRows<Row>& rows, const CRowButtonIds& ids,
                   const std::function<void(int)>& command)
{
    const auto key = [&rows, &ids, command](int id) {
        return CEditorListKeys::Command{[&rows, ids, id] { return RowButtonEnabled(rows, ids, id); },
                                        [command, id] { command(id); }};
    };
    new CEditorListKeys(list, key(ids.edit), key(ids.remove), key(ids.up), key(ids.down));
}
