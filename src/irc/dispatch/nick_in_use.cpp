#include "irc/dispatch/nick_in_use.h"

#include "platform/text_cut.h"

namespace {

constexpr qsizetype kShortNick = 9;
constexpr qsizetype kNumberedStem = 8;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString WithUnderscore(const QString& nick)
{
    if (nick.size() < kShortNick)
        return nick + u'_';
    for (qsizetype i = nick.size() - 1; i > 0; --i) {
        if (nick[i] == u'_')
            continue;
        QString next = nick;
        next[i] = u'_';
        return next;
    }
    return QString();
}

QString WithNumber(const QString& nick)
{
    if (nick.isEmpty() || !IsDigit(nick.back()))
        return CutText(nick, kNumberedStem) + u'0';
    if (nick.back() == u'9')
        return nick.size() >= kShortNick ? QString() : nick + u'0';
    QString next = nick;
    next.back() = QChar(nick.back().unicode() + 1);
    return next;
}

CNickRetry SendOrAsk(QString nick)
{
    if (nick.isEmpty())
        return {CNickRetry::kAsk, QString()};
    return {CNickRetry::kSend, std::move(nick)};
}

} // namespace

CNickRetry NextNickAfterRefusal(const QString& refused, int strategy)
{
    switch (strategy) {
    case kNickUnderscore:
        return SendOrAsk(WithUnderscore(refused));
    case kNickNumber:
        return SendOrAsk(WithNumber(refused));
    case kNickAsk:
        return {CNickRetry::kAsk, refused};
    default:
        return {CNickRetry::kNone, QString()};
    }
}
