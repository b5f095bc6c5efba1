#include "app/docking/tracker_ghost.h"

#include <QPainter>
#include <QRegion>

CTrackerGhost::CTrackerGhost(int thickness)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      m_thickness(thickness)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("TrackerGhost"));
}

void CTrackerGhost::ShowAt(const QRect& rect)
{
    if (rect.isEmpty()) {
        hide();
        return;
    }
    setGeometry(rect);
    const QRect whole(QPoint(0, 0), rect.size());
    QRegion frame(whole);
    // A rectangle thinner than two frames is shown whole.
    if (rect.width() > 2 * m_thickness && rect.height() > 2 * m_thickness)
        frame -= QRegion(whole.adjusted(m_thickness, m_thickness, -m_thickness, -m_thickness));
    setMask(frame);
    show();
    raise();
    update();
}

void CTrackerGhost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
}
