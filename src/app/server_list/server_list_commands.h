#pragma once

#include <QPoint>
#include <QRect>

// The menus that the tree's context menu opens.
enum class TreeContextMenu
{
    Server,  // the main menu's Server pop-up
    Channel, // the main menu's Channel pop-up (channels, talks and DCC chats)
    NoItem,  // the tree's own pop-up, holding Server.NewServer
};

// What the server tree asks of the main frame. Commands act on the tree's current item, which the
// tree has set before asking.
class IServerListCommands
{
public:
    virtual ~IServerListCommands() = default;
    // Runs a frame command as an accelerator would.
    virtual void RunCommand(unsigned commandId) = 0;
    // Shows the menu at the global point and returns when it has closed. avoid: the global rectangle
    // that the menu should leave uncovered (a menu opened from the keyboard), else a null rectangle.
    virtual void TrackContextMenu(TreeContextMenu menu, QPoint globalPoint, QRect avoid) = 0;
};
