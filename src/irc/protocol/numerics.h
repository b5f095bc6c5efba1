#pragma once

// The numeric replies the client acts on, by the names RFC 2812 gives them (extensions by their common
// names), and the ranges that tell replies from errors. A message's code is the numeric itself.
enum IrcNumeric : int
{
    kRplWelcome = 1,
    kRplUModeIs = 221,
    kRplAway = 301,
    kRplIsOn = 303,
    kRplUnAway = 305,
    kRplNowAway = 306,
    kRplWhoisUser = 311,
    kRplWhoisServer = 312,
    kRplWhoisOperator = 313,
    kRplWhowasUser = 314,
    kRplEndOfWho = 315,
    kRplWhoisIdle = 317,
    kRplEndOfWhois = 318,
    kRplWhoisChannels = 319,
    kRplList = 322,
    kRplListEnd = 323,
    kRplChannelModeIs = 324,
    kRplChannelUrl = 328,   // also a channel-list row on servers with the extended list
    kRplCreationTime = 329, // also the end of the extended list
    kRplTopic = 332,
    kRplTopicWhoTime = 333,
    kRplReopList = 344,
    kRplEndOfReopList = 345,
    kRplInviteList = 346,
    kRplEndOfInviteList = 347,
    kRplExceptList = 348,
    kRplEndOfExceptList = 349,
    kRplWhoReply = 352,
    kRplNamReply = 353,
    kRplEndOfNames = 366,
    kRplBanList = 367,
    kRplEndOfBanList = 368,
    kRplEndOfWhowas = 369,
    kRplMotd = 372,
    kRplWhoisHost = 378,
    kRplWhoisSecure = 671,

    kErrNoSuchChannel = 403,
    kErrTooManyChannels = 405,
    kErrTooManyTargets = 407,
    kErrTooManyMatches = 416,
    kErrNicknameInUse = 433,
    kErrUnavailResource = 437,
    kErrChannelIsFull = 471,
    kErrUnknownMode = 472,
    kErrInviteOnlyChan = 473,
    kErrBannedFromChan = 474,
    kErrBadChannelKey = 475,
    kErrBadChanMask = 476,
};

// Any numeric: one to 999 (the codes of command words start above).
constexpr bool IsNumericCode(int code)
{
    return code >= 1 && code <= 999;
}

// The error numerics: 400-599 and 800-999.
constexpr bool IsErrorNumeric(int code)
{
    return (code >= 400 && code <= 599) || (code >= 800 && code <= 999);
}

// The other numerics: 1-399 and 600-799.
constexpr bool IsReplyNumeric(int code)
{
    return (code >= 1 && code <= 399) || (code >= 600 && code <= 799);
}
