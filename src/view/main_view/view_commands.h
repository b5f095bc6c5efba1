#pragma once

#include <QString>

class QMenu;

// Frame commands that the views' context menus carry.
enum ViewCommandId : int
{
    kCommandViewAllLog = 32985,  // View.AllLog
    kCommandViewUrlLog = 32986,  // View.UrlLog
    kCommandOpenLink = 33023,    // open the selected link
    kCommandOpenLinkNew = 33024, // open it in a new browser window
    kCommandCopy = 57634,
    kCommandPopupMenuFirst = 33768, // the user popup menu's entry n is this plus n
};

// The main frame as the log views reach it: commands go to it, its menus are shown by them, and the
// clipboard is its service. UI thread only.
class IViewCommands
{
public:
    virtual ~IViewCommands() = default;
    // Runs a frame command (menu, tool bar and key commands share the ids).
    virtual void PostCommand(int commandId) = 0;
    virtual void CopyToClipboard(const QString& text) = 0;
};

// What the main view needs of the frame beyond the commands.
class IMainViewHost : public IViewCommands
{
public:
    // The main menu's user menu and edit menu, whose actions send their commands to the frame; null
    // when the frame has none.
    virtual QMenu* UserMenu() = 0;
    virtual QMenu* EditMenu() = 0;
    // The command id of the main-menu item that a path of 0-based positions ("3,3") names; 0 for none.
    virtual int MainMenuCommand(const QString& path) = 0;
    // Deselects every user of the user list widget, then selects and focuses the row.
    virtual void SelectUserRow(int row) = 0;
    virtual void MinimizeMainWindow() = 0;
};
