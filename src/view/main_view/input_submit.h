#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// Modifier keys held with Enter.
enum SubmitModifier : int
{
    kSubmitShift = 1,
    kSubmitCtrl = 2,
    kSubmitAlt = 4,
};

// Everything the submit of an input line depends on.
struct CSubmitRequest
{
    QString text;               // the edit's text as typed
    int modifiers = 0;          // SubmitModifier bits
    bool hasServer = false;     // the selected item has a server record
    int itemKind = 0;           // the selected item's kind (item_kind.h)
    QString target;             // a joined channel's joined name, or a talk's nick
    QStringList joinedChannels; // the joined names of the server's joined channels, in tree order
    // The length of a line in bytes in the server's encoding; null counts UTF-16 units.
    std::function<qsizetype(QStringView)> encodedLength;
    bool minimizeOnSendEmpty = false; // [Action] MinimizeOnSendEmpty
};

enum class SubmitRoute
{
    None,           // nothing is sent; the text stays in the edit
    MinimizeWindow, // an empty text minimises the main window
    Server,         // the lines go to the server's connection
    DccChat,        // the text goes to the DCC chat's connection
};

struct CSubmitDecision
{
    SubmitRoute route = SubmitRoute::None;
    QStringList lines;
    bool runMacros = false; // each line also runs the event macros, as a line the user typed

    // The text goes to the history and the edit is emptied.
    bool Sent() const { return route == SubmitRoute::Server || route == SubmitRoute::DccChat; }
};

// The longest line that goes to every joined channel at once, in the server's bytes; a line is sent as
// soon as it passes this.
inline constexpr qsizetype kJoinedChannelsLineBytes = 450;

// What Enter in the input bar sends. Effect tags become control codes; the text is cut at its first
// line break. "/" starts a raw line (without the slash), "//" a text that begins with one "/". Text goes
// to a joined channel or an open talk: PRIVMSG, NOTICE with Ctrl, a CTCP ACTION with Ctrl and Shift, and
// with Ctrl and Alt to every joined channel of the server in lines closed as soon as they pass
// kJoinedChannelsLineBytes. A connected DCC chat takes the text itself; other items send nothing.
CSubmitDecision DecideSubmit(const CSubmitRequest& request);

// The text up to its first CR, LF or NUL.
QStringView FirstLineOf(QStringView text);
