#include "irc/dispatch/dispatcher.h"

#include "core/format.h"
#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatch/auto_join.h"
#include "irc/dispatch/channel_modes.h"
#include "irc/dispatch/dcc_offers.h"
#include "irc/dispatch/dispatcher_names.h"
#include "irc/dispatch/dispatcher_ui.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"
#include "irc/protocol/numerics.h"
#include "net/address.h"
#include "platform/tick_clock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <thread>

namespace {

constexpr int kTrafficReceivedStyle = 30;
constexpr int kFirstCommandCode = 1000;
constexpr int kLastCommandCode = 1199;

bool IsCommandCode(int code)
{
    return code >= kFirstCommandCode && code <= kLastCommandCode;
}

QString ResolveNumeric(const QString& host)
{
    CAddressList addresses;
    if (!ResolveAddressList(host, 0, AF_INET, addresses) && !ResolveAddressList(host, 0, AF_UNSPEC, addresses))
        return QString();
    QString text;
    if (addresses.empty() || !AddressToText(addresses.front().Data(), addresses.front().length, text))
        return QString();
    return text;
}

// The lookup runs on a thread of its own; its answer comes back through the application's event loop.
void ResolveNumericLater(const QString& host, std::function<void(const QString& numeric)> done)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        done(ResolveNumeric(host));
        return;
    }
    QPointer<QCoreApplication> receiver(application);
    std::thread([host, done = std::move(done), receiver]() mutable {
        const QString numeric = ResolveNumeric(host);
        if (receiver)
            QMetaObject::invokeMethod(
                receiver.data(), [done = std::move(done), numeric] { done(numeric); }, Qt::QueuedConnection);
    }).detach();
}

} // namespace

bool SendOnServerConnection(const CServerTree& tree, ItemId server, const QString& line)
{
    CIrcSocket* socket = FindIrcSocket(tree, server);
    return socket && socket->SendLine(line) != 0;
}

CMessageDispatcher::CMessageDispatcher(CServerTree& tree, CUserListModel& users, const CSettings& settings,
                                       CDispatcherServices services)
    : m_tree(tree), m_users(users), m_settings(settings), m_services(std::move(services)),
      m_alive(std::make_shared<char>(0))
{
    if (!m_services.send)
        m_services.send = [this](ItemId server, const QString& line) {
            return SendOnServerConnection(m_tree, server, line);
        };
    if (!m_services.tickCount)
        m_services.tickCount = [] { return GetTickCount(); };
    if (!m_services.localTime)
        m_services.localTime = [] { return LocalTimeNow(); };
    if (!m_services.resolveHost)
        m_services.resolveHost = ResolveNumericLater;
}

CMessageDispatcher::~CMessageDispatcher() = default;

// ---- frame -------------------------------------------------------------------------------------------

void CMessageDispatcher::Process(CIrcMessage& message)
{
    CCall call{message};
    call.server = message.serverItem;
    call.serverRecord = message.server ? message.server : m_tree.Records().FindServerItem(call.server);
    if (message.code == kIrcJoin)
        message.channel.truncate(ChannelOfJoin(message.channel).size());
    FindChannel(call);

    if (m_services.output)
        m_services.output->AddTrafficLog(call.server, kTrafficReceivedStyle, message.raw);
    call.ignored = IsIgnored(call);

    const std::weak_ptr<char> alive = m_alive;
    Dispatch(call);
    // A handler may have ended the server item (a dialog's answer, a plugin); then nothing is left to do.
    if (alive.expired() || !m_tree.Contains(call.server))
        return;

    if (!IsCommandCode(message.code) && call.print)
        Print(call);
    RememberAddresses(call);
    RememberOwnAddress(call);
}

