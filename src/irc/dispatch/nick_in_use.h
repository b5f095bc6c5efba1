#pragma once

#include <QString>

// What to do when the server refuses a nick as in use, by [Action] ActionOnNickUsed.
enum NickInUseStrategy : int
{
    kNickUnderscore = 0, // append "_", or turn the last characters into "_"
    kNickNumber = 1,     // append "0", or count the last digit up
    kNickAsk = 2,        // ask the user at once
    kNickGiveUp = 3,     // send nothing
};

// The next nick to try after refused.
struct CNickRetry
{
    enum Action
    {
        kSend, // send "NICK" with nick
        kAsk,  // ask the user; nick is what to send when the user cancels (empty: nothing)
        kNone, // send nothing
    };
    Action action = kNone;
    QString nick;
};

// Strategy 0: a nick shorter than 9 characters gets "_" appended; a longer one has its last character
// that is not "_" (but never the first) turned into "_", and when only the first is left the user is
// asked. Strategy 1: a last digit counts up ("9" appends "0" to a nick shorter than 9 characters, and
// asks the user on a longer one); a nick without a last digit keeps its first 8 characters and gets "0".
// Strategy 2 asks the user, offering the refused nick again on cancel; any other value gives up.
CNickRetry NextNickAfterRefusal(const QString& refused, int strategy);
