#pragma once

#include "core/settings/window_layout_settings.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

// The show commands a process is started with and a placement holds, by their desktop numbers.
enum ShowCommand : int
{
    kShowHide = 0,
    kShowNormal = 1,
    kShowMinimized = 2,
    kShowMaximized = 3,
    kShowNoActivate = 4,
    kShowShow = 5,
    kShowMinimize = 6,
    kShowMinNoActive = 7,
    kShowNa = 8,
    kShowRestore = 9,
    kShowDefault = 10,
};

// Where the main window stands: its restored rectangle and how it is shown. Stored as the 44-byte
// placement structure (length, flags, show command, minimised and maximised positions, the rectangle).
struct CWindowPlacement
{
    static constexpr int kBytes = 44;
    static constexpr std::uint32_t kRestoreToMaximized = 2; // a minimised window comes back maximised

    std::uint32_t flags = 0;
    int showCommand = kShowNormal;
    std::int32_t minX = -1;
    std::int32_t minY = -1;
    std::int32_t maxX = -1;
    std::int32_t maxY = -1;
    CWindowRect normal;

    QByteArray ToBytes() const;
    bool FromBytes(const QByteArray& bytes);
    bool operator==(const CWindowPlacement&) const = default;
};

// window.ini [MainWindow]: ShowStatusBar, AlwaysOnTop, Placement, UserList.ColumnWidth.00 and .01.
struct CMainWindowState
{
    bool showStatusBar = true;
    bool alwaysOnTop = false;
    std::optional<CWindowPlacement> placement; // none when the key is missing or unreadable
    int nickColumnWidth = 120;
    int addressColumnWidth = 200;

    bool operator==(const CMainWindowState&) const = default;
};

void LoadMainWindowState(const QString& path, CMainWindowState& state);
// Writes the section whole.
void SaveMainWindowState(const QString& path, const CMainWindowState& state);

// The show command a stored placement is applied with: the process's own, unless that is the normal or
// the default one, which keep the placement's.
int PlacementShowCommand(int placementShow, int processShow);

// The size of a frame that has no stored placement: three quarters of the screen's free area, as the
// desktop gives a new window.
QSize DefaultFrameSize(const QSize& available);
