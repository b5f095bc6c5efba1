#pragma once

#include <QString>
#include <QStringView>

// Command codes of IRC messages: a numeric reply keeps its own number, a command word of the table
// below gets 1001-1045, any other word 0, and the CTCP kinds 1101-1104. A numeric is three digits, so
// its number never reaches the codes of the words.
enum IrcCommandCode : int
{
    kIrcPass = 1001,
    kIrcNick,
    kIrcUser,
    kIrcOper,
    kIrcMode,
    kIrcService,
    kIrcQuit,
    kIrcSquit,
    kIrcJoin,
    kIrcPart,
    kIrcTopic,
    kIrcNames,
    kIrcList,
    kIrcInvite,
    kIrcKick,
    kIrcPrivmsg,
    kIrcNotice,
    kIrcMotd,
    kIrcLusers,
    kIrcVersion,
    kIrcStats,
    kIrcLinks,
    kIrcTime,
    kIrcConnect,
    kIrcTrace,
    kIrcAdmin,
    kIrcInfo,
    kIrcServlist,
    kIrcSquery,
    kIrcWho,
    kIrcWhois,
    kIrcWhowas,
    kIrcKill,
    kIrcPing,
    kIrcPong,
    kIrcError,
    kIrcAway,
    kIrcRehash,
    kIrcDie,
    kIrcRestart,
    kIrcSummon,
    kIrcUsers,
    kIrcWallops,
    kIrcUserhost,
    kIrcIson,

    kIrcAction = 1101,
    kIrcDcc = 1102,
    kIrcCtcpQuery = 1103,
    kIrcCtcpReply = 1104,
};

// The number of a numeric reply's command word: exactly three digits 0-9 ("001" is 1); 0 for any other
// word, so that a longer or shorter number is an unknown command.
int IrcNumericCode(QStringView word);

// The code of an upper-cased command word (exact match), or 0. The name comes back as a shared
// string, so that a message can keep it without a copy.
int FindIrcCommand(QStringView upperWord, QString* name = nullptr);

// The word of a code of the table or a CTCP kind ("PRIVMSG", "ACTION"); empty for any other code.
QString IrcCommandName(int code);

// Where a command's channel and nick stand among its parameters, counted from 1 (after a numeric
// has lost its first parameter); 0 for none.
struct IrcParameterPositions
{
    int channel = 0;
    int nick = 0;
};

// False when the code has no entry.
bool FindIrcParameterPositions(int code, IrcParameterPositions* positions);

// A channel name begins with "#", "+", "&" or "!".
bool IsIrcChannelName(QStringView text);
