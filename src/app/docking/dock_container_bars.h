#pragma once

#include "app/docking/dock_layout_model.h"

#include <QRect>

// How far a container's bar may be dragged: the limit for the bar with key (0 the inner bar, else a
// pane's id) whose rectangle is bar, in the same coordinates as bar. Every pane keeps 28 pixels, the
// container 33, the centre window at least nothing.
QRect ContainerBarLimit(const CDockLayoutModel& model, DockContainerId container, std::uintptr_t key, const QRect& bar);

// What a finished drag of that bar by the offsets changes: a new length of its pane or a new width of
// the container. False when nothing was asked (both offsets 0).
bool ApplyContainerBarDrag(CDockLayoutModel& model, DockContainerId container, std::uintptr_t key, int dx, int dy);
