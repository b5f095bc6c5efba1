#include "app/util/edit_list_keys.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMetaObject>

bool HandleFieldKey(const QKeyEvent& key, bool onLastLine, QListWidget* list)
{
    if (key.key() != Qt::Key_Down || !onLastLine || list->count() == 0)
        return false;
    list->setFocus();
    list->clearSelection();
    list->setCurrentRow(0);
    list->item(0)->setSelected(true);
    return true;
}

bool HandleListKey(const QKeyEvent& key, QListWidget* list, QWidget* field)
{
    if (key.key() == Qt::Key_Up && list->currentRow() == 0) {
        list->clearSelection();
        field->setFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        return true;
    }
    if (key.key() == Qt::Key_A && (key.modifiers() & Qt::ControlModifier)) {
        list->selectAll();
        return true;
    }
    return false;
}
