#include "irc/dispatch/auto_join.h"

QString ChannelJoinName(const QString& name)
{
    return name.startsWith(u"!!") ? u'!' + name : name;
}

QString RejoinLine(const CAutoJoinChannel& channel)
{
    QString line = QStringLiteral("JOIN ") + ChannelJoinName(channel.name);
    if (!channel.key.isEmpty())
        line += u' ' + channel.key;
    return line;
}

QStringList AutoJoinLines(const QList<CAutoJoinChannel>& channels,
                          const std::function<qsizetype(QStringView)>& encodedLength)
{
    QStringList lines;
    QString names;
    QString keys;
    for (const CAutoJoinChannel& channel : channels) {
        if (!names.isEmpty()) {
            names += u',';
            keys += u',';
        }
        names += ChannelJoinName(channel.name);
        keys += channel.key.isEmpty() ? QStringLiteral("*") : channel.key;
        QString line = QStringLiteral("JOIN ") + names + u' ' + keys;
        if (encodedLength(line) > kAutoJoinLineBytes) {
            lines.append(std::move(line));
            names.clear();
            keys.clear();
        }
    }
    if (!names.isEmpty())
        lines.append(QStringLiteral("JOIN ") + names + u' ' + keys);
    return lines;
}
