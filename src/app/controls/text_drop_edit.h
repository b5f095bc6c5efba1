#pragma once

#include <QPlainTextEdit>

// A plain text edit that takes dragged text only: while text is dragged over it the caret follows the
// pointer, and a drop puts the text (CR LF made LF) at the drop point as one undoable edit, selects it
// and brings the window to the front. A drag is always a copy.
class CTextDropEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CTextDropEdit(QWidget* parent = nullptr);

    // Inserts text at the point (viewport coordinates) and selects it.
    void InsertDroppedText(const QString& text, QPoint point);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
