#pragma once

// Bits of the dispatcher's own in the flag words of the live status of the records.

// CServerStatus::flags
enum DispatcherServerFlag : int
{
    kServerCtcpQueried = 0x1,   // a CTCP query has come in: lastCtcpReplyTick holds its time
    kServerNicknameAsked = 0x2, // the nickname dialog is open for a refused nick
};
