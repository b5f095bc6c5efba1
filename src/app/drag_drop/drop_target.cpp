#include "app/drag_drop/drop_target.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>

CDropTarget::CDropTarget(QAbstractScrollArea& area, IDropHandler& handler, CDropAutoScroll::Clock clock)
    : QObject(&area), m_area(area), m_viewport(area.viewport()), m_handler(handler), m_scroll(std::move(clock))
{
    if (auto* view = qobject_cast<QAbstractItemView*>(&area))
        view->setAutoScroll(false);
    m_viewport->setAcceptDrops(true);
    m_viewport->installEventFilter(this);
    m_repeat.setInterval(static_cast<int>(CDropAutoScroll::kIntervalMs));
    connect(&m_repeat, &QTimer::timeout, this, &CDropTarget::RepeatScroll);
}

// The viewport may be gone before its area's children are: Qt drops the filter by itself.
CDropTarget::~CDropTarget() = default;

bool CDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the viewport kept at the start: the area may be in its destructor by now.
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        DragMove(static_cast<QDropEvent&>(*event), true);
        return true;
    case QEvent::DragMove:
        DragMove(static_cast<QDropEvent&>(*event), false);
        return true;
    case QEvent::DragLeave:
        DragLeave();
        event->accept();
        return true;
    case QEvent::Drop:
        Drop(static_cast<QDropEvent&>(*event));
        return true;
    default:
        return false;
    }
}

void CDropTarget::DragMove(QDropEvent& event, bool entering)
{
    if (entering) {
        m_scroll.Reset();
        m_inside = true;
        m_repeat.start();
    }
    m_lastPoint = event.position().toPoint();
    m_scroll.Step(m_area, m_lastPoint);
    const Qt::DropAction action =
        m_handler.OnDragOver(*event.mimeData(), m_lastPoint, event.possibleActions(), event.modifiers());
    event.setDropAction(action);
    // The entering drag is always taken, so that its moves (and the scrolling) go on arriving here.
    if (action != Qt::IgnoreAction || entering)
        event.accept();
    else
        event.ignore();
}

void CDropTarget::DragLeave()
{
    m_inside = false;
    m_repeat.stop();
    m_handler.OnDragLeave();
}

void CDropTarget::Drop(QDropEvent& event)
{
    m_inside = false;
    m_repeat.stop();
    const Qt::DropAction action =
        m_handler.OnDrop(*event.mimeData(), event.position().toPoint(), event.possibleActions(), event.modifiers());
    event.setDropAction(action);
    if (action != Qt::IgnoreAction)
        event.accept();
    else
        event.ignore();
}

void CDropTarget::RepeatScroll()
{
    if (m_inside)
        m_scroll.Step(m_area, m_lastPoint);
}
