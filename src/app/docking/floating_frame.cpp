#include "app/docking/floating_frame.h"

#include "app/docking/docking_view_window.h"
#include "app/docking/docking_window.h"

#include <QCloseEvent>

CFloatingFrame::CFloatingFrame(CDockingWindow& host, CDockingViewWindow& frame)
    : QWidget(host.window(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_host(host), m_frame(frame)
{
    setObjectName(QStringLiteral("FloatingFrame"));
    setWindowTitle(frame.windowTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    frame.setParent(this);
}

void CFloatingFrame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    m_host.ShowPane(&m_frame, false);
}

void CFloatingFrame::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_host.FloatGeometryChanged(&m_frame, geometry());
}

void CFloatingFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_frame.setGeometry(rect());
    m_host.FloatGeometryChanged(&m_frame, geometry());
}
