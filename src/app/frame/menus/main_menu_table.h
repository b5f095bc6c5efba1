#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <span>

class ICommandActions;
class QMenu;
class QMenuBar;
class QWidget;

// One row of the main menu (menu 128): depth 0 a pop-up of the menu bar, depth 1 an item of the
// pop-up above it, depth 2 an item of the sub-menu above it. An item with id 0 is a separator when its
// text is "-", else a sub-menu holding the deeper rows that follow.
struct CMainMenuRow
{
    int depth;
    std::uint16_t id;
    const char16_t* text;
};

// The whole main menu, in menu order.
std::span<const CMainMenuRow> MainMenuRows();

// Positions of the pop-ups on the menu bar.
enum MainMenuPopup : int
{
    kMenuServer = 0,
    kMenuChannel = 1,
    kMenuUser = 2,
    kMenuEdit = 3,
    kMenuView = 4,
    kMenuOption = 5,
    kMenuHelp = 6,
};

// Builds the pop-ups of the rows into the bar, each item with the owner's action of its id (which
// gets the row's text); returns the pop-ups in order.
QList<QMenu*> BuildMainMenu(QMenuBar& bar, ICommandActions& actions);

// The command id of the item that a path of 0-based positions names ("3,3": the fourth item of the
// fourth pop-up); 0 for a separator, a sub-menu or a position out of range.
std::uint16_t MenuCommandAtPath(const QList<QMenu*>& popups, const QString& path);
