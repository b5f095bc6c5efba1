#include "app/docking/dock_layout_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

int AlongLength(const QSize& size, int side)
{
    return IsColumnSide(side) ? size.height() : size.width();
}

int BoundedWidth(int width)
{
    return std::clamp(width, kDockMinLength, kDockMaxExtent);
}

} // namespace

void CDockLayoutModel::SetClientSize(const QSize& size)
{
    m_clientSize = size;
    Layout();
}

bool CDockLayoutModel::SetCentre(std::uintptr_t view)
{
    if (m_centre != 0 || view == 0)
        return false;
    m_centre = view;
    return true;
}

DockPaneId CDockLayoutModel::AddPane(std::uintptr_t view, int style)
{
    if (view == 0 || PaneOfView(view) != 0)
        return 0;
    auto pane = std::make_unique<CDockPane>();
    pane->id = ++m_lastPaneId;
    pane->view = view;
    pane->style = style & kPaneStyleMask;
    m_panes.push_back(std::move(pane));
    return m_lastPaneId;
}

bool CDockLayoutModel::RemovePane(DockPaneId id)
{
    CDockPane* pane = Pane(id);
    if (!pane)
        return false;
    const DockContainerId old = pane->container;
    Detach(*pane);
    m_panes.erase(std::find_if(m_panes.begin(), m_panes.end(), [id](const auto& p) { return p->id == id; }));
    if (CDockContainer* container = Container(old))
        LayOut(*container);
    Layout();
    return true;
}

DockContainerId CDockLayoutModel::DockPane(DockPaneId pane, int side)
{
    if (!Pane(pane) || !IsDockSide(side))
        return 0;
    auto container = std::make_unique<CDockContainer>();
    container->id = ++m_lastContainerId;
    container->side = side;
    m_containers.push_back(std::move(container));
    return DockPaneInto(pane, m_lastContainerId);
}

DockContainerId CDockLayoutModel::DockPaneInto(DockPaneId id, DockContainerId target)
{
    CDockPane* pane = Pane(id);
    CDockContainer* container = Container(target);
    if (!pane || !container)
        return 0;
    const DockContainerId old = pane->container;
    Detach(*pane);
    pane->container = target;
    pane->visible = true;
    container->panes.push_back(id);
    container->visible = true;
    // The newcomer asks for the length that, once the others give their share, leaves it an even part.
    const int shown = static_cast<int>(VisiblePanes(target).size());
    pane->dockLength = AlongLength(container->rect.size(), container->side) / std::max(1, shown - 1);
    if (container->width == 0)
        container->width = BoundedWidth(pane->dockThickness + kDockBar);
    if (CDockContainer* previous = Container(old); previous && old != target)
        LayOut(*previous);
    Layout();
    return target;
}

bool CDockLayoutModel::FloatPane(DockPaneId id, const std::optional<QRect>& rect)
{
    CDockPane* pane = Pane(id);
    if (!pane)
        return false;
    const DockContainerId old = pane->container;
    Detach(*pane);
    if (rect) {
        pane->floatPos = rect->topLeft();
        pane->floatSize = rect->size();
    }
    pane->visible = true;
    if (CDockContainer* previous = Container(old))
        LayOut(*previous);
    Layout();
    return true;
}

bool CDockLayoutModel::SetPaneVisible(DockPaneId id, bool visible)
{
    CDockPane* pane = Pane(id);
    if (!pane)
        return false;
    pane->visible = visible;
    if (CDockContainer* container = Container(pane->container)) {
        if (visible)
            container->visible = true;
        LayOut(*container);
        Layout();
    }
    return true;
}

bool CDockLayoutModel::SetContainerVisible(DockContainerId id, bool visible)
{
    CDockContainer* container = Container(id);
    if (!container)
        return false;
    container->visible = visible;
    Layout();
    return true;
}

void CDockLayoutModel::SetFloatGeometry(DockPaneId id, const QRect& rect)
{
    CDockPane* pane = Pane(id);
    if (!pane || pane->container != 0)
        return;
    pane->floatPos = rect.topLeft();
    pane->floatSize = rect.size();
}

bool CDockLayoutModel::MovePaneTo(DockPaneId moved, DockPaneId target)
{
    const CDockPane* movedPane = Pane(moved);
    const CDockPane* targetPane = Pane(target);
    if (!movedPane || !targetPane || movedPane->container == 0 || movedPane->container != targetPane->container)
        return false;
    CDockContainer* container = Container(movedPane->container);
    if (moved == target)
        return true;
    std::vector<DockPaneId>& order = container->panes;
    const auto targetAt = std::find(order.begin(), order.end(), target) - order.begin();
    order.erase(std::find(order.begin(), order.end(), moved));
    order.insert(order.begin() + targetAt, moved);
    LayOut(*container);
    return true;
}

int CDockLayoutModel::PaneLength(DockPaneId id) const
{
    const CDockPane* pane = Pane(id);
    return pane && pane->container ? pane->dockLength : 0;
}

int CDockLayoutModel::ContainerWidth(DockContainerId id) const
{
    const CDockContainer* container = Container(id);
    return container ? container->width : 0;
}

