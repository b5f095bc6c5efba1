#pragma once

#include <QString>

#include <optional>
#include <vector>

// The docking layout as window.ini keeps it: one "DockWindow.%02d" section per container and one
// "FloatWindow" section for the floating panes. Read values are absent when their key is missing or
// empty, so that the reader can fall back to what the panes have now.
struct CDockPaneEntry
{
    int index = -1;                // "Window.%02d.Index"
    std::optional<int> style;      // visible bit and pane style
    std::optional<int> dockSize;   // length << 16 | thickness
    std::optional<int> floatSize;  // height << 16 | width
    std::optional<int> floatPos;   // top << 16 | left; "FloatWindow" only

    bool operator==(const CDockPaneEntry&) const = default;
};

struct CDockContainerEntry
{
    int style = 0;             // visible bit and side code
    std::optional<int> width;
    std::vector<CDockPaneEntry> panes;

    bool operator==(const CDockContainerEntry&) const = default;
};

struct CDockLayoutFile
{
    std::vector<CDockContainerEntry> containers;
    std::vector<CDockPaneEntry> floating;

    bool operator==(const CDockLayoutFile&) const = default;
};

// Reads the sections: containers from "DockWindow.00" until a Style of 0, panes from "Window.00" until
// an Index of -1.
CDockLayoutFile ReadDockLayoutFile(const QString& path);

// Deletes "DockWindow.00" through "DockWindow.<paneCount>" and "FloatWindow", then writes each
// container's section and, when a pane floats, "FloatWindow", each replaced whole. False when a write
// failed.
bool WriteDockLayoutFile(const QString& path, const CDockLayoutFile& layout, int paneCount);

// Two signed 16-bit halves in one number, and back.
int PackHalves(int high, int low);
int HighHalf(int value);
int LowHalf(int value);
