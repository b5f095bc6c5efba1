#include "app/util/list_check.h"

#include <QAbstractItemModel>

void SetListItemCheck(QAbstractItemModel* model, int row, bool checked)
{
    if (!model || row < 0 || row >= model->rowCount())
        return;
    model->setData(model->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}
