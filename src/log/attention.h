#pragma once

#include "platform/item_id.h"

#include <QString>

// The main window's ways of drawing the user's attention, for the parts of the system that sit below
// it. The main frame implements this and puts itself in place while it lives.
class IAttentionWindow
{
public:
    virtual ~IAttentionWindow() = default;
    // Places and shows the notification balloon (plain text) by the [Unread] balloon settings and plays
    // the balloon sound for the item; nothing at all while a full-screen window is in front and
    // BalloonOnFullscreen is on.
    virtual void ShowBalloon(ItemId item, const QString& title, const QString& text) = 0;
    // Flashes the main window until it is activated.
    virtual void Flash() = 0;
};

// The window in use, or null (before the main frame exists and after it has gone). The caller keeps
// ownership.
IAttentionWindow* AttentionWindow();
void SetAttentionWindow(IAttentionWindow* window);

// Forward to the window in use; nothing without one.
void ShowBalloon(ItemId item, const QString& title, const QString& text);
void FlashMainWindow();
