#include "app/docking/dock_layout_persist.h"

#include <set>
#include <utility>

namespace {

constexpr int kContainerStyleMask = kStyleVisible | kSideMask;
constexpr int kPaneStoredMask = kStyleVisible | kPaneStyleMask;
constexpr int kDefaultWidth = 170;

int StoredStyle(const CDockPane& pane)
{
    return ((pane.visible ? kStyleVisible : 0) | pane.style) & kPaneStoredMask;
}

CDockPaneEntry EntryOf(const CDockLayoutModel& model, const CDockPane& pane, bool floating)
{
    CDockPaneEntry entry;
    entry.index = model.PaneIndex(pane.id);
    entry.style = StoredStyle(pane);
    entry.dockSize = PackHalves(pane.dockLength, pane.dockThickness);
    entry.floatSize = PackHalves(pane.floatSize.height(), pane.floatSize.width());
    if (floating)
        entry.floatPos = PackHalves(pane.floatPos.y(), pane.floatPos.x());
    return entry;
}

// The pane an entry names, unless it names none or one already placed.
CDockPane* Claim(CDockLayoutModel& model, const CDockPaneEntry& entry, std::set<int>& placed)
{
    const DockPaneId id = model.PaneAt(entry.index);
    if (id == 0 || !placed.insert(entry.index).second)
        return nullptr;
    CDockPane* pane = model.Pane(id);
    const int style = entry.style.value_or(StoredStyle(*pane));
    pane->style = style & kPaneStyleMask;
    return pane;
}

bool Shown(const std::optional<int>& style)
{
    return !style || (*style & kStyleVisible);
}

void ReadSizes(CDockPane& pane, const CDockPaneEntry& entry)
{
    if (entry.dockSize) {
        pane.dockThickness = LowHalf(*entry.dockSize);
        pane.dockLength = HighHalf(*entry.dockSize);
    }
    if (entry.floatSize)
        pane.floatSize = QSize(LowHalf(*entry.floatSize), HighHalf(*entry.floatSize));
}

} // namespace

CDockLayoutFile SnapshotDockLayout(const CDockLayoutModel& model)
{
    CDockLayoutFile layout;
    for (const auto& container : model.Containers()) {
        CDockContainerEntry entry;
        entry.style = ((container->visible ? kStyleVisible : 0) | container->side) & kContainerStyleMask;
        entry.width = container->width;
        for (DockPaneId pane : container->panes)
            entry.panes.push_back(EntryOf(model, *model.Pane(pane), false));
        layout.containers.push_back(std::move(entry));
    }
    for (const auto& pane : model.Panes())
        if (pane->container == 0)
            layout.floating.push_back(EntryOf(model, *pane, true));
    return layout;
}

std::vector<DockPaneId> ApplyDockLayout(CDockLayoutModel& model, const CDockLayoutFile& layout)
{
    std::set<int> placed;
    for (const CDockContainerEntry& section : layout.containers) {
        const int side = section.style & kSideMask;
        if (!IsDockSide(side))
            continue;
        DockContainerId container = 0;
        std::vector<std::pair<CDockPane*, const CDockPaneEntry*>> docked;
        for (const CDockPaneEntry& entry : section.panes) {
            CDockPane* pane = Claim(model, entry, placed);
            if (!pane)
                continue;
            container = container ? model.DockPaneInto(pane->id, container) : model.DockPane(pane->id, side);
            if (!Shown(entry.style))
                model.SetPaneVisible(pane->id, false);
            docked.emplace_back(pane, &entry);
        }
        if (container == 0)
            continue;
        for (auto [pane, entry] : docked)
            ReadSizes(*pane, *entry);
        model.LayoutContainer(container);
        model.SetContainerWidth(container, section.width.value_or(kDefaultWidth));
        if (!(section.style & kStyleVisible))
            model.SetContainerVisible(container, false);
    }
    for (const CDockPaneEntry& entry : layout.floating) {
        CDockPane* pane = Claim(model, entry, placed);
        if (!pane)
            continue;
        ReadSizes(*pane, entry);
        const int pos = entry.floatPos.value_or(0);
        model.FloatPane(pane->id, QRect(QPoint(LowHalf(pos), HighHalf(pos)), pane->floatSize));
        if (!Shown(entry.style))
            model.SetPaneVisible(pane->id, false);
    }
    std::vector<DockPaneId> unplaced;
    for (const auto& pane : model.Panes())
        if (placed.count(model.PaneIndex(pane->id)) == 0)
            unplaced.push_back(pane->id);
    return unplaced;
}

bool SaveDockLayout(const CDockLayoutModel& model, const QString& path)
{
    return WriteDockLayoutFile(path, SnapshotDockLayout(model), static_cast<int>(model.Panes().size()));
}

std::vector<DockPaneId> LoadDockLayout(CDockLayoutModel& model, const QString& path)
{
    return ApplyDockLayout(model, ReadDockLayoutFile(path));
}
