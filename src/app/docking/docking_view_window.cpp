#include "app/docking/docking_view_window.h"

#include "app/docking/docking_window.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

namespace {

// The title's distance from the start of the band.
constexpr int kTitleMargin = 4;

} // namespace

CDockCloseButton::CDockCloseButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("DockCloseButton"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(sizeHint());
}

QSize CDockCloseButton::sizeHint() const
{
    return QSize(kCloseButton, kCloseButton);
}

void CDockCloseButton::paintEvent(QPaintEvent*)
{
    // A small raised button with the style's close glyph, sunken while pressed.
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (underMouse() && isEnabled())
        option.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (underMouse() ? QIcon::Active : QIcon::Normal);
    const QRect glyph = rect().translated(isDown() ? QPoint(1, 1) : QPoint(0, 0));
    style()->standardIcon(QStyle::SP_TitleBarCloseButton, &option, this).paint(&painter, glyph, Qt::AlignCenter, mode);
}

CDockingViewWindow::CDockingViewWindow(CDockingWindow& host, DockPaneId pane, QWidget* view)
    : QWidget(&host), m_host(host), m_pane(pane), m_view(view), m_close(new CDockCloseButton(this)),
      m_tracker(*this, m_bars, *this)
{
    setObjectName(QStringLiteral("DockingViewWindow"));
    setWindowTitle(view->windowTitle());
    // Its own cursor, so that the sizing cursor of the container's bars does not reach the view.
    setCursor(Qt::ArrowCursor);
    QWidget::setVisible(false);
    view->setParent(this);
    view->show();
    m_close->hide();
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_host.ShowPane(this, false); });
}

void CDockingViewWindow::LayOutFrame(int side, int style)
{
    m_side = side;
    m_style = style;
    m_geometry = LayOutPaneFrame(size(), side, style);
    if (m_view)
        m_view->setGeometry(m_geometry.view);
    m_close->setGeometry(m_geometry.closeButton);
    m_close->setVisible(!m_geometry.closeButton.isEmpty());
    m_bars.ForgetBars();
    m_bars.RegisterBar(0, rect(), CTrackerBarModel::kBothWays);
    update();
}

void CDockingViewWindow::setVisible(bool visible)
{
    if (!m_host.IsSyncing() && m_host.FrameOf(m_pane) == this) {
        m_host.ShowPane(this, visible);
        return;
    }
    QWidget::setVisible(visible);
}

void CDockingViewWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QRect band = m_geometry.band;
    if (band.isEmpty())
        return;
    // The shade runs along the band in the direction of its title.
    QLinearGradient shade = m_geometry.bandDownLeft ? QLinearGradient(band.bottomLeft(), band.topLeft())
                                                    : QLinearGradient(band.topLeft(), band.topRight());
    shade.setColorAt(0, palette().light().color());
    shade.setColorAt(1, palette().dark().color());
    painter.fillRect(band, shade);

    painter.setPen(palette().buttonText().color());
    painter.setFont(font());
    const QRect title = m_geometry.title;
    if (!m_geometry.bandDownLeft) {
        const QRect room = title.adjusted(kTitleMargin, 0, -kTitleMargin, 0);
        const QString text = fontMetrics().elidedText(windowTitle(), Qt::ElideRight, room.width());
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        return;
    }
    // Down the left edge the title runs upwards from the bottom.
    painter.save();
    painter.translate(title.left(), title.top() + title.height());
    painter.rotate(-90);
    const QRect room(kTitleMargin, 0, title.height() - 2 * kTitleMargin, title.width());
    const QString text = fontMetrics().elidedText(windowTitle(), Qt::ElideRight, room.width());
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void CDockingViewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutFrame(m_side, m_style);
}

void CDockingViewWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !m_geometry.band.contains(point) || !m_bars.HitTest(point)) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_tracker.Track(0, event->globalPosition().toPoint(), event->modifiers());
}

QRect CDockingViewWindow::TrackLimit(std::uintptr_t, QRect& rect)
{
    if (m_view)
        m_view->setFocus(Qt::MouseFocusReason);
    const CDockPane* pane = m_host.Model().Pane(m_pane);
    rect = QRect(mapToGlobal(QPoint(0, 0)), pane ? pane->floatSize : size());
    const QScreen* shown = screen();
    return shown ? shown->virtualGeometry() : QRect();
}

void CDockingViewWindow::AdjustGhost(std::uintptr_t, QRect& ghost, const CTrackPointer& pointer)
{
    ghost = m_host.DropTarget(this, ghost, pointer).ghost;
}

void CDockingViewWindow::DrawGhost(const QRect& rect, const QRect&)
{
    m_tracker.DrawGhost(rect);
}

void CDockingViewWindow::ApplyTrack(std::uintptr_t, int dx, int dy, const QRect& finalRect,
                                    const CTrackPointer& pointer)
{
    if (dx == 0 && dy == 0)
        return;
    m_host.ApplyDrop(this, m_host.DropTarget(this, finalRect, pointer));
}
