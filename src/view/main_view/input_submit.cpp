#include "view/main_view/input_submit.h"

#include "core/server_tree/item_kind.h"
#include "platform/text_cut.h"
#include "view/main_view/effect_tags.h"

namespace {

QString PrivmsgLine(const QString& target, const QString& text)
{
    return QStringLiteral("PRIVMSG ") + target + QStringLiteral(" :") + text;
}

QStringList JoinedChannelsLines(const CSubmitRequest& request, const QString& text)
{
    QStringList lines;
    QString targets;
    for (const QString& channel : request.joinedChannels) {
        if (!targets.isEmpty())
            targets += u',';
        targets += channel;
        QString line = PrivmsgLine(targets, text);
        const qsizetype length = request.encodedLength ? request.encodedLength(line) : line.size();
        if (length > kJoinedChannelsLineBytes) {
            lines.append(std::move(line));
            targets.clear();
        }
    }
    if (!targets.isEmpty())
        lines.append(PrivmsgLine(targets, text));
    return lines;
}

QStringList TextLines(const CSubmitRequest& request, const QString& text)
{
    const int keys = request.modifiers & (kSubmitShift | kSubmitCtrl | kSubmitAlt);
    if (keys == kSubmitCtrl)
        return {QStringLiteral("NOTICE ") + request.target + QStringLiteral(" :") + text};
    if (keys == (kSubmitCtrl | kSubmitShift))
        return {PrivmsgLine(request.target, QStringLiteral("\x01"
                                                           "ACTION ") +
                                                text + QChar(u'\x01'))};
    if (keys == (kSubmitCtrl | kSubmitAlt))
        return JoinedChannelsLines(request, text);
    return {PrivmsgLine(request.target, text)};
}

} // namespace

CSubmitDecision DecideSubmit(const CSubmitRequest& request)
{
    CSubmitDecision decision;
    if (request.text.isEmpty()) {
        if (request.minimizeOnSendEmpty)
            decision.route = SubmitRoute::MinimizeWindow;
        return decision;
    }
    if (!request.hasServer)
        return decision;

    QString text = FirstLineOf(ConvertEffectTags(request.text)).toString();
    if (text.startsWith(u'/')) {
        text.remove(0, 1);
        if (!text.startsWith(u'/')) {
            decision.route = SubmitRoute::Server;
            decision.lines.append(text);
            return decision;
        }
    }

    switch (request.itemKind) {
    case kKindChannelJoined:
    case kKindTalkOpen:
        decision.lines = TextLines(request, text);
        if (!decision.lines.isEmpty()) {
            decision.route = SubmitRoute::Server;
            decision.runMacros = true;
        }
        break;
    case kKindDccChatConnected:
        decision.route = SubmitRoute::DccChat;
        decision.lines.append(text);
        break;
    default:
        break;
    }
    return decision;
}
