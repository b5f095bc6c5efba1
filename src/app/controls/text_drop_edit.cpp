#include "app/controls/text_drop_edit.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTextCursor>

CTextDropEdit::CTextDropEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setAcceptDrops(true);
}

void CTextDropEdit::InsertDroppedText(const QString& text, QPoint point)
{
    QTextCursor cursor = cursorForPosition(point);
    const int at = cursor.position();
    cursor.insertText(text);
    cursor.setPosition(at);
    cursor.setPosition(at + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CTextDropEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CTextDropEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setTextCursor(cursorForPosition(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CTextDropEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    QString text = event->mimeData()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    InsertDroppedText(text, event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    window()->raise();
    window()->activateWindow();
}
