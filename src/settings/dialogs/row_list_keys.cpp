#include "settings/dialogs/row_list_keys.h"

#include <QKeyEvent>

bool RunRowListKey(const QKeyEvent& key, const CRowListSteps& steps)
{
    const bool alt = key.modifiers() & Qt::AltModifier;
    const std::function<void()>* step = nullptr;
    if (key.key() == Qt::Key_Delete)
        step = &steps.remove;
    else if (alt && key.key() == Qt::Key_Up)
        step = &steps.moveUp;
    else if (alt && key.key() == Qt::Key_Down)
        step = &steps.moveDown;
    if (step == nullptr)
        return false;
    if (*step)
        (*step)();
    return true;
}
