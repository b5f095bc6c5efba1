#include "irc/dispatch/dispatcher.h"

#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "irc/dispatch/channel_modes.h"
#include "irc/dispatch/dispatcher_ui.h"
#include "irc/members/user_list.h"
#include "irc/protocol/ctcp_reply.h"
#include "irc/protocol/irc_message.h"
#include "irc/protocol/numerics.h"
#include "platform/wide_format.h"

#include <QList>

#include <ctime>

// The numeric replies: which ones are shown, and what the whois, channel-list, mask-list, NAMES, WHO,
// MODE and TOPIC replies change.

namespace {

// Whois replies that only an open dialog shows in place of the line.
bool IsWhoisDetail(int code)
{
    switch (code) {
    case kRplAway:
    case kRplWhoisServer:
    case kRplWhoisOperator:
    case kRplWhoisIdle:
    case kRplWhoisChannels:
    case kRplWhoisHost:
    case kRplWhoisSecure:
        return true;
    default:
        return false;
    }
}

QString IdleText(QStringView seconds)
{
    const long long total = seconds.toLongLong();
    return FormatString(u"%d:%02d:%02d", total / 3600, (total / 60) % 60, total % 60);
}

QString SignOnText(std::uint32_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return FormatString(u"%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec);
}

// The mask list of an entry or end numeric, and whether it is the end; -1 for other codes.
int MaskListOf(int code, bool* end)
{
    switch (code) {
    case kRplBanList:
    case kRplEndOfBanList:
        *end = code == kRplEndOfBanList;
        return 0;
    case kRplExceptList:
    case kRplEndOfExceptList:
        *end = code == kRplEndOfExceptList;
        return 1;
    case kRplInviteList:
    case kRplEndOfInviteList:
        *end = code == kRplEndOfInviteList;
        return 2;
    case kRplReopList:
    case kRplEndOfReopList:
        *end = code == kRplEndOfReopList;
        return 3;
    default:
        return -1;
    }
}

} // namespace

void CMessageDispatcher::OnNumeric(CCall& call)
{
    CIrcMessage& message = call.message;
    CServerStatus* status = call.serverRecord ? &call.serverRecord->status : nullptr;
    const bool joined = call.kind == kKindChannelJoined;
    switch (message.code) {
    case kRplWelcome:
        OnWelcome(call);
        return;
    case kRplUModeIs:
        ApplyModeChange(message, kNoItem, message.trailing, m_tree.Records(), m_users, m_services.maskLists);
        return;
    case kRplIsOn:
        call.print = !message.trailing.isEmpty();
        return;
    case kRplUnAway:
    case kRplNowAway:
        if (status)
            status->userModes = ApplyModeString(status->userModes, message.code == kRplUnAway ? u"-a" : u"+a", false);
        return;
    case kRplWhoisUser:
    case kRplWhowasUser:
    case kRplEndOfWhois:
    case kRplEndOfWhowas:
        OnWhoisReply(call);
        return;
    case kRplEndOfWho:
        if (m_tree.IsSelected(call.channel)) {
            m_users.UpdateGroupIcons();
            m_users.Sort();
        }
        call.print = false;
        return;
    case kRplList:
    case kRplListEnd:
    case kRplChannelUrl:
    case kRplCreationTime:
    case kErrTooManyMatches:
        OnListReply(call);
        return;
    case kRplChannelModeIs:
        if (joined) {
            ApplyModeChange(message, call.channel, ModeTextOfMessage(message), m_tree.Records(), m_users,
                            m_services.maskLists);
            RefreshCaption();
        }
        return;
    case kRplTopic:
        if (joined && call.channelRecord) {
            call.channelRecord->status.topic = message.trailing;
            RefreshCaption();
        }
        return;
    case kRplTopicWhoTime:
        call.print = false;
        return;
    case kRplReopList:
    case kRplEndOfReopList:
    case kRplInviteList:
    case kRplEndOfInviteList:
    case kRplExceptList:
    case kRplEndOfExceptList:
    case kRplBanList:
    case kRplEndOfBanList:
        OnMaskListReply(call);
        return;
    case kRplWhoReply:
        m_users.SetUserAddress(call.server, message.targetNick, message.user, message.host, false);
        call.print = false;
        return;
    case kRplNamReply:
        OnNames(call);
        return;
    case kRplEndOfNames:
        OnEndOfNames(call);
        return;
    case kErrNoSuchChannel:
        OnNoSuchChannel(call);
        return;
    case kErrTooManyTargets:
        if (message.channel.startsWith(u'!') && call.kind == kKindChannelJoinPending)
            OnFailedJoin(call);
        return;
    case kErrTooManyChannels:
    case kErrChannelIsFull:
    case kErrInviteOnlyChan:
    case kErrBannedFromChan:
    case kErrBadChannelKey:
    case kErrBadChanMask:
        OnFailedJoin(call);
        return;
    case kErrNicknameInUse:
    case kErrUnavailResource:
        if (message.channel.isEmpty())
            OnNickInUse(call);
        else if (message.code == kErrUnavailResource)
            OnFailedJoin(call);
        return;
    default:
        if (IsWhoisDetail(message.code))
            OnWhoisReply(call);
        return;
    }
}

void CMessageDispatcher::OnWhoisReply(CCall& call)
{
    CIrcMessage& message = call.message;
    const int code = message.code;
    if (code == kRplEndOfWhois || code == kRplEndOfWhowas) {
        call.print = false;
        return;
    }
    IDispatcherUi* ui = m_services.ui;
    if (code == kRplWhoisUser || code == kRplWhowasUser) {
        call.print = false;
        if (IWhoisDialog* dialog = ui ? ui->OpenWhoisDialog(call.server, message.targetNick) : nullptr)
            dialog->BeginWhois(message.user, message.host, message.trailing);
        return;
    }
    IWhoisDialog* dialog = ui ? ui->FindWhoisDialog(call.server, message.targetNick) : nullptr;
    if (!dialog)
        return;
    call.print = false;
    switch (code) {
    case kRplAway:
        dialog->SetAway(message.trailing);
        break;
    case kRplWhoisServer:
        dialog->SetServer(FormatString(u"%s / %s", message.parameters[1], message.trailing));
        break;
    case kRplWhoisIdle:
        dialog->SetIdle(IdleText(message.parameters[1]));
        if (const std::uint32_t signOn = ReadUnsigned32(message.parameters[2]); signOn != 0)
            dialog->SetSignOn(SignOnText(signOn));
        break;
    case kRplWhoisChannels: {
        QStringList channels;
        for (QStringView word : QStringView(message.trailing).split(u' ', Qt::SkipEmptyParts))
            channels.append(word.toString());
        dialog->AddChannels(channels);
        break;
    }
    default:
        break;
    }
}

void CMessageDispatcher::OnListReply(CCall& call)
{
    CIrcMessage& message = call.message;
    const bool extended = call.serverRecord && call.serverRecord->status.extendedList;
    IChannelListDialog* dialog = m_services.ui ? m_services.ui->FindChannelListDialog(call.server) : nullptr;
    switch (message.code) {
    case kRplList:
        call.print = false;
        if (dialog)
            dialog->AddChannel(message.channel, message.parameters[1], QString(), message.trailing);
        return;
    case kRplListEnd:
        call.print = false;
        if (dialog)
            dialog->OnListEnd();
        return;
    case kErrTooManyMatches:
        if (dialog)
            dialog->OnListEnd();
        return;
    case kRplChannelUrl:
        if (!extended)
            return;
        call.print = false;
        if (dialog)
            dialog->AddChannel(message.channel, message.parameters[1], message.parameters[2], message.trailing);
        return;
    case kRplCreationTime:
        call.print = false;
        if (extended && dialog)
            dialog->OnListEnd();
        return;
    default:
        return;
    }
}

void CMessageDispatcher::OnMaskListReply(CCall& call)
{
    call.print = false;
    bool end = false;
    const int list = MaskListOf(call.message.code, &end);
    if (list < 0 || call.channel == kNoItem)
        return;
    if (end) {
        if (m_services.ui)
            m_services.ui->EndMaskList(call.channel, list);
    } else if (IMaskListDialogs* dialogs = m_services.maskLists) {
        // The mask is the parameter after the channel: servers send who set it and when after it, and
        // not all of them with a ":".
        const CIrcMessage& message = call.message;
        const QString& mask = message.parameters[1].isEmpty() ? message.trailing : message.parameters[1];
        if (!mask.isEmpty())
            dialogs->ChangeMask(call.channel, list, true, mask);
    }
}

void CMessageDispatcher::OnNames(CCall& call)
{
    if (call.kind != kKindChannelJoined)
        return;
    const int added = m_users.AddNames(call.channel, call.message.trailing);
    m_tree.UpdateItemText(call.channel);
    call.print = added == 0;
}
