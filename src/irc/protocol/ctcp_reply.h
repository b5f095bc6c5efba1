#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <ctime>

// The CTCP queries the system answers and how replies to its own queries are shown.

// The words that CLIENTINFO lists.
inline constexpr QStringView kCtcpClientInfo = u"PING TIME USERINFO CLIENTINFO VERSION DCC";

// The local time as ctime writes it, without the line end: "Wed Jun  3 09:05:07 2026".
QString CtcpTimeText(const std::tm& local);

// What a query needs for its answer.
struct CCtcpAnswerData
{
    QString userInfo;    // the server record's UserInfo
    std::tm localTime{}; // now
};

// The NOTICE line that answers a query of the type (upper-cased first word) to nick: PING echoes its
// argument (none when the argument holds a U+0001, which would end the reply early), TIME gives the
// local time, USERINFO the server's text, CLIENTINFO the words above, VERSION the program's build.
// Empty for any other type (no answer).
QString CtcpQueryAnswer(QStringView type, const QString& nick, const QString& argument, const CCtcpAnswerData& data);

// The text shown for a CTCP reply (the CTCP text without its U+0001 marks): a PING reply to one of the
// system's own queries, whose argument is the tick count it was sent at, becomes "PING 1.000sec" with
// the time it took (modulo 2^32); TIME, USERINFO, CLIENTINFO and VERSION replies stay whole; any other
// becomes "InvalidType:" and its first word.
QString CtcpReplyText(QStringView reply, std::uint32_t now);

// A number the way wcstoul reads it: leading blanks, then decimal digits (0 without any); too large a
// number gives 4294967295.
std::uint32_t ReadUnsigned32(QStringView text);
