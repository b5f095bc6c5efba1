#pragma once

#include "app/docking/dock_layout_model.h"
#include "app/docking/dock_layout_store.h"

#include <QString>

#include <vector>

// The layout's stored form: containers in stacking order with their panes, then the floating panes
// in list order.
CDockLayoutFile SnapshotDockLayout(const CDockLayoutModel& model);

// Rebuilds the layout from its stored form with dock and float requests. An Index that names no pane,
// or a pane already placed by an earlier entry, is skipped; so is a container whose side is not one of
// the four. Returns the panes that no entry placed (they stay where they were).
std::vector<DockPaneId> ApplyDockLayout(CDockLayoutModel& model, const CDockLayoutFile& layout);

// The save and load of window.ini.
bool SaveDockLayout(const CDockLayoutModel& model, const QString& path);
std::vector<DockPaneId> LoadDockLayout(CDockLayoutModel& model, const QString& path);