void CMessageDispatcher::FindChannel(CCall& call) const
{
    const QString& channel = call.message.channel;
    if (call.server == kNoItem || channel.isEmpty())
        return;
    call.channel = m_tree.FindChildItem(call.server, channel);
    if (call.channel == kNoItem && channel.startsWith(u'!') && channel.size() >= 7)
        call.channel = m_tree.FindChildItem(call.server, SafeChannelShortName(channel));
    if (call.channel == kNoItem)
        return;
    call.channelRecord = m_tree.Records().FindChannelItem(call.channel);
    call.kind = m_tree.IsChannelItem(call.channel);
}

bool CMessageDispatcher::IsIgnored(const CCall& call) const
{
    if (!IsCommandCode(call.message.code) || call.message.prefix.isEmpty())
        return false;
    const ItemId item = call.channel != kNoItem ? call.channel : call.server;
    return MatchUserGroups(&m_tree, m_settings.userGroups, item, call.message.prefix, kPolicyIgnore);
}

void CMessageDispatcher::Dispatch(CCall& call)
{
    CIrcMessage& message = call.message;
    switch (message.code) {
    case kIrcPing:
        Send(call.server, QStringLiteral("PONG ") + message.trailing);
        return;
    case kIrcError:
        Print(call);
        return;
    case kIrcNick:
        OnNick(call);
        return;
    case kIrcQuit:
        OnQuit(call);
        return;
    case kIrcJoin:
        OnJoin(call);
        return;
    case kIrcPart:
        OnPart(call);
        return;
    case kIrcTopic:
        OnTopic(call);
        return;
    case kIrcInvite:
        if (!call.ignored)
            OnInvite(call);
        return;
    case kIrcKick:
        OnKick(call);
        return;
    case kIrcMode:
        OnMode(call);
        return;
    case kIrcPrivmsg:
    case kIrcNotice:
    case kIrcAction:
        if (!call.ignored)
            OnPrivateMessage(call);
        return;
    case kIrcDcc:
        if (!call.ignored)
            OnDcc(call);
        return;
    case kIrcCtcpQuery:
        if (!call.ignored && !m_settings.dccCtcp.ignoreCtcp)
            OnCtcpQuery(call);
        return;
    case kIrcCtcpReply:
        if (!call.ignored)
            OnCtcpReply(call);
        return;
    default:
        if (!IsCommandCode(message.code))
            OnNumeric(call);
        return;
    }
}

void CMessageDispatcher::RememberAddresses(const CCall& call)
{
    const CIrcMessage& message = call.message;
    if (message.code == kRplWhoReply || message.host.isEmpty())
        return;
    const bool numeric = IsNumericCode(message.code);
    const QString& nick = numeric ? message.targetNick : message.nick;
    if (!nick.isEmpty())
        m_users.SetUserAddress(call.server, nick, message.user, message.host, true);
}

void CMessageDispatcher::RememberOwnAddress(const CCall& call)
{
    const CIrcMessage& message = call.message;
    if (!call.serverRecord || message.host.isEmpty() || !IsMe(call, message.nick))
        return;
    CServerStatus& status = call.serverRecord->status;
    status.userName = message.user;
    status.host = message.host;
    if (!status.address.isEmpty())
        return;
    status.address = message.host;
    // The host name serves until its number is known; the record is looked up again when the answer
    // comes, since the server item may be gone by then.
    const ItemId server = call.server;
    const QString host = message.host;
    // An answer that comes after the dispatcher ended is dropped: the tree may be gone as well.
    CServerTree& tree = m_tree;
    const std::weak_ptr<char> alive = m_alive;
    m_services.resolveHost(host, [&tree, alive, server, host](const QString& numeric) {
        if (alive.expired())
            return;
        CServerItem* record = tree.Records().FindServerItem(server);
        if (record != nullptr && !numeric.isEmpty() && record->status.address == host)
            record->status.address = numeric;
    });
}

// ---- commands ----------------------------------------------------------------------------------------

