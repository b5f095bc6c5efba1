#pragma once

#include "view/format_theme.h"

// The mark columns of the format page: row 0 has neither, rows 2 and 3 have no main-log column.
enum FormatMarkColumn : int
{
    kMainLogColumn = 1,
    kEventLogColumn = 2,
};
bool FormatRowHasColumn(int row, int column);

// A page's copy of the running records: the texts, and the marks where the row has their column.
CFormatTheme FormatPageCopy(const CFormatTheme& running);
// Toggles a mark; false (nothing changed) for a cell the row does not have.
bool ToggleFormatMark(CFormatTheme& copy, int row, int column);
// The copy into the running records: every stored row's marks and its text of at most 255 units.
void ApplyFormatPageCopy(const CFormatTheme& copy, CFormatTheme& running);
// The check value the editor starts with: 0 or 1, or 3 for a column the row does not have.
int FormatEditorCheckValue(const CFormatTheme& copy, int row, int column);
