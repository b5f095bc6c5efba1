#pragma once

#include <QPoint>
#include <QRect>

#include <span>

class QAction;
class QMenu;

// One monitor: its whole area and its work area (without panels), in global coordinates.
struct CMonitorArea
{
    QRect bounds;
    QRect workArea;
};

// x unchanged when the point lies on a monitor; else x clamped into the horizontal extent of the work
// area of the nearest monitor. x unchanged when there is no monitor.
int ClampToMonitorX(QPoint point, std::span<const CMonitorArea> monitors);

// The same over the screens of the application.
int ClampToMonitorX(int x, int y);

// Runs the menu at the point, with x kept on a monitor; the chosen action or null.
QAction* TrackPopupMenuOnMonitor(QMenu& menu, QPoint globalPoint);
