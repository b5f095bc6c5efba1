#pragma once

#include "app/docking/dock_style.h"
#include "app/docking/tracker_bar_model.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Handles of panes and containers: never 0 (0 is none), never reused within one model.
using DockPaneId = int;
using DockContainerId = int;

// One pane: a view in its frame, docked in a container or floating.
struct CDockPane
{
    DockPaneId id = 0;
    std::uintptr_t view = 0;      // who the pane shows; one pane per view
    int style = 0;                // pane style bits (kPaneStyleMask)
    bool visible = false;         // the frame's own visibility
    DockContainerId container = 0; // none while floating
    int dockThickness = kDockThickness; // across the side, when it opens a new column or row
    int dockLength = 0;           // along the side, within its container
    QSize floatSize{kFloatDefaultSize, kFloatDefaultSize};
    QPoint floatPos;              // global top-left of its floating window
    QRect frame;                  // docked: the frame in its container's coordinates
};

// A column or row of panes along one side of the host.
struct CDockContainer
{
    DockContainerId id = 0;
    int side = kDockLeft;
    bool visible = true;
    int width = 0;                  // across the side; 0 until the first pane joins
    std::vector<DockPaneId> panes;  // stacking order, first on top (placed first along the side)
    QRect rect;                     // in the host's coordinates
    CTrackerBarModel bars;          // the inner bar (key 0) and one bar after each visible pane (key: its id)
};

// The docking host: one centre window, the panes in the order they were added, and the containers in
// stacking order (first on top: those first in the list take the outer strips). All decisions of the
// docking layout live here; the widgets only show what it says.
class CDockLayoutModel
{
public:
    // The host's client size and the global place of its client's top-left corner.
    void SetClientSize(const QSize& size);
    void SetHostOrigin(const QPoint& origin) { m_hostOrigin = origin; }
    QPoint HostOrigin() const { return m_hostOrigin; }

    // The centre window, at most one: false when one is set already.
    bool SetCentre(std::uintptr_t view);
    std::uintptr_t Centre() const { return m_centre; }
    QRect CentreRect() const { return m_centreRect; }

    // A new floating, hidden pane for view with the style bits (masked); 0 when view has a pane.
    DockPaneId AddPane(std::uintptr_t view, int style);
    // False when there is no such pane.
    bool RemovePane(DockPaneId pane);
    // Docks the pane in a new container at side (1, 2, 4 or 8), put last in the stacking order; the
    // container, or 0.
    DockContainerId DockPane(DockPaneId pane, int side);
    // Docks the pane into an existing container, below its other panes; the container, or 0.
    DockContainerId DockPaneInto(DockPaneId pane, DockContainerId container);
    // Floats the pane, at the global rectangle when given (it becomes the float size); false when there
    // is no such pane.
    bool FloatPane(DockPaneId pane, const std::optional<QRect>& rect = std::nullopt);
    // The program or the close button shows or hides a pane: its container lays out; showing a pane
    // shows its container too.
    bool SetPaneVisible(DockPaneId pane, bool visible);
    bool SetContainerVisible(DockContainerId container, bool visible);
    // A floating pane's window was moved or resized.
    void SetFloatGeometry(DockPaneId pane, const QRect& rect);
    // Puts moved at target's place in their common container; false when they do not share one.
    bool MovePaneTo(DockPaneId moved, DockPaneId target);

    // Sizes: a pane's length within its container, a container's width (0 when unknown).
    int PaneLength(DockPaneId pane) const;
    int ContainerWidth(DockContainerId container) const;
    // Sets a visible pane's length, the others giving or taking: 1, or 0 when nothing changed.
    int SetPaneLength(DockPaneId pane, int length);
    // Sets a container's width (28 to 32767): 1, or 0 when there is no such container.
    int SetContainerWidth(DockContainerId container, int width);

    // Host layout: drops empty containers, cuts the strips of the visible ones, lays them out.
    void Layout();
    void LayoutContainer(DockContainerId container);

    const std::vector<std::unique_ptr<CDockPane>>& Panes() const { return m_panes; }
    const std::vector<std::unique_ptr<CDockContainer>>& Containers() const { return m_containers; }
    CDockPane* Pane(DockPaneId pane);
    const CDockPane* Pane(DockPaneId pane) const;
    CDockContainer* Container(DockContainerId container);
    const CDockContainer* Container(DockContainerId container) const;
    DockPaneId PaneOfView(std::uintptr_t view) const;
    // The pane's place in the list of panes (its number in window.ini), or -1.
    int PaneIndex(DockPaneId pane) const;
    DockPaneId PaneAt(int index) const;

    // Global rectangles: of a container, of a docked pane's frame, of a floating pane's window.
    QRect GlobalContainerRect(DockContainerId container) const;
    QRect GlobalPaneRect(DockPaneId pane) const;
    // The visible panes of a container in stacking order.
    std::vector<DockPaneId> VisiblePanes(DockContainerId container) const;

private:
    void Detach(CDockPane& pane);
    // Lays out one container; false when it had no visible pane and hid itself.
    bool LayOut(CDockContainer& container);

    QSize m_clientSize;
    QPoint m_hostOrigin;
    std::uintptr_t m_centre = 0;
    QRect m_centreRect;
    std::vector<std::unique_ptr<CDockPane>> m_panes;
    std::vector<std::unique_ptr<CDockContainer>> m_containers;
    int m_lastPaneId = 0;
    int m_lastContainerId = 0;
};
