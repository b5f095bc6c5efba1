#pragma once

#include "app/docking/dock_layout_model.h"
#include "app/docking/tracker_bar_model.h"

#include <QRect>

// Where a dragged pane would go, and the ghost that shows it (global coordinates).
struct CDockDrop
{
    enum class Kind
    {
        Self,      // nothing changes
        Reorder,   // next to another pane of its own container
        Container, // into another container
        Side,      // a new container at a side of the centre window
        Float,
    };

    Kind kind = Kind::Self;
    DockPaneId pane = 0;           // Reorder: the pane whose place it takes
    DockContainerId container = 0; // Container
    int side = 0;                  // Side
    QRect ghost;

    bool operator==(const CDockDrop&) const = default;
};

// The drop target of pane dragged as the global rectangle, with the pointer's place and modifiers:
// Ctrl never docks; Shift tries the top and bottom of the centre window before its left and right.
CDockDrop FindDockDrop(const CDockLayoutModel& model, DockPaneId pane, const QRect& dragged,
                       const CTrackPointer& pointer);

// Carries a drop out: reorder, dock or float. False when nothing changed.
bool ApplyDockDrop(CDockLayoutModel& model, DockPaneId pane, const CDockDrop& drop);
