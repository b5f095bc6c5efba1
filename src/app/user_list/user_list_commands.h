#pragma once

#include "platform/item_id.h"

#include <QPoint>
#include <QRect>
#include <QString>

// What the user list asks of the main frame. The frame's user commands act on the list's selected rows.
class IUserListCommands
{
public:
    virtual ~IUserListCommands() = default;
    // Runs a frame command as an accelerator would.
    virtual void RunCommand(unsigned commandId) = 0;
    // Shows the frame's User menu at the global point and returns when it has closed. avoid: the
    // global rectangle the menu should leave uncovered (opened from the keyboard), else null.
    virtual void TrackUserMenu(QPoint globalPoint, QRect avoid) = 0;
};

// Where files dropped on a user go: one DCC send task per file, to the nick on the server.
class IDccSendTasks
{
public:
    virtual ~IDccSendTasks() = default;
    virtual void AddSendTask(ItemId server, const QString& nick, const QString& filePath) = 0;
};
