#pragma once

#include "platform/item_id.h"

#include <QString>

// The main window as notifications reach it: the balloon with its sound, and the blinking that asks
// for the user's attention. The frame implements it; the program's notifications forward to it.
class IAttentionWindow
{
public:
    virtual ~IAttentionWindow() = default;
    // Shows the balloon (texts may hold control codes, which are left out) and, when it was shown,
    // plays the balloon sound for the item.
    virtual void ShowAttentionBalloon(ItemId item, const QString& title, const QString& text) = 0;
    // Asks for attention until the window is activated.
    virtual void FlashWindow() = 0;
};
