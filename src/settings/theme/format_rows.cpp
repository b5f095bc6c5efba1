#include "settings/theme/format_rows.h"

namespace {

int& MarkOf(CEventFormat& record, int column)
{
    return column == kMainLogColumn ? record.showMainLog : record.showEventLog;
}

} // namespace

bool FormatRowHasColumn(int row, int column)
{
    if (row <= 0 || row >= kStoredEventFormatCount)
        return false;
    if (column == kMainLogColumn)
        return row != RecordPlace1 && row != RecordPlace2;
    return column == kEventLogColumn;
}

CFormatTheme FormatPageCopy(const CFormatTheme& running)
{
    CFormatTheme copy = running;
    for (int row = 0; row < kEventFormatCount; ++row) {
        CEventFormat& record = copy.records[static_cast<size_t>(row)];
        for (int column : {kMainLogColumn, kEventLogColumn}) {
            int& mark = MarkOf(record, column);
            mark = FormatRowHasColumn(row, column) && mark != 0 ? 1 : 0;
        }
    }
    return copy;
}

bool ToggleFormatMark(CFormatTheme& copy, int row, int column)
{
    if (!FormatRowHasColumn(row, column))
        return false;
    int& mark = MarkOf(copy.records[static_cast<size_t>(row)], column);
    mark = mark != 0 ? 0 : 1;
    return true;
}

void ApplyFormatPageCopy(const CFormatTheme& copy, CFormatTheme& running)
{
    for (int row = 0; row < kStoredEventFormatCount; ++row) {
        const CEventFormat& from = copy.records[static_cast<size_t>(row)];
        CEventFormat& to = running.records[static_cast<size_t>(row)];
        to.showMainLog = FormatRowHasColumn(row, kMainLogColumn) && from.showMainLog != 0 ? 1 : 0;
        to.showEventLog = FormatRowHasColumn(row, kEventLogColumn) && from.showEventLog != 0 ? 1 : 0;
        to.format = from.format.left(kFormatTextUnits - 1);
    }
}

int FormatEditorCheckValue(const CFormatTheme& copy, int row, int column)
{
    if (!FormatRowHasColumn(row, column))
        return 3;
    const CEventFormat& record = copy.records[static_cast<size_t>(row)];
    return (column == kMainLogColumn ? record.showMainLog : record.showEventLog) != 0 ? 1 : 0;
}
