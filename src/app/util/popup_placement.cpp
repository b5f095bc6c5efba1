#include "app/util/popup_placement.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

long long DistanceSquared(QPoint point, const QRect& rect)
{
    const long long dx = point.x() < rect.left() ? rect.left() - point.x() : std::max(0, point.x() - rect.right());
    const long long dy = point.y() < rect.top() ? rect.top() - point.y() : std::max(0, point.y() - rect.bottom());
    return dx * dx + dy * dy;
}

} // namespace

int ClampToMonitorX(QPoint point, std::span<const CMonitorArea> monitors)
{
    const CMonitorArea* nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const CMonitorArea& monitor : monitors) {
        if (monitor.bounds.contains(point))
            return point.x();
        const long long distance = DistanceSquared(point, monitor.bounds);
        if (distance < best) {
            best = distance;
            nearest = &monitor;
        }
    }
    if (!nearest)
        return point.x();
    return std::clamp(point.x(), nearest->workArea.left(),
                      std::max(nearest->workArea.left(), nearest->workArea.right()));
}

int ClampToMonitorX(int x, int y)
{
    std::vector<CMonitorArea> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.push_back({screen->geometry(), screen->availableGeometry()});
    return ClampToMonitorX(QPoint(x, y), monitors);
}

QAction* TrackPopupMenuOnMonitor(QMenu& menu, QPoint globalPoint)
{
    return menu.exec(QPoint(ClampToMonitorX(globalPoint.x(), globalPoint.y()), globalPoint.y()));
}
