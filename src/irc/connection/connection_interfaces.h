#pragma once

#include "platform/item_id.h"

#include <QString>

#include <cstdint>
#include <functional>

class CIrcMessage;
class CUserListModel;
class INotifications;
class IViewsSink;

// What a server connection hands its lines to and shows its state through. The connection sits
// below the pieces that do this work (the dispatcher, the output routing, the plugin host, the
// macros and the main frame), so it reaches them through these interfaces; the owner of the
// connections fills one CIrcConnectionServices for all of them, and tests give recording fakes. All
// calls come on the UI thread.

// Handles one received line (the dispatcher).
class IIrcMessageHandler
{
public:
    virtual ~IIrcMessageHandler() = default;
    // Updates the server's state, answers what the protocol requires and shows the line. It may change
    // the message (the macros that run next see the change).
    virtual void Process(CIrcMessage& message) = 0;
};

// Shows and logs what a connection has to say (the output routing and the notifications).
class IIrcEventOutput
{
public:
    virtual ~IIrcEventOutput() = default;
    // Shows a message where it belongs; received is false only for echoes of own lines.
    virtual void Print(CIrcMessage& message, bool received) = 0;
    // Shows and logs one of the user's own lines that is being sent (a password in it already masked).
    virtual void EchoSent(CIrcMessage& message) = 0;
    // Adds a line to the server's traffic log: the time stamp, a switch to the style, then the text.
    virtual void AddTrafficLog(ItemId server, int style, const QString& text) = 0;
};

// Rewrites or drops every line sent to or received from a server (the plugins).
class IIrcLineFilter
{
public:
    virtual ~IIrcLineFilter() = default;
    // The line as the filters leave it; an empty result drops the line.
    virtual QString FilterLine(ItemId server, const QString& line, bool send) = 0;
    // The server's connection has been made (connected) or has closed.
    virtual void NotifyConnect(ItemId server, bool connected) = 0;
};

// Runs the event macros of a message (received lines, and lines the user typed).
class IIrcMacroTrigger
{
public:
    virtual ~IIrcMacroTrigger() = default;
    virtual void RunEventMacros(const CIrcMessage& message) = 0;
};

// Told around the handling of one read notification's received lines, so that what each line would
// do on its own (a write to a log file) can be gathered and done once at the end. Every begin is
// ended, also when the handling stops early; a begin may come again before its end (a nested loop).
class IReceiveBurstHook
{
public:
    virtual ~IReceiveBurstHook() = default;
    virtual void BeginReceiveBurst() = 0;
    virtual void EndReceiveBurst() = 0;
};

// The pieces every connection uses; any of them may be null (nothing is done in its place). The
// owner fills it before any connection is made and keeps it while connections live.
struct CIrcConnectionServices
{
    IIrcMessageHandler* dispatcher = nullptr;
    IIrcEventOutput* output = nullptr;
    IIrcLineFilter* lineFilter = nullptr;
    IIrcMacroTrigger* macros = nullptr;
    INotifications* notifications = nullptr;   // the event sounds, the caption
    IViewsSink* views = nullptr;               // the log files of the channels
    CUserListModel* users = nullptr;           // the members of the server's channels and talks
    IReceiveBurstHook* receiveBurst = nullptr; // the log files
    // The milliseconds that bound how long one read notification handles lines; null: the tick clock.
    std::function<std::uint64_t()> receiveClock;
};
