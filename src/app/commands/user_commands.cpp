#include "app/commands/user_commands.h"

#include "app/commands/command_target.h"
#include "app/frame/commands/frame_command_ids.h"
#include "app/user_list/user_list_commands.h"
#include "app/util/clipboard.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/dispatcher_items.h"
#include "irc/members/user_list.h"
#include "irc/protocol/ban_mask.h"
#include "platform/tick_clock.h"
#include "platform/wide_format.h"
#include "view/log_view/beeper.h"

#include <QHostAddress>
#include <QHostInfo>

namespace {

enum UserCommand : std::uint16_t
{
    kGiveOp = 32840,
    kStripOp = 32841,
    kGiveVoice = 32842,
    kStripVoice = 32843,
    kKick = 32844,
    kBan = 32845,
    kCtcpPing = 32846,
    kCtcpTime = 32847,
    kCtcpUserInfo = 32848,
    kCtcpClientInfo = 32849,
    kCtcpVersion = 32850,
    kDccSend = 32851,
    kDccChat = 32852,
    kAddGroup1 = 32853,
    kAddGroup6 = 32858,
    kWhois = 32859,
    kTalk = 32860,
    kCopyIp = 32861,
};

// The sign and letter of a batched mode change; none for kicks.
struct CModeChange
{
    QChar sign;
    QChar letter;
};

std::optional<CModeChange> ModeChangeOf(std::uint16_t id)
{
    switch (id) {
    case kGiveOp:
        return CModeChange{u'+', u'o'};
    case kStripOp:
        return CModeChange{u'-', u'o'};
    case kGiveVoice:
        return CModeChange{u'+', u'v'};
    case kStripVoice:
        return CModeChange{u'-', u'v'};
    case kBan:
        return CModeChange{u'+', u'b'};
    default:
        return std::nullopt;
    }
}

// Whether a member of that level takes the change: op to those below op, op taken from ops only (not
// from admins and owners), voice to those without a prefix, voice taken from voiced members only.
bool TakesChange(std::uint16_t id, int level)
{
    switch (id) {
    case kGiveOp:
        return level < kLevelOp;
    case kStripOp:
        return level == kLevelOp;
    case kGiveVoice:
        return level < kLevelVoice;
    case kStripVoice:
        return level == kLevelVoice;
    default:
        return true;
    }
}

QString CtcpWord(std::uint16_t id)
{
    switch (id) {
    case kCtcpTime:
        return QStringLiteral("TIME");
    case kCtcpUserInfo:
        return QStringLiteral("USERINFO");
    case kCtcpClientInfo:
        return QStringLiteral("CLIENTINFO");
    case kCtcpVersion:
        return QStringLiteral("VERSION");
    default:
        return {};
    }
}

QString LookUpHost(const QString& host)
{
    const QHostInfo info = QHostInfo::fromName(host);
    return info.error() == QHostInfo::NoError && !info.addresses().isEmpty() ? info.addresses().first().toString()
                                                                             : QString();
}

} // namespace

void CUserCommands::Run(std::uint16_t id)
{
    const CCommandTarget target = CCommandTarget::Selected(m_services.tree);
    if (!target.serverRecord || !target.channelRecord)
        return;
    const QStringList nicks = m_window.SelectedNicks();
    if (id >= kGiveOp && id <= kBan) {
        RunBatched(id, target, nicks);
        return;
    }
    if (id >= kAddGroup1 && id <= kAddGroup6) {
        AddToGroup(id - kAddGroup1, target, nicks);
        return;
    }
    switch (id) {
    case kCtcpPing: {
        for (const QString& nick : nicks) {
            const std::uint32_t tick = m_services.tickCount ? m_services.tickCount() : GetTickCount();
            Send(target, FormatString(u"PRIVMSG %s :\x01PING %u\x01", nick, tick));
        }
        break;
    }
    case kCtcpTime:
    case kCtcpUserInfo:
    case kCtcpClientInfo:
    case kCtcpVersion:
        for (const QString& nick : nicks)
            Send(target, FormatString(u"PRIVMSG %s :\x01%s\x01", nick, CtcpWord(id)));
        break;
    case kDccSend: {
        if (!m_services.dccSendTasks)
            break;
        const std::optional<QString> file = m_services.dialogs.AskFileToSend();
        if (!file)
            break;
        for (const QString& nick : nicks)
            m_services.dccSendTasks->AddSendTask(target.server, nick, *file);
        break;
    }
    case kDccChat:
        OfferChats(target, nicks);
        break;
    case kWhois:
        for (const QString& nick : nicks)
            Send(target, m_services.settings.action.moreWhoisInfo ? FormatString(u"WHOIS %s %s", nick, nick)
                                                                  : FormatString(u"WHOIS %s", nick));
        break;
    case kTalk: {
        ItemId talk = kNoItem;
        for (const QString& nick : nicks)
            talk = OpenTalkItem(m_services.tree, m_services.users, target.server, nick);
        if (talk != kNoItem)
            m_services.tree.SelectItem(talk);
        break;
    }
    case kCopyIp:
        CopyAddresses(target, nicks);
        break;
    default:
        break;
    }
}

