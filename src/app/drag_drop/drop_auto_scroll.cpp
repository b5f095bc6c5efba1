#include "app/drag_drop/drop_auto_scroll.h"

#include "platform/tick_clock.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

CAutoScrollLines AutoScrollLines(QSize area, QPoint point)
{
    CAutoScrollLines lines;
    if (point.x() < 0 || point.y() < 0 || point.x() >= area.width() || point.y() >= area.height())
        return lines;
    if (point.x() < kAutoScrollBand)
        lines.horizontal = -1;
    else if (point.x() >= area.width() - kAutoScrollBand)
        lines.horizontal = 1;
    if (point.y() < kAutoScrollBand)
        lines.vertical = -1;
    else if (point.y() >= area.height() - kAutoScrollBand)
        lines.vertical = 1;
    return lines;
}

CDropAutoScroll::CDropAutoScroll(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return GetTickCount(); };
}

namespace {

void ScrollOneLine(QScrollBar* bar, int direction)
{
    if (direction == 0 || !bar || bar->maximum() <= bar->minimum())
        return;
    bar->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

} // namespace

bool CDropAutoScroll::Step(QAbstractScrollArea& area, QPoint viewportPoint)
{
    const std::uint32_t now = m_clock();
    if (m_lastStep && now - *m_lastStep < kIntervalMs)
        return false;
    m_lastStep = now;
    const CAutoScrollLines lines = AutoScrollLines(area.viewport()->size(), viewportPoint);
    if (!lines.NearEdge())
        return false;
    ScrollOneLine(area.horizontalScrollBar(), lines.horizontal);
    ScrollOneLine(area.verticalScrollBar(), lines.vertical);
    return true;
}
