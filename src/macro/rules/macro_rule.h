#pragma once

#include "core/macro_action.h"

#include <QString>

// Conditions on the own user in the event's channel.
enum MacroOwnStatus
{
    kOwnAny = 0,
    kOwnOperator = 1,
    kOwnNotOperator = 2,
    kOwnAway = 3,
    kOwnNotAway = 4,
};

// Conditions on the sender in the event's channel.
enum MacroSenderStatus
{
    kSenderAny = 0,
    kSenderOperator = 1,
    kSenderNotOperator = 2,
};

// One line of a rule file: an action and the conditions under which it fires. An empty mask matches
// everything.
struct CMacroRule
{
    int enabled = 1;
    QString eventMask;   // over the event's command text
    QString senderMask;  // over the sender's prefix (nick!user@host)
    QString channelMask; // over the channel, or the target when the event has none
    QString textMask;    // over the trailing text; its capture groups feed $Trim
    int ownStatus = kOwnAny;
    int senderStatus = kSenderAny;
    CMacroAction action;

    bool operator==(const CMacroRule&) const = default;
};
