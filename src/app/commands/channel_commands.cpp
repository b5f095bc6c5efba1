#include "app/commands/channel_commands.h"

#include "app/commands/command_target.h"
#include "app/commands/message_lines.h"
#include "app/frame/commands/frame_command_ids.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/auto_join.h"
#include "view/log_view/beeper.h"
#include "view/log_view/url_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr unsigned kStringDeleteItem = 61512;
constexpr unsigned kStringLoseOp = 61514;
constexpr int kGroupAutoOp = 0;

QString JoinedName(const CChannelItem& channel)
{
    return channel.status.joinedName.isEmpty() ? channel.name : channel.status.joinedName;
}

} // namespace

void CChannelCommands::Run(std::uint16_t id)
{
    const CCommandTarget target = CCommandTarget::Selected(m_services.tree);
    if (!target.serverRecord || !target.channelRecord)
        return;
    const CChannelItem& channel = *target.channelRecord;
    switch (id) {
    case kCmdChannelJoin:
        Send(target, RejoinLine({channel.name, channel.password}));
        break;
    case kCmdChannelPart:
    case kCmdChannelPartMsg:
        Part(target, id == kCmdChannelPartMsg);
        break;
    case kCmdChannelTopic:
        if (const std::optional<QString> text =
                m_services.dialogs.AskMessage(MessageKind::Topic, target.item, channel.status.topic))
            Send(target, TopicLine(JoinedName(channel), *text));
        break;
    case kCmdChannelMode:
        if (const std::optional<QString> changes =
                m_services.dialogs.AskChannelModes(target.item, channel.status.modes))
            for (const QString& line : ModeLines(JoinedName(channel), *changes))
                Send(target, line);
        break;
    case kCmdChannelInvite:
        if (const std::optional<QString> nick = m_services.dialogs.AskMessage(MessageKind::Invite, target.item, {}))
            Send(target, QStringLiteral("INVITE ") + *nick + u' ' + JoinedName(channel));
        break;
    case kCmdChannelBanList:
    case kCmdChannelExceptList:
    case kCmdChannelInviteList:
    case kCmdChannelReOpList:
        m_services.dialogs.ShowMaskList(target.item, id - kCmdChannelBanList);
        break;
    case kCmdChannelAutoOpList:
        m_services.dialogs.ShowGroup(kGroupAutoOp, target.item, {});
        break;
    case kCmdChannelOpenLogFolder:
        OpenLogFolder(target);
        break;
    case kCmdChannelDelete:
        if (!AskCommandQuestion(m_services, m_window, kStringDeleteItem))
            break;
        m_services.tree.DeleteItem(target.item);
        m_window.UpdateCaption();
        SaveCommandItems(m_services);
        break;
    case kCmdChannelSetup:
        Setup(target);
        break;
    default:
        break;
    }
}

bool CChannelCommands::Send(const CCommandTarget& target, const QString& line)
{
    return SendCommandLine(m_services, target.server, line);
}

void CChannelCommands::Part(const CCommandTarget& target, bool askMessage)
{
    if (m_services.settings.authority.warnsOfLoseOp && !target.OwnModesHold(u'r') &&
        IsLastOperator(m_services.users, target.item, target.OwnNick()) &&
        !AskCommandQuestion(m_services, m_window, kStringLoseOp))
        return;
    QString message = target.serverRecord->partMessage;
    if (askMessage) {
        const std::optional<QString> asked = m_services.dialogs.AskMessage(MessageKind::Part, target.item, message);
        if (!asked)
            return;
        message = *asked;
    }
    Send(target, PartLine(JoinedName(*target.channelRecord), message));
}

void CChannelCommands::OpenLogFolder(const CCommandTarget& target)
{
    const QString path = m_services.logFilePath ? m_services.logFilePath(target.item) : QString();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_services.beeper.Beep();
        return;
    }
    m_services.urlOpener.OpenUrl(QUrl::fromLocalFile(folder), false);
}

void CChannelCommands::Setup(const CCommandTarget& target)
{
    CChannelItem& record = *target.channelRecord;
    if (!m_services.dialogs.EditChannelItem(target.server, target.item, record, nullptr))
        return;
    CServerTree& tree = m_services.tree;
    const int kind = tree.GetItemKind(target.item);
    if (tree.GetItemKind(target.server) != kKindServerRegistered &&
        (kind == kKindChannelNotJoined || kind == kKindChannelJoinPending))
        tree.SetItemKind(target.item, record.autoJoin ? kKindChannelJoinPending : kKindChannelNotJoined);
    m_window.UpdateCaption();
    SaveCommandItems(m_services);
}
