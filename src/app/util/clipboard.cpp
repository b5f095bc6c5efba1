#include "app/util/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool CopySelectionToClipboard(const QString& selectedText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (selectedText.isEmpty() || !clipboard)
        return false;
    clipboard->setText(selectedText);
    return true;
}
