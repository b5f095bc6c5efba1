#include "app/docking/dock_container_bars.h"

namespace {

QRect FromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QRect ContainerBarLimit(const CDockLayoutModel& model, DockContainerId id, std::uintptr_t key, const QRect& bar)
{
    const CDockContainer* container = model.Container(id);
    if (!container)
        return QRect();
    int left = bar.x();
    int top = bar.y();
    int right = bar.x() + bar.width();
    int bottom = bar.y() + bar.height();
    if (key == 0) {
        const int w = container->width;
        const QSize centre = model.CentreRect().size();
        switch (container->side) {
        case kDockLeft:
            left = right - w + kDockMinLength;
            right += centre.width();
            break;
        case kDockRight:
            right = left + w - kDockMinLength;
            left -= centre.width();
            break;
        case kDockTop:
            top = bottom - w + kDockMinLength;
            bottom += centre.height();
            break;
        default:
            bottom = top + w - kDockMinLength;
            top -= centre.height();
            break;
        }
        return FromEdges(left, top, right, bottom);
    }
    int back = 0;
    int forward = 0;
    bool passed = false;
    for (DockPaneId pane : model.VisiblePanes(id)) {
        const int spare = model.Pane(pane)->dockLength - kDockMinLength;
        (passed ? forward : back) += spare;
        if (static_cast<std::uintptr_t>(pane) == key)
            passed = true;
    }
    if (IsColumnSide(container->side)) {
        top -= back;
        bottom += forward;
    } else {
        left -= back;
        right += forward;
    }
    return FromEdges(left, top, right, bottom);
}

bool ApplyContainerBarDrag(CDockLayoutModel& model, DockContainerId id, std::uintptr_t key, int dx, int dy)
{
    const CDockContainer* container = model.Container(id);
    if (!container || (dx == 0 && dy == 0))
        return false;
    const bool column = IsColumnSide(container->side);
    if (key != 0) {
        const DockPaneId pane = static_cast<DockPaneId>(key);
        return model.SetPaneLength(pane, model.PaneLength(pane) + (column ? dy : dx)) != 0;
    }
    const int offset = column ? dx : dy;
    const bool outward = container->side == kDockLeft || container->side == kDockTop;
    return model.SetContainerWidth(id, container->width + (outward ? offset : -offset)) != 0;
}
