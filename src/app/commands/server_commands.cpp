#include "app/commands/server_commands.h"

#include "app/commands/command_target.h"
#include "app/commands/message_lines.h"
#include "app/frame/commands/frame_command_ids.h"
#include "core/code_converter.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatch/auto_join.h"

namespace {

constexpr unsigned kStringDeleteItem = 61512;
constexpr unsigned kStringLoseOp = 61514;

} // namespace

void CServerCommands::Run(std::uint16_t id)
{
    const CCommandTarget target = CCommandTarget::Selected(m_services.tree);
    if (id == kCmdServerNewServer) {
        EditServer(target, true);
        return;
    }
    if (!target.serverRecord)
        return;
    CIrcSocket* connection = FindIrcSocket(m_services.tree, target.server);
    switch (id) {
    case kCmdServerConnect:
        if (connection) {
            connection->StopReconnect();
            connection->Connect();
        }
        break;
    case kCmdServerDisconnect:
    case kCmdServerDisconMsg:
        Disconnect(target, id == kCmdServerDisconMsg);
        break;
    case kCmdServerStopRetry:
        if (connection)
            connection->StopReconnect();
        if (target.serverState != kKindServerDisconnected)
            Disconnect(target, false);
        break;
    case kCmdServerNickname:
        ChangeNickname(target);
        break;
    case kCmdServerAway:
    case kCmdServerAwayMsg:
        ToggleAway(target, id == kCmdServerAwayMsg);
        break;
    case kCmdServerPublicChannelList:
        m_services.dialogs.ShowPublicChannelList(target.server);
        break;
    case kCmdServerJoinAll:
        JoinAll(target);
        break;
    case kCmdServerPartAll:
        PartAll(target);
        break;
    case kCmdChannelNewChannel:
        NewChannels(target);
        break;
    case kCmdServerDelete:
        Delete(target);
        break;
    case kCmdServerSetup:
        EditServer(target, false);
        break;
    default:
        break;
    }
}

bool CServerCommands::Send(const CCommandTarget& target, const QString& line)
{
    return SendCommandLine(m_services, target.server, line);
}

void CServerCommands::Disconnect(const CCommandTarget& target, bool askMessage)
{
    if (m_services.settings.authority.warnsOfLoseOp && !target.OwnModesHold(u'r')) {
        const QString own = target.OwnNick();
        bool lastOperator = false;
        for (ItemId child : m_services.tree.GetChildItems(target.server))
            lastOperator |= IsLastOperator(m_services.users, child, own);
        if (lastOperator && !AskCommandQuestion(m_services, m_window, kStringLoseOp))
            return;
    }
    QString message = target.serverRecord->quitMessage;
    if (askMessage) {
        const std::optional<QString> asked =
            m_services.dialogs.AskMessage(MessageKind::Quit, target.server, target.serverRecord->quitMessage);
        if (!asked)
            return;
        message = *asked;
    }
    Send(target, QuitLine(message));
}

void CServerCommands::ToggleAway(const CCommandTarget& target, bool askMessage)
{
    if (target.OwnModesHold(u'a')) {
        Send(target, BackLine());
        return;
    }
    QString message = target.serverRecord->awayMessage;
    if (askMessage) {
        const std::optional<QString> asked = m_services.dialogs.AskMessage(MessageKind::Away, target.server, message);
        if (!asked)
            return;
        message = *asked;
    }
    Send(target, AwayLine(message));
}

void CServerCommands::ChangeNickname(const CCommandTarget& target)
{
    const std::optional<CNicknameAnswer> answer = m_services.dialogs.AskNickname(target.server);
    if (!answer)
        return;
    if (answer->nick != target.serverRecord->status.currentNick)
        Send(target, QStringLiteral("NICK ") + answer->nick);
    if (answer->away != target.OwnModesHold(u'a'))
        ToggleAway(target, false);
}

void CServerCommands::JoinAll(const CCommandTarget& target)
{
    QList<CAutoJoinChannel> channels;
    for (ItemId child : m_services.tree.GetChildItems(target.server)) {
        const int kind = m_services.tree.GetItemKind(child);
        const CChannelItem* channel = m_services.tree.Records().FindChannelItem(child);
        if (channel && (kind == kKindChannelLeft || kind == kKindChannelNotJoined))
            channels.append({channel->name, channel->password});
    }
    const CCodeConverter converter(ConnectionCodePage(target.serverRecord->codePage));
    for (const QString& line :
         AutoJoinLines(channels, [&converter](QStringView text) { return converter.EncodedLength(text); }))
        Send(target, line);
}

void CServerCommands::PartAll(const CCommandTarget& target)
{
    QStringList names;
    for (ItemId child : m_services.tree.GetChildItems(target.server)) {
        const CChannelItem* channel = m_services.tree.Records().FindChannelItem(child);
        if (channel && m_services.tree.GetItemKind(child) == kKindChannelJoined)
            names.append(channel->status.joinedName.isEmpty() ? channel->name : channel->status.joinedName);
    }
    const CCodeConverter converter(ConnectionCodePage(target.serverRecord->codePage));
    for (const QString& line : PartAllLines(names, target.serverRecord->partMessage,
                                            [&converter](QStringView text) { return converter.EncodedLength(text); }))
        Send(target, line);
}

void CServerCommands::EditServer(const CCommandTarget& target, bool isNew)
{
    if (!isNew && !target.serverRecord)
        return;
    // The sheet adds or relabels the server, applies its channel page and writes items.ini itself.
    if (m_services.dialogs.EditServerItem(isNew ? kNoItem : target.server) && !isNew)
        m_window.UpdateCaption();
}

void CServerCommands::NewChannels(const CCommandTarget& target)
{
    CChannelItem record;
    QStringList names;
    if (!m_services.dialogs.EditChannelItem(target.server, kNoItem, record, &names))
        return;
    const bool registered = m_services.tree.GetItemKind(target.server) == kKindServerRegistered;
    const int kind = record.autoJoin && !registered ? kKindChannelJoinPending : kKindChannelNotJoined;
    for (const QString& name : names) {
        record.name = name;
        m_services.tree.AddItem(target.server, name, kind, &record);
    }
    SaveCommandItems(m_services);
}

void CServerCommands::Delete(const CCommandTarget& target)
{
    if (!AskCommandQuestion(m_services, m_window, kStringDeleteItem))
        return;
    m_services.tree.DeleteItem(target.server);
    m_window.UpdateCaption();
    SaveCommandItems(m_services);
}
