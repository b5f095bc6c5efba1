#include "irc/dispatch/dispatcher_names.h"

#include "irc/protocol/irc_command_table.h"

namespace {

constexpr qsizetype kSafeChannelIdLength = 5;
constexpr QChar kModesOnJoin = u'\x07';

} // namespace

QString SafeChannelShortName(const QString& channel)
{
    if (!channel.startsWith(u'!') || channel.size() < kSafeChannelIdLength + 2)
        return channel;
    return u'!' + QStringView(channel).mid(1 + kSafeChannelIdLength).toString();
}

bool IsSingleChannelName(QStringView text)
{
    if (text.size() < 2 || !IsIrcChannelName(text))
        return false;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\0':
        case u'\a':
        case u'\r':
        case u'\n':
        case u' ':
        case u',':
        case u':':
            return false;
        default:
            break;
        }
    }
    return true;
}

QStringView ChannelOfJoin(QStringView channel)
{
    const qsizetype bell = channel.indexOf(kModesOnJoin);
    return bell < 0 ? channel : channel.left(bell);
}

QString ModesOnJoin(QStringView trailing, const QString& nick)
{
    const qsizetype bell = trailing.indexOf(kModesOnJoin);
    if (bell < 0)
        return QString();
    QString letters = trailing.mid(bell + 1).trimmed().toString();
    if (letters.isEmpty())
        return QString();
    if (!letters.startsWith(u'+') && !letters.startsWith(u'-'))
        letters.prepend(u'+');
    QString text = letters;
    for (QChar letter : letters)
        if (letter != u'+' && letter != u'-')
            text += u' ' + nick;
    return text;
}
