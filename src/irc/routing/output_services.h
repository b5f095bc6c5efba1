#pragma once

#include "platform/item_id.h"

#include <QString>
#include <QStringView>

// The logs that the event view keeps; any other number is a server item, whose traffic log it means.
enum EventLog : ItemId
{
    kEventLogAll = 1,
    kEventLogUrl = 2,
};

// Where an event's format line shows (the result of GetEventFormat).
enum EventFormatShowBit : int
{
    kShowMainLog = 1,  // the item's own log
    kShowEventLog = 2, // the event log
};

// What the output routing needs from the layers above it: the event formats, the two log views with
// the log files, keyword catching and the notifications of the main window. The program implements it
// once over its views, log files and main frame; tests record what it is given. Every call is on the UI
// thread, several times for each line shown, so implementations keep them cheap.
class IOutputServices
{
public:
    virtual ~IOutputServices() = default;

    // The display line of an event (a style switch and the pattern) and where it shows: bit 0 the item's
    // own log, bit 1 the event log (Theme.Format and the built-in events).
    virtual int GetEventFormat(QStringView eventName, QString& line) = 0;

    // The main view: appends the line to the item's line store (made on first use, kept within
    // [LogView] ChannelLogMaxLines), writes it without control codes to the item's log file when the item
    // has a channel record, and shows it when the item is the selected one. Returns whether it was
    // shown: false for an item that is not selected; else true, or with [LogView] OutputUnvisibleLog
    // whether the view is at its newest line.
    virtual bool AddLine(ItemId item, const QString& line) = 0;
    // The event view: appends the line with its source item to a log (EventLog, or a server item for its
    // traffic log), kept within [LogView] EventLogMaxLines; URL-log lines also go, without control codes,
    // to the URL log file.
    virtual void AddEventLine(ItemId log, const QString& line, ItemId source) = 0;
    // Closes the log file of a channel, talk or DCC chat item.
    virtual void CloseLogFile(ItemId item) = 0;

    // Marks the keywords of a message text in place; true on a hit (the text is changed only then).
    virtual bool CatchKeywords(QString& text) = 0;

    // Notifications: an event sound of an item ([Sound]), the tray icon, the balloon (title and text
    // still hold control codes, which it leaves out), blinking the main window, the main window's caption.
    virtual void PlayEventSound(ItemId item, int sound) = 0;
    virtual void RefreshTrayIcon() = 0;
    virtual void ShowBalloon(ItemId item, const QString& title, const QString& text) = 0;
    virtual void FlashMainWindow() = 0;
    virtual void RefreshCaption() = 0;

    // Whether a window of the program is active, and whether the main window is minimised.
    virtual bool IsApplicationActive() const = 0;
    virtual bool IsMainWindowMinimized() const = 0;
};

// Services that do nothing: no event shows anywhere, no keyword is caught, the program's window is active.
// A base for stand-ins that need only a few of the calls.
class CNullOutputServices : public IOutputServices
{
public:
    int GetEventFormat(QStringView, QString& line) override
    {
        line.clear();
        return 0;
    }
    bool AddLine(ItemId, const QString&) override { return false; }
    void AddEventLine(ItemId, const QString&, ItemId) override {}
    void CloseLogFile(ItemId) override {}
    bool CatchKeywords(QString&) override { return false; }
    void PlayEventSound(ItemId, int) override {}
    void RefreshTrayIcon() override {}
    void ShowBalloon(ItemId, const QString&, const QString&) override {}
    void FlashMainWindow() override {}
    void RefreshCaption() override {}
    bool IsApplicationActive() const override { return true; }
    bool IsMainWindowMinimized() const override { return false; }
};
