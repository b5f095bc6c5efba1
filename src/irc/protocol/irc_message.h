#pragma once

#include "platform/item_id.h"

#include <QString>

#include <array>

struct CServerItem;

// One IRC line taken apart: who sent it, what it is, its parameters, the channel and the nick it
// concerns, and its free text. Every received and sent line, status line, DCC chat line and macro
// run becomes one. Construction never fails: every line has the shape of an IRC line, with or without
// a prefix and parameters. Callers that build a message for their own use (status
// lines, own sent lines) construct it from a short line and then set fields directly.
class CIrcMessage
{
public:
    static constexpr int kParameterCount = 15;

    CIrcMessage() = default;
    // The server's record, when the maker has it at hand (the connection does); null leaves it to whoever
    // handles the message to look it up.
    CIrcMessage(ItemId serverItem, const QString& line, CServerItem* server = nullptr);

    ItemId serverItem = kNoItem;
    CServerItem* server = nullptr;
    int code = 0; // numeric reply number, IrcCommandCode, or 0
    QString raw;  // the line, with the display's own control characters replaced by "?"
    QString nick;
    QString user;
    QString host;
    QString prefix;  // without its leading ':'
    QString command; // upper-cased; the CTCP kind's word for CTCP
    QString channel;
    QString targetNick;
    QString trailing;
    QString parameterText; // everything after the command; for numerics, after the first parameter
    std::array<QString, kParameterCount> parameters;

private:
    void Parse();
};