int CDockLayoutModel::SetPaneLength(DockPaneId id, int length)
{
    CDockPane* target = Pane(id);
    if (!target || target->container == 0)
        return 0;
    CDockContainer* container = Container(target->container);
    std::vector<CDockPane*> shown;
    for (DockPaneId visible : VisiblePanes(container->id))
        shown.push_back(Pane(visible));
    const auto at = std::find(shown.begin(), shown.end(), target);
    if (at == shown.end())
        return 0;
    const int p = static_cast<int>(at - shown.begin());
    const int last = static_cast<int>(shown.size()) - 1;

    int d = std::clamp(length, -kDockMaxExtent, kDockMaxExtent) - target->dockLength;
    int grower = p;
    std::vector<int> givers; // nearest to the growing pane first, one side and then the other
    auto after = [&](int from) { for (int i = from + 1; i <= last; ++i) givers.push_back(i); };
    auto before = [&](int from) { for (int i = from - 1; i >= 0; --i) givers.push_back(i); };
    if (d >= 0) {
        after(grower);
        before(grower);
    } else {
        d = -d;
        if (p == last) {
            if (p == 0)
                return 0; // the only visible pane: nothing can take the length
            grower = p - 1;
            after(grower);
            before(grower);
        } else {
            grower = p + 1;
            before(grower);
            after(grower);
        }
    }
    CDockPane* growing = shown[grower];
    growing->dockLength += d;
    for (int index : givers) {
        CDockPane* giver = shown[index];
        if (giver->dockLength - d < kDockMinLength) {
            d -= giver->dockLength - kDockMinLength;
            giver->dockLength = kDockMinLength;
        } else {
            giver->dockLength -= d;
            d = 0;
        }
    }
    growing->dockLength = std::max(kDockMinLength, growing->dockLength - d);
    LayOut(*container);
    return 1;
}

int CDockLayoutModel::SetContainerWidth(DockContainerId id, int width)
{
    CDockContainer* container = Container(id);
    if (!container)
        return 0;
    container->width = BoundedWidth(width);
    Layout();
    return 1;
}

void CDockLayoutModel::Layout()
{
    // A container that hides itself for want of visible panes changes the strips: run again.
    for (std::size_t round = 0; round <= m_containers.size() + 1; ++round) {
        std::erase_if(m_containers, [](const auto& container) { return container->panes.empty(); });
        int across = 0; // left and right columns
        int down = 0;   // top and bottom rows
        std::vector<CDockContainer*> shown;
        for (const auto& container : m_containers) {
            if (!container->visible)
                continue;
            shown.push_back(container.get());
            (IsColumnSide(container->side) ? across : down) += container->width;
        }
        QRect rest(0, 0, std::max(m_clientSize.width(), across), std::max(m_clientSize.height(), down));
        for (CDockContainer* container : shown) {
            const int w = container->width;
            switch (container->side) {
            case kDockLeft:
                container->rect = QRect(rest.x(), rest.y(), w, rest.height());
                rest.setLeft(rest.left() + w);
                break;
            case kDockTop:
                container->rect = QRect(rest.x(), rest.y(), rest.width(), w);
                rest.setTop(rest.top() + w);
                break;
            case kDockRight:
                container->rect = QRect(rest.x() + rest.width() - w, rest.y(), w, rest.height());
                rest.setWidth(rest.width() - w);
                break;
            default:
                container->rect = QRect(rest.x(), rest.y() + rest.height() - w, rest.width(), w);
                rest.setHeight(rest.height() - w);
                break;
            }
        }
        m_centreRect = rest;
        bool stable = true;
        for (CDockContainer* container : shown)
            stable = LayOut(*container) && stable;
        if (stable)
            return;
    }
}

void CDockLayoutModel::LayoutContainer(DockContainerId id)
{
    if (CDockContainer* container = Container(id); container && !LayOut(*container))
        Layout();
}