void CMessageDispatcher::OnNick(CCall& call)
{
    CIrcMessage& message = call.message;
    Print(call);
    const QString oldNick = message.nick;
    const QString newNick = message.targetNick;
    if (call.serverRecord && IsMe(call, oldNick))
        call.serverRecord->status.currentNick = newNick;
    RenameTalkItems(call.server, oldNick, newNick);
    RefreshCaption();
    m_users.RenameUser(call.server, oldNick, newNick);
    if (m_services.dcc)
        m_services.dcc->RenameNick(call.server, oldNick, newNick);
}

void CMessageDispatcher::RenameTalkItems(ItemId server, const QString& oldNick, const QString& newNick)
{
    auto rename = [&](const QString& oldName, const QString& newName, bool dccChat) {
        const ItemId item = m_tree.FindChildItem(server, oldName);
        const bool matches = dccChat ? m_tree.IsDccChatItem(item) != 0 : m_tree.IsTalkItem(item) != 0;
        CChannelItem* record = m_tree.Records().FindChannelItem(item);
        if (!matches || !record)
            return;
        record->name = newName;
        m_tree.UpdateItemText(item);
    };
    rename(oldNick, newNick, false);
    rename(u'@' + oldNick, u'@' + newNick, true);
}

void CMessageDispatcher::OnQuit(CCall& call)
{
    Print(call);
    m_users.RemoveUserFromServer(call.server, call.message.nick);
    m_tree.UpdateItemText(call.server);
    RefreshCaption();
}

void CMessageDispatcher::OnJoin(CCall& call)
{
    CIrcMessage& message = call.message;
    if (!IsMe(call, message.nick)) {
        if (call.kind != kKindChannelJoined)
            return;
        m_users.AddUser(call.channel, message.prefix);
        m_tree.UpdateItemText(call.channel);
        const QString modes = ModesOnJoin(message.trailing, message.nick);
        if (!modes.isEmpty())
            ApplyModeChange(message, call.channel, modes, m_tree.Records(), m_users, m_services.maskLists);
        Print(call);
        RefreshCaption();
        return;
    }

    const ItemId item = m_tree.AddItem(call.server, SafeChannelShortName(message.channel), kKindChannelJoined);
    CChannelItem* record = m_tree.Records().FindChannelItem(item);
    if (record) {
        m_tree.SetItemKind(item, kKindChannelJoined);
        record->status.joinedName = message.channel;
        record->status.modes.clear();
        record->status.topic.clear();
        record->status.queryFlags = 0;
        if (m_settings.event.activateOnJoin && !record->autoJoin)
            m_tree.SelectItem(item);
    }
    Print(call);
}

void CMessageDispatcher::LeaveChannel(CCall& call, int kind)
{
    m_tree.SetItemKind(call.channel, kind);
    m_users.RemoveUser(call.channel);
    m_tree.UpdateItemText(call.channel);
    if (call.channelRecord) {
        call.channelRecord->status.joinedName.clear();
        // The rejoin flag outlives the part: it is what the server's PART rejoins by.
        call.channelRecord->status.queryFlags &= kind == kKindChannelNotJoined ? kRejoinAfterPart : 0;
    }
}

void CMessageDispatcher::OnPart(CCall& call)
{
    CIrcMessage& message = call.message;
    const bool me = IsMe(call, message.nick);
    if (call.kind == kKindChannelJoined) {
        Print(call);
        if (me) {
            LeaveChannel(call, kKindChannelNotJoined);
            CloseLogFile(call.channel);
        } else {
            m_users.RemoveUser(call.channel, message.nick);
            m_tree.UpdateItemText(call.channel);
        }
        RefreshCaption();
    }
    // The part that the user list sent to be opped again (the echo of the sent PART left the channel
    // already, so this runs whatever the kind was when the server's PART came).
    CChannelItem* record = call.channelRecord;
    if (me && record && m_tree.GetItemKind(call.channel) == kKindChannelNotJoined &&
        (record->status.queryFlags & kRejoinAfterPart)) {
        record->status.queryFlags &= ~kRejoinAfterPart;
        Send(call.server, RejoinLine({record->name, record->password}));
    }
}

