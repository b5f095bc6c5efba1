#include "irc/dispatch/dispatcher.h"

#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "irc/dispatch/members_query.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"

// The channel numerics: the end of NAMES with the queries of a new channel and its topic restore, the
// creation of safe channels and the joins that the server refused.

void CMessageDispatcher::OnEndOfNames(CCall& call)
{
    call.print = false;
    if (call.kind != kKindChannelJoined || !call.channelRecord)
        return;
    m_users.AddNames(call.channel);
    m_tree.UpdateItemText(call.channel);
    QueryNewChannel(call);
    RestoreTopic(call);
    RefreshCaption();
}

void CMessageDispatcher::QueryNewChannel(CCall& call)
{
    CChannelItem& record = *call.channelRecord;
    CChannelStatus& status = record.status;
    const QString& channel = call.message.channel;
    const bool fastQuery = call.serverRecord && call.serverRecord->fastQuery;
    if (status.modes.isEmpty()) {
        qsizetype start = 0;
        while (start < record.mode.size() && (record.mode[start] == u' ' || record.mode[start] == u'+'))
            ++start;
        const QString modes = record.mode.mid(start);
        const bool operatorAlone = IsOnlyMember(call) && m_users.GetUserLevel(call.channel, OwnNick(call)) >= kLevelOp;
        const bool registeredNick = call.serverRecord && call.serverRecord->status.userModes.contains(u'r');
        if (record.name.startsWith(u'+')) {
            // A channel without modes.
            status.queryFlags |= kQueriedMode;
            status.modes = QStringLiteral("+t");
        } else if (!modes.isEmpty() && operatorAlone && !registeredNick) {
            status.queryFlags |= kQueriedMode;
            Send(call.server, QStringLiteral("MODE ") + channel + QStringLiteral(" +") + modes);
        } else if (!fastQuery) {
            status.queryFlags |= kQueriedMode;
            Send(call.server, QStringLiteral("MODE ") + channel);
        }
    }
    if (fastQuery) {
        QueryNewChannels(m_tree, call.server, m_services.send);
    } else {
        status.queryFlags |= kQueriedWho;
        Send(call.server, QStringLiteral("WHO ") + channel);
    }
}

void CMessageDispatcher::RestoreTopic(CCall& call)
{
    CChannelItem& record = *call.channelRecord;
    CChannelStatus& status = record.status;
    if (!status.topic.isEmpty() || record.name.startsWith(u'+') ||
        (record.topic.isEmpty() && status.restoreTopic.isEmpty()) || !IsOnlyMember(call))
        return;
    const QString& topic = status.restoreTopic.isEmpty() ? record.topic : status.restoreTopic;
    Send(call.server, QStringLiteral("TOPIC ") + call.message.channel + QStringLiteral(" :") + topic);
    status.restoreTopic.clear();
}

void CMessageDispatcher::OnNoSuchChannel(CCall& call)
{
    const QString& channel = call.message.channel;
    if (!channel.startsWith(u'!') || call.kind != kKindChannelJoinPending)
        return;
    if (channel.startsWith(u"!!")) {
        OnFailedJoin(call);
        return;
    }
    // The safe channel does not exist: create it.
    Send(call.server, QStringLiteral("JOIN !") + channel);
    call.print = false;
}

void CMessageDispatcher::OnFailedJoin(CCall& call)
{
    if (call.kind == kKindChannelJoined) {
        call.print = false;
        return;
    }
    if (call.kind != kKindChannelJoinPending)
        return;
    m_tree.SetItemKind(call.channel, kKindChannelLeft);
    QueryNewChannels(m_tree, call.server, m_services.send);
}