bool CDockLayoutModel::LayOut(CDockContainer& container)
{
    container.bars.ForgetBars();
    const bool column = IsColumnSide(container.side);
    const int w = container.rect.width();
    const int h = container.rect.height();
    QRect inner;
    QRect rest;
    switch (container.side) {
    case kDockLeft:
        inner = QRect(w - kDockBar, 0, kDockBar, h);
        rest = QRect(0, 0, w - kDockBar, h);
        break;
    case kDockRight:
        inner = QRect(0, 0, kDockBar, h);
        rest = QRect(kDockBar, 0, w - kDockBar, h);
        break;
    case kDockTop:
        inner = QRect(0, h - kDockBar, w, kDockBar);
        rest = QRect(0, 0, w, h - kDockBar);
        break;
    default:
        inner = QRect(0, 0, w, kDockBar);
        rest = QRect(0, kDockBar, w, h - kDockBar);
        break;
    }
    container.bars.RegisterBar(0, inner,
                               column ? CTrackerBarModel::kHorizontalOnly : CTrackerBarModel::kVerticalOnly);
    const int thickness = column ? rest.width() : rest.height();
    int fill = column ? rest.height() : rest.width();

    std::vector<CDockPane*> all;
    for (DockPaneId id : container.panes)
        all.push_back(Pane(id));
    const int n = static_cast<int>(std::count_if(all.begin(), all.end(), [](const CDockPane* p) { return p->visible; }));
    if (n == 0) {
        const bool wasVisible = container.visible;
        container.visible = false;
        return !wasVisible;
    }
    int taken = kDockBar * (n - 1);
    for (const CDockPane* pane : all)
        if (pane->visible)
            taken += pane->dockLength;
    fill = std::max(fill, (kDockMinLength + kDockBar) * n - kDockBar);

    // The difference spread over the visible panes, the last r of them taking one pixel more or less.
    const int difference = fill - taken;
    const int share = difference / n;
    const int remainder = std::abs(difference) % n;
    int inForce = share;
    int counted = 0;
    int carried = 0;
    for (CDockPane* pane : all) {
        if (pane->visible) {
            ++counted;
            if (remainder != 0 && counted >= n - remainder + 1)
                inForce = difference >= 0 ? share + 1 : share - 1;
        }
        pane->dockThickness = thickness;
        pane->dockLength += inForce;
        if (pane->visible) {
            pane->dockLength += carried;
            if (pane->dockLength < kDockMinLength) {
                carried = pane->dockLength - kDockMinLength;
                pane->dockLength = kDockMinLength;
            } else {
                carried = 0;
            }
        } else if (pane->dockLength < kDockMinLength) {
            pane->dockLength = kDockMinLength;
        }
    }
    // What a pane pushed below the least length could not give, the next visible ones give.
    for (int began = 0; carried != began;) {
        began = carried;
        for (CDockPane* pane : all) {
            if (!pane->visible)
                continue;
            pane->dockLength += carried;
            if (pane->dockLength < kDockMinLength) {
                carried = pane->dockLength - kDockMinLength;
                pane->dockLength = kDockMinLength;
            } else {
                carried = 0;
            }
        }
    }

    int position = 0;
    int placed = 0;
    for (CDockPane* pane : all) {
        if (!pane->visible)
            continue;
        ++placed;
        QRect bar;
        if (column) {
            pane->frame = QRect(rest.x(), rest.y() + position, thickness, pane->dockLength);
            bar = QRect(rest.x(), rest.y() + position + pane->dockLength, thickness, kDockBar);
        } else {
            pane->frame = QRect(rest.x() + position, rest.y(), pane->dockLength, thickness);
            bar = QRect(rest.x() + position + pane->dockLength, rest.y(), kDockBar, thickness);
        }
        container.bars.RegisterBar(static_cast<CTrackerBarModel::Key>(pane->id), placed == n ? QRect() : bar,
                                   column ? CTrackerBarModel::kVerticalOnly : CTrackerBarModel::kHorizontalOnly);
        position += pane->dockLength + kDockBar;
    }
    return true;
}

CDockPane* CDockLayoutModel::Pane(DockPaneId id)
{
    for (const auto& pane : m_panes)
        if (pane->id == id)
            return pane.get();
    return nullptr;
}

const CDockPane* CDockLayoutModel::Pane(DockPaneId id) const
{
    return const_cast<CDockLayoutModel*>(this)->Pane(id);
}

CDockContainer* CDockLayoutModel::Container(DockContainerId id)
{
    for (const auto& container : m_containers)
        if (container->id == id)
            return container.get();
    return nullptr;
}

const CDockContainer* CDockLayoutModel::Container(DockContainerId id) const
{
    return const_cast<CDockLayoutModel*>(this)->Container(id);
}

DockPaneId CDockLayoutModel::PaneOfView(std::uintptr_t view) const
{
    for (const auto& pane : m_panes)
        if (pane->view == view)
            return pane->id;
    return 0;
}

int CDockLayoutModel::PaneIndex(DockPaneId id) const
{
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i]->id == id)
            return static_cast<int>(i);
    return -1;
}

DockPaneId CDockLayoutModel::PaneAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return 0;
    return m_panes[static_cast<std::size_t>(index)]->id;
}

QRect CDockLayoutModel::GlobalContainerRect(DockContainerId id) const
{
    const CDockContainer* container = Container(id);
    return container ? container->rect.translated(m_hostOrigin) : QRect();
}

QRect CDockLayoutModel::GlobalPaneRect(DockPaneId id) const
{
    const CDockPane* pane = Pane(id);
    if (!pane)
        return QRect();
    if (const CDockContainer* container = Container(pane->container))
        return pane->frame.translated(container->rect.topLeft() + m_hostOrigin);
    return QRect(pane->floatPos, pane->floatSize);
}

std::vector<DockPaneId> CDockLayoutModel::VisiblePanes(DockContainerId id) const
{
    std::vector<DockPaneId> shown;
    if (const CDockContainer* container = Container(id))
        for (DockPaneId pane : container->panes)
            if (Pane(pane)->visible)
                shown.push_back(pane);
    return shown;
}

void CDockLayoutModel::Detach(CDockPane& pane)
{
    if (CDockContainer* container = Container(pane.container))
        std::erase(container->panes, pane.id);
    pane.container = 0;
}
