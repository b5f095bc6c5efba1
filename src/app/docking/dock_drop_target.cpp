#include "app/docking/dock_drop_target.h"

namespace {

QRect SideStrip(const QRect& centre, int side, int thickness)
{
    switch (side) {
    case kDockLeft:
        return QRect(centre.x(), centre.y(), thickness, centre.height());
    case kDockRight:
        return QRect(centre.x() + centre.width() - thickness, centre.y(), thickness, centre.height());
    case kDockTop:
        return QRect(centre.x(), centre.y(), centre.width(), thickness);
    default:
        return QRect(centre.x(), centre.y() + centre.height() - thickness, centre.width(), thickness);
    }
}

} // namespace

CDockDrop FindDockDrop(const CDockLayoutModel& model, DockPaneId id, const QRect& dragged,
                       const CTrackPointer& pointer)
{
    const CDockPane* pane = model.Pane(id);
    if (!pane)
        return {};
    CDockDrop fallback;
    if (pane->style & kPaneMayFloat) {
        fallback.kind = CDockDrop::Kind::Float;
        fallback.ghost = QRect(dragged.topLeft(), pane->floatSize);
    } else {
        fallback.kind = CDockDrop::Kind::Self;
        fallback.ghost = model.GlobalPaneRect(id);
    }
    if (pointer.control)
        return fallback;

    const QPoint cursor = pointer.position;
    for (DockPaneId other : model.VisiblePanes(pane->container)) {
        const QRect place = model.GlobalPaneRect(other);
        if (place.contains(cursor)) {
            if (other == id)
                return {CDockDrop::Kind::Self, 0, 0, 0, place};
            return {CDockDrop::Kind::Reorder, other, 0, 0, place};
        }
    }
    for (const auto& container : model.Containers()) {
        if (container->id == pane->container || !container->visible || !(pane->style & container->side))
            continue;
        const QRect place = model.GlobalContainerRect(container->id);
        if (place.contains(cursor))
            return {CDockDrop::Kind::Container, 0, container->id, 0, place};
    }
    const QRect centre = model.CentreRect().translated(model.HostOrigin());
    static constexpr int kPlainOrder[] = {kDockLeft, kDockRight, kDockTop, kDockBottom};
    static constexpr int kShiftOrder[] = {kDockTop, kDockBottom, kDockLeft, kDockRight};
    for (int side : pointer.shift ? kShiftOrder : kPlainOrder) {
        const QRect strip = SideStrip(centre, side, pane->dockThickness);
        if ((pane->style & side) && strip.contains(cursor))
            return {CDockDrop::Kind::Side, 0, 0, side, strip};
    }
    return fallback;
}

bool ApplyDockDrop(CDockLayoutModel& model, DockPaneId pane, const CDockDrop& drop)
{
    switch (drop.kind) {
    case CDockDrop::Kind::Self:
        return false;
    case CDockDrop::Kind::Reorder:
        return model.MovePaneTo(pane, drop.pane);
    case CDockDrop::Kind::Container:
        return model.DockPaneInto(pane, drop.container) != 0;
    case CDockDrop::Kind::Side:
        return model.DockPane(pane, drop.side) != 0;
    case CDockDrop::Kind::Float:
        return model.FloatPane(pane, drop.ghost);
    }
    return false;
}
