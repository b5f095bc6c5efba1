#pragma once

#include "platform/item_id.h"

#include <QString>

// The logs that the event view keeps; any other number is a server item, whose traffic log it means.
enum EventLog : ItemId
{
    kEventLogAll = 1,
    kEventLogUrl = 2,
};

// The two log views with the log files behind them: what the output routing, the dispatcher and the
// connections write to. The program implements it once over its views and log files; tests record what
// it is given. Every call is on the UI thread, several times for each line shown, so implementations
// keep them cheap.
class IViewsSink
{
public:
    virtual ~IViewsSink() = default;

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
};

// Views that keep nothing and show nothing.
class CNullViewsSink : public IViewsSink
{
public:
    bool AddLine(ItemId, const QString&) override { return false; }
    void AddEventLine(ItemId, const QString&, ItemId) override {}
    void CloseLogFile(ItemId) override {}
};
