#include "irc/dispatch/dispatcher.h"

#include "core/code_converter.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatch/auto_join.h"
#include "irc/dispatch/dispatcher_status.h"
#include "irc/dispatch/dispatcher_ui.h"
#include "irc/dispatch/nick_in_use.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"

#include <QList>

// Registration: the welcome (001) with its start-up commands and automatic joins, and the retries of a
// nick that is in use.

namespace {

// Whether the server named in the welcome's prefix is one of [Connect] ExtendedListHosts.
bool AnswersExtendedList(const QString& hosts, QStringView serverName)
{
    if (serverName.isEmpty())
        return false;
    for (QStringView each : QStringView(hosts).split(u',', Qt::SkipEmptyParts))
        for (QStringView host : each.split(u' ', Qt::SkipEmptyParts))
            if (host.compare(serverName, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

} // namespace

void CMessageDispatcher::OnWelcome(CCall& call)
{
    CServerItem* record = call.serverRecord;
    if (!record)
        return;
    CServerStatus& status = record->status;
    status.currentNick = call.message.targetNick;
    m_tree.SetItemKind(call.server, kKindServerRegistered);
    m_users.UpdateGroupIcons();
    if (m_settings.connect.expandItemOnConnected)
        m_tree.Expand(call.server);

    for (const QString& command : QStringList(record->startupCommands))
        Send(call.server, command);
    if (record->invisible)
        Send(call.server, QStringLiteral("MODE ") + status.currentNick + QStringLiteral(" +i"));
    if (status.userModes.contains(u'a'))
        Send(call.server, QStringLiteral("AWAY :") + record->awayMessage);
    AutoJoin(call.server);

    status.extendedList = AnswersExtendedList(m_settings.connect.extendedListHosts, call.message.prefix) ? 1 : 0;
    RefreshCaption();
}

void CMessageDispatcher::AutoJoin(ItemId server)
{
    const CServerItem* record = m_tree.Records().FindServerItem(server);
    if (!record)
        return;
    QList<CAutoJoinChannel> channels;
    for (ItemId child : std::vector<ItemId>(m_tree.GetChildItems(server))) {
        const int kind = m_tree.GetItemKind(child);
        const CChannelItem* channel = m_tree.Records().FindChannelItem(child);
        if (!channel)
            continue;
        if (kind == kKindChannelJoinPending || (kind == kKindChannelLeft && m_settings.connect.rejoinOnReconnect)) {
            channels.append({channel->name, channel->password});
        } else if (kind == kKindTalkOffline) {
            m_tree.SetItemKind(child, kKindTalkOpen);
            m_users.AddUser(child, record->status.currentNick);
            m_tree.UpdateItemText(child);
        }
    }
    const CCodeConverter converter(ConnectionCodePage(record->codePage));
    const QStringList lines =
        AutoJoinLines(channels, [&converter](QStringView line) { return converter.EncodedLength(line); });
    for (const QString& line : lines)
        Send(server, line);
}

void CMessageDispatcher::OnNickInUse(CCall& call)
{
    const CNickRetry retry = NextNickAfterRefusal(call.message.targetNick, m_settings.action.actionOnNickUsed);
    switch (retry.action) {
    case CNickRetry::kSend:
        Send(call.server, QStringLiteral("NICK ") + retry.nick);
        return;
    case CNickRetry::kNone:
        return;
    case CNickRetry::kAsk:
        Print(call);
        call.print = false;
        RetryNick(call.server, retry.nick);
        return;
    }
}

void CMessageDispatcher::RetryNick(ItemId server, const QString& nick)
{
    CServerItem* record = m_tree.Records().FindServerItem(server);
    IDispatcherUi* ui = m_services.ui;
    // Nobody to ask: the refused nick sent again would be refused again, over and over.
    if (!ui)
        return;
    // One dialog per server at a time: the refusals that come while it is open wait for its answer.
    if (!record || (record->status.flags & kServerNicknameAsked))
        return;
    record->status.flags |= kServerNicknameAsked;
    const std::weak_ptr<char> alive = m_alive;
    ui->AskNickname(server, [this, alive, server, nick](bool accepted, const QString& chosen) {
        CServerItem* asked = alive.expired() ? nullptr : m_tree.Records().FindServerItem(server);
        if (!asked)
            return;
        asked->status.flags &= ~kServerNicknameAsked;
        const QString& candidate = accepted ? chosen : nick;
        if (!candidate.isEmpty())
            Send(server, QStringLiteral("NICK ") + candidate);
    });
}
