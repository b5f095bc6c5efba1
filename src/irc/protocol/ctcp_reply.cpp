#include "irc/protocol/ctcp_reply.h"

#include "core/version.h"
#include "platform/wide_format.h"

#include <QList>

#include <limits>

namespace {

constexpr QChar kCtcpDelimiter = u'\x01';

QStringView FirstWord(QStringView text, QStringView* rest = nullptr)
{
    const QList<QStringView> words = text.split(u' ', Qt::SkipEmptyParts);
    if (rest)
        *rest = words.size() > 1 ? words[1] : QStringView(u"");
    return words.isEmpty() ? QStringView(u"") : words.front();
}

} // namespace

QString CtcpTimeText(const std::tm& local)
{
    static constexpr const char16_t* kDays[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    static constexpr const char16_t* kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                  u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    const int day = local.tm_wday >= 0 && local.tm_wday < 7 ? local.tm_wday : 0;
    const int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
    return FormatString(u"%s %s%3d %02d:%02d:%02d %d", kDays[day], kMonths[month], local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, local.tm_year + 1900);
}

QString CtcpQueryAnswer(QStringView type, const QString& nick, const QString& argument, const CCtcpAnswerData& data)
{
    if (type == u"PING") {
        // A delimiter in the echoed text would end our reply early and start a CTCP of the sender's.
        if (argument.contains(kCtcpDelimiter))
            return QString();
        return FormatString(u"NOTICE %s :\x01PING %s\x01", nick, argument);
    }
    if (type == u"TIME")
        return FormatString(u"NOTICE %s :\x01TIME %s\x01", nick, CtcpTimeText(data.localTime));
    if (type == u"USERINFO")
        return FormatString(u"NOTICE %s :\x01USERINFO %s\x01", nick, data.userInfo);
    if (type == u"CLIENTINFO")
        return FormatString(u"NOTICE %s :\x01"
                            u"CLIENTINFO %s\x01",
                            nick, kCtcpClientInfo);
    if (type == u"VERSION")
        return FormatString(u"NOTICE %s :\x01VERSION Vesker build %s\x01", nick, GetFileVersionString());
    return QString();
}

std::uint32_t ReadUnsigned32(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i].unicode() - u'0');
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

QString CtcpReplyText(QStringView reply, std::uint32_t now)
{
    QStringView argument;
    const QStringView first = FirstWord(reply, &argument);
    const QString type = first.toString().toUpper();
    if (type == u"PING") {
        const std::uint32_t elapsed = now - ReadUnsigned32(argument);
        return FormatString(u"PING %.3fsec", static_cast<double>(elapsed) / 1000.0);
    }
    if (type == u"TIME" || type == u"USERINFO" || type == u"CLIENTINFO" || type == u"VERSION")
        return reply.toString();
    return FormatString(u"InvalidType:%s", first);
}