void CMessageDispatcher::OnTopic(CCall& call)
{
    if (call.kind == kKindChannelJoined && call.channelRecord)
        call.channelRecord->status.topic = call.message.trailing;
    Print(call);
    RefreshCaption();
}

void CMessageDispatcher::OnInvite(CCall& call)
{
    CIrcMessage& message = call.message;
    Print(call);
    PlaySound(call.server, kSoundInvited);
    const QString& channel = message.channel;
    switch (m_settings.event.actionOnInvite) {
    case 0:
        if (m_services.ui && m_services.ui->InviteDialogCount() < m_settings.event.inviteDialogLimit)
            m_services.ui->OpenInviteDialog(call.server, message.nick, channel);
        break;
    case 1:
        // Only one channel: "JOIN 0" would leave every channel, and a list would join several.
        if (IsSingleChannelName(channel))
            Send(call.server, QStringLiteral("JOIN ") + channel);
        break;
    case 2:
        if (IsSingleChannelName(channel) &&
            MatchUserGroups(&m_tree, m_settings.userGroups, call.server, message.prefix, kPolicyAcceptInvite))
            Send(call.server, QStringLiteral("JOIN ") + channel);
        break;
    default:
        break;
    }
}

void CMessageDispatcher::OnKick(CCall& call)
{
    CIrcMessage& message = call.message;
    if (call.kind != kKindChannelJoined)
        return;
    Print(call);
    if (IsMe(call, message.targetNick)) {
        const QString command = message.command;
        message.command = QStringLiteral("KICKED");
        Print(call);
        message.command = command;
        LeaveChannel(call, kKindChannelLeft);
        PlaySound(call.channel, kSoundKicked);
        if (m_settings.event.rejoinOnKick && call.channelRecord)
            Send(call.server, RejoinLine({call.channelRecord->name, call.channelRecord->password}));
    } else {
        m_users.RemoveUser(call.channel, message.targetNick);
        m_tree.UpdateItemText(call.channel);
    }
    RefreshCaption();
}

void CMessageDispatcher::OnMode(CCall& call)
{
    CIrcMessage& message = call.message;
    Print(call);
    if (call.kind == kKindChannelJoined)
        ApplyModeChange(message, call.channel, ModeTextOfMessage(message), m_tree.Records(), m_users,
                        m_services.maskLists);
    else if (IsMe(call, message.targetNick))
        ApplyModeChange(message, kNoItem, ModeTextOfMessage(message), m_tree.Records(), m_users, m_services.maskLists);
    RefreshCaption();
}

// ---- helpers -----------------------------------------------------------------------------------------

QString CMessageDispatcher::OwnNick(const CCall& call) const
{
    return call.serverRecord ? call.serverRecord->status.currentNick : QString();
}

bool CMessageDispatcher::IsMe(const CCall& call, const QString& nick) const
{
    return call.serverRecord && !nick.isEmpty() && nick == call.serverRecord->status.currentNick;
}

bool CMessageDispatcher::IsOnlyMember(const CCall& call) const
{
    return m_users.CountUsers(call.channel) == 1 && m_users.HasUser(call.channel, OwnNick(call));
}

bool CMessageDispatcher::Send(ItemId server, const QString& line)
{
    return m_services.send(server, line);
}

void CMessageDispatcher::Print(CCall& call)
{
    if (m_services.output)
        m_services.output->Print(call.message, true);
}

void CMessageDispatcher::PlaySound(ItemId item, int sound)
{
    if (m_services.notifications)
        m_services.notifications->PlayEventSound(item, sound);
}

void CMessageDispatcher::RefreshCaption()
{
    if (m_services.notifications)
        m_services.notifications->RefreshCaption();
}

void CMessageDispatcher::CloseLogFile(ItemId item)
{
    if (m_services.views)
        m_services.views->CloseLogFile(item);
}

std::uint32_t CMessageDispatcher::Now() const
{
    return m_services.tickCount();
}
