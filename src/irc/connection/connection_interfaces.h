#pragma once

#include "platform/item_id.h"

#include <QString>

class CIrcMessage;

// What a server connection hands its lines to and shows its state through. The connection sits
// below the pieces that do this work (the dispatcher, the output routing, the plugin host, the
// macros, the user list and the main frame), so it reaches them through these interfaces; the program
// sets the real ones once at start-up and tests set recording fakes. All calls come on the UI thread.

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
    // Plays the sound of an event (0 connected, 1 disconnected, ...) for the item.
    virtual void PlayEventSound(ItemId item, int sound) = 0;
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

// The parts of the window that follow a server's channels when its connection closes.
class IIrcSessionView
{
public:
    virtual ~IIrcSessionView() = default;
    // Removes every member from the item's user list.
    virtual void ClearMembers(ItemId item) = 0;
    // Removes one member from the item's user list.
    virtual void RemoveMember(ItemId item, const QString& nick) = 0;
    virtual void CloseLogFile(ItemId item) = 0;
    virtual void RefreshCaption() = 0;
    // Recomputes the group icons of the user list.
    virtual void RefreshGroupIcons() = 0;
};

// The pieces every connection uses; any of them may be null (nothing is done in its place).
struct CIrcConnectionServices
{
    IIrcMessageHandler* dispatcher = nullptr;
    IIrcEventOutput* output = nullptr;
    IIrcLineFilter* lineFilter = nullptr;
    IIrcMacroTrigger* macros = nullptr;
    IIrcSessionView* session = nullptr;
};

void SetIrcConnectionServices(const CIrcConnectionServices& services);
const CIrcConnectionServices& IrcConnectionServices();
