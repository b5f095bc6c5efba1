#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The longest automatic JOIN line, in the server's encoding, before it is sent and a new one begun.
inline constexpr qsizetype kAutoJoinLineBytes = 450;

// One channel to join, as its record holds it.
struct CAutoJoinChannel
{
    QString name;
    QString key; // empty: none
};

// The name under which a stored channel is joined again: a name that begins with "!!" (a safe channel
// the user asked to create) gets one more "!" in front, any other name is sent as it is.
QString ChannelJoinName(const QString& name);

// "JOIN name key", or "JOIN name" without a key, with the name as ChannelJoinName gives it.
QString RejoinLine(const CAutoJoinChannel& channel);

// The JOIN lines that join the channels in order: "JOIN #a,#b,#c *,key,*", with "*" for each channel
// without a key. A line is closed as soon as its encoded length (encodedLength) passes 450 bytes, and a
// new one begun; the last line holds the rest. No channels give no lines.
QStringList AutoJoinLines(const QList<CAutoJoinChannel>& channels,
                          const std::function<qsizetype(QStringView)>& encodedLength);
