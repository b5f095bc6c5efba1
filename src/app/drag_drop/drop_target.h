#pragma once

#include "app/drag_drop/drop_auto_scroll.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

class QAbstractScrollArea;
class QDropEvent;
class QMimeData;

// What a window that accepts drops decides. Points are in the viewport's coordinates; the answer is
// the drop's action, Qt::IgnoreAction for no drop.
class IDropHandler
{
public:
    virtual ~IDropHandler() = default;
    virtual Qt::DropAction OnDragOver(const QMimeData& data, QPoint point, Qt::DropActions possible,
                                      Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnDragLeave() = 0;
    virtual Qt::DropAction OnDrop(const QMimeData& data, QPoint point, Qt::DropActions possible,
                                  Qt::KeyboardModifiers modifiers) = 0;
};

// Makes the viewport of a scroll area a drop target: its drag events go to the handler, after the
// automatic scroll of each drag move. While the pointer rests inside, the scroll step is tried again
// every 200 ms. The view's own drop handling and automatic scrolling are left out.
class CDropTarget : public QObject
{
    Q_OBJECT

public:
    // The area and the handler must outlive the target.
    CDropTarget(QAbstractScrollArea& area, IDropHandler& handler, CDropAutoScroll::Clock clock = {});
    ~CDropTarget() override;

    bool IsDragInside() const { return m_inside; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DragMove(QDropEvent& event, bool entering);
    void DragLeave();
    void Drop(QDropEvent& event);
    void RepeatScroll();

    QAbstractScrollArea& m_area;
    QWidget* const m_viewport;
    IDropHandler& m_handler;
    CDropAutoScroll m_scroll;
    QTimer m_repeat;
    QPoint m_lastPoint;
    bool m_inside = false;
};
