#include "app/docking/docking_pane_window.h"

#include "app/docking/dock_container_bars.h"
#include "app/docking/docking_window.h"

#include <QMouseEvent>
#include <QPainter>

CDockingPaneWindow::CDockingPaneWindow(CDockingWindow& host, DockContainerId id)
    : QWidget(&host), m_host(host), m_id(id), m_tracker(*this, m_bars, *this)
{
    setObjectName(QStringLiteral("DockingPaneWindow"));
    setMouseTracking(true);
}

void CDockingPaneWindow::TakeBars(const CTrackerBarModel& bars)
{
    m_bars.ForgetBars();
    for (const CTrackerBarModel::Bar& bar : bars.Bars())
        m_bars.RegisterBar(bar.key, bar.rect, bar.mode);
    update();
}

void CDockingPaneWindow::setVisible(bool visible)
{
    if (!m_host.IsSyncing() && m_host.ContainerOf(m_id) == this) {
        m_host.ShowContainer(this, visible);
        return;
    }
    QWidget::setVisible(visible);
}

void CDockingPaneWindow::paintEvent(QPaintEvent*)
{
    if (m_bars.IsTracking())
        return;
    QPainter painter(this);
    for (const CTrackerBarModel::Bar& bar : m_bars.Bars())
        if (!bar.rect.isEmpty())
            painter.fillRect(bar.rect, palette().button());
}

void CDockingPaneWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (const std::optional<Qt::CursorShape> shape = m_tracker.CursorAt(event->position().toPoint()))
        setCursor(*shape);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CDockingPaneWindow::mousePressEvent(QMouseEvent* event)
{
    const std::optional<CTrackerBarModel::Key> key =
        event->button() == Qt::LeftButton ? m_bars.HitTest(event->position().toPoint()) : std::nullopt;
    if (!key) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_tracker.Track(*key, event->globalPosition().toPoint(), event->modifiers());
}

QRect CDockingPaneWindow::TrackLimit(std::uintptr_t key, QRect& rect)
{
    return ContainerBarLimit(m_host.Model(), m_id, key, rect);
}

void CDockingPaneWindow::DrawGhost(const QRect& rect, const QRect&)
{
    m_tracker.DrawGhost(rect);
}

void CDockingPaneWindow::ApplyTrack(std::uintptr_t key, int dx, int dy, const QRect&, const CTrackPointer&)
{
    m_host.ApplyBarDrag(m_id, key, dx, dy);
}
