#pragma once

#include "platform/item_id.h"

#include <QString>

// The main window's notifications and state, for the output routing, the dispatcher and the
// connections. The program implements it over its main frame; tests record what it is given. UI thread
// only.
class INotifications
{
public:
    virtual ~INotifications() = default;

    // The sound of an event (SoundEvent of notification_settings.h: 0 connected, 1 disconnected, ...)
    // for an item ([Sound]).
    virtual void PlayEventSound(ItemId item, int sound) = 0;
    virtual void RefreshTrayIcon() = 0;
    // The balloon; title and text still hold control codes, which it leaves out.
    virtual void ShowBalloon(ItemId item, const QString& title, const QString& text) = 0;
    // Blinks the main window until it is activated.
    virtual void FlashMainWindow() = 0;
    // The main window's caption.
    virtual void RefreshCaption() = 0;

    // Whether a window of the program is active, and whether the main window is minimised.
    virtual bool IsApplicationActive() const = 0;
    virtual bool IsMainWindowMinimized() const = 0;
};

// Notifications that do nothing, with the program's window active and not minimised.
class CNullNotifications : public INotifications
{
public:
    void PlayEventSound(ItemId, int) override {}
    void RefreshTrayIcon() override {}
    void ShowBalloon(ItemId, const QString&, const QString&) override {}
    void FlashMainWindow() override {}
    void RefreshCaption() override {}
    bool IsApplicationActive() const override { return true; }
    bool IsMainWindowMinimized() const override { return false; }
};