bool CUserCommands::Send(const CCommandTarget& target, const QString& line)
{
    return SendCommandLine(m_services, target.server, line);
}

QString CUserCommands::BanMaskOf(const CCommandTarget& target, const QString& nick) const
{
    QString address = m_services.users.GetUserAddress(target.item, nick);
    if (address.isEmpty())
        address = QStringLiteral("@*"); // unknown: any user at any host
    return MakeBanMask(QString(nick + u'!' + address), BanMaskOptions(m_services.settings.authority));
}

void CUserCommands::RunBatched(std::uint16_t id, const CCommandTarget& target, const QStringList& nicks)
{
    const CAuthoritySettings& authority = m_services.settings.authority;
    QString kickMessage = authority.kickMessage;
    if (id == kKick && authority.inputKickMessage) {
        const std::optional<QString> asked = m_services.dialogs.AskMessage(MessageKind::Kick, target.item, kickMessage);
        if (!asked)
            return;
        kickMessage = *asked;
    }
    const std::optional<CModeChange> change = ModeChangeOf(id);
    CBatch batch;
    for (const QString& nick : nicks) {
        if (!TakesChange(id, m_services.users.GetUserLevel(target.item, nick)))
            continue;
        if (change) {
            if (batch.letters.isEmpty())
                batch.letters += change->sign;
            batch.letters += change->letter;
            batch.parameters += u' ' + (id == kBan ? BanMaskOf(target, nick) : nick);
        }
        if (id == kKick || id == kBan)
            batch.kicks += u',' + nick;
        if (++batch.count == kBatchSize)
            Flush(id, target, batch, kickMessage);
    }
    if (batch.count != 0)
        Flush(id, target, batch, kickMessage);
}

void CUserCommands::Flush(std::uint16_t id, const CCommandTarget& target, CBatch& batch, const QString& kickMessage)
{
    const CChannelItem& channel = *target.channelRecord;
    const QString joinedName = channel.status.joinedName.isEmpty() ? channel.name : channel.status.joinedName;
    if (id != kKick)
        Send(target, FormatString(u"MODE %s %s %s", joinedName, batch.letters, batch.parameters.mid(1)));
    if (id == kKick || (id == kBan && m_services.settings.authority.kickWithBan))
        Send(target, FormatString(u"KICK %s %s :%s", joinedName, batch.kicks.mid(1), kickMessage));
    batch = CBatch();
}

void CUserCommands::OfferChats(const CCommandTarget& target, const QStringList& nicks)
{
    if (!m_services.dccChats)
        return;
    CServerTree& tree = m_services.tree;
    ItemId chat = kNoItem;
    for (const QString& nick : nicks) {
        chat = tree.AddItem(target.server, u'@' + nick, kKindDccChatClosed);
        if (chat == kNoItem)
            continue;
        const int kind = tree.GetItemKind(chat);
        if (kind == kKindDccChatConnecting)
            m_services.dccChats->Close(chat);
        if (kind != kKindDccChatConnecting && kind != kKindDccChatClosed)
            continue;
        m_services.users.AddUser(chat, nick);
        tree.UpdateItemText(chat);
        m_services.dccChats->Offer(chat);
    }
    if (chat != kNoItem && m_services.settings.dccChat.activate)
        tree.SelectItem(chat);
}

void CUserCommands::AddToGroup(int group, const CCommandTarget& target, const QStringList& nicks)
{
    QString masks;
    for (const QString& nick : nicks)
        masks += BanMaskOf(target, nick) + QStringLiteral("\r\n");
    if (masks.isEmpty())
        return;
    const bool channel = IsChannelKind(target.itemState);
    m_services.dialogs.ShowGroup(group, group == 0 && channel ? target.item : target.server, masks);
}

void CUserCommands::CopyAddresses(const CCommandTarget& target, const QStringList& nicks)
{
    QString list;
    for (const QString& nick : nicks) {
        const QString address = m_services.users.GetUserAddress(target.item, nick);
        const qsizetype at = address.indexOf(u'@');
        QString host = at >= 0 ? address.mid(at + 1) : QString();
        if (host.isEmpty())
            continue;
        if (m_services.settings.userList.dnsLookup) {
            const QString resolved = m_services.resolveHost ? m_services.resolveHost(host) : LookUpHost(host);
            if (!resolved.isEmpty())
                host = resolved;
        }
        list += u'\n' + host;
    }
    if (list.isEmpty())
        return;
    CopySelectionToClipboard(list.mid(1));
    m_services.beeper.Beep();
}
