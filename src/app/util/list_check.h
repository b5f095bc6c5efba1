#pragma once

class QAbstractItemModel;

// Checks or unchecks the check box of a list row (its first column).
void SetListItemCheck(QAbstractItemModel* model, int row, bool checked);
