#include "irc/dispatch/dispatcher.h"

#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/ctcp_flood_guard.h"
#include "irc/dispatch/dcc_offers.h"
#include "irc/dispatch/dispatcher_items.h"
#include "irc/dispatch/dispatcher_ui.h"
#include "irc/protocol/ctcp_reply.h"
#include "irc/protocol/dcc_offer.h"
#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"

#include <QList>

// Private messages and talks, CTCP queries and replies, and DCC offers.

namespace {

// DCC offers are answered by [DccRecv] ActionOnRequest and [DccChat] Action the same way.
enum OfferAction : int
{
    kOfferAsk = 0,     // list the file, or show the chat request
    kOfferAccept = 1,  // start the transfer, or connect the chat
    kOfferByGroup = 2, // accept for a sender in a group with the DCC bit
};

} // namespace

void CMessageDispatcher::OnPrivateMessage(CCall& call)
{
    CIrcMessage& message = call.message;
    if (!IsMe(call, message.targetNick)) {
        PlaySound(call.channel != kNoItem ? call.channel : call.server, kSoundMessage);
        Print(call);
        return;
    }
    ItemId talk = m_tree.FindChildItem(call.server, message.nick);
    if (!m_tree.IsTalkItem(talk))
        talk = kNoItem;
    if (talk != kNoItem) {
        PlaySound(talk, kSoundTalk);
        Print(call);
        return;
    }
    if (message.code == kIrcNotice && m_settings.event.ignoreNoticeTalk) {
        Print(call);
        return;
    }
    talk = OpenTalkItem(m_tree, m_users, call.server, message.nick);
    PlaySound(talk != kNoItem ? talk : call.server, kSoundNewTalk);
    if (talk != kNoItem && m_settings.event.activateOnTalk)
        m_tree.SelectItem(talk);
    Print(call);
}

void CMessageDispatcher::OnCtcpQuery(CCall& call)
{
    CIrcMessage& message = call.message;
    const QString whole = message.trailing;
    const QList<QStringView> pieces = QStringView(whole).split(u' ', Qt::SkipEmptyParts);
    const QString first = pieces.isEmpty() ? QString() : pieces.front().toString();
    const QString type = first.toUpper();

    const std::uint32_t now = Now();
    if (call.serverRecord) {
        CServerStatus& status = call.serverRecord->status;
        if (!IsCtcpReplyBlocked(status, now, m_settings.dccCtcp.blockCtcp != 0, m_settings.dccCtcp.blockCtcpSpan)) {
            CCtcpAnswerData data;
            data.userInfo = call.serverRecord->userInfo;
            if (type == u"TIME")
                data.localTime = m_services.localTime();
            const QString argument = pieces.size() > 1 ? pieces[1].toString() : QString();
            const QString answer = CtcpQueryAnswer(type, message.nick, argument, data);
            if (!answer.isEmpty())
                Send(call.server, answer);
        }
        NoteCtcpQuery(status, now);
    }

    message.trailing = first;
    Print(call);
    message.trailing = whole;
}

void CMessageDispatcher::OnCtcpReply(CCall& call)
{
    CIrcMessage& message = call.message;
    const QString whole = message.trailing;
    message.trailing = CtcpReplyText(whole, Now());
    Print(call);
    message.trailing = whole;
}

void CMessageDispatcher::OnDcc(CCall& call)
{
    CIrcMessage& message = call.message;
    const QString& text = message.trailing;
    const QString kind = DccOfferKind(text);
    IDccOffers* dcc = m_services.dcc;
    auto senderInDccGroup = [&] {
        return MatchUserGroups(&m_tree, m_settings.userGroups, call.server, message.prefix, kPolicyAcceptDcc);
    };

    if (kind == u"SEND") {
        CDccFileOffer offer = ParseDccSend(text);
        offer.server = call.server;
        offer.nick = message.nick;
        switch (m_settings.dccRecv.actionOnRequest) {
        case kOfferAsk:
            offer.start = false;
            break;
        case kOfferAccept:
            offer.start = true;
            break;
        case kOfferByGroup:
            offer.start = senderInDccGroup();
            break;
        default:
            return;
        }
        if (dcc)
            dcc->AddFileOffer(offer);
        return;
    }
    if (kind == u"ACCEPT" || kind == u"RESUME") {
        CDccResumePosition position = ParseDccResumePosition(text);
        position.server = call.server;
        position.nick = message.nick;
        if (dcc && kind == u"ACCEPT")
            dcc->OnDccAccept(position);
        else if (dcc)
            dcc->OnDccResume(position);
        return;
    }
    if (kind != u"CHAT")
        return;

    CDccChatOffer offer = ParseDccChat(text);
    offer.server = call.server;
    offer.nick = message.nick;
    switch (m_settings.dccChat.action) {
    case kOfferAsk:
        if (m_services.ui && m_services.ui->DccChatDialogCount() < m_settings.dccChat.dialogLimit)
            m_services.ui->OpenDccChatDialog(offer);
        break;
    case kOfferAccept:
        AcceptDccChat(m_tree, m_users, dcc, m_settings.dccChat, offer);
        break;
    case kOfferByGroup:
        if (senderInDccGroup())
            AcceptDccChat(m_tree, m_users, dcc, m_settings.dccChat, offer);
        break;
    default:
        break;
    }
    PlaySound(call.server, kSoundDccChatRequest);
    const QString whole = message.trailing;
    message.trailing = DccOfferSummary(whole);
    Print(call);
    message.trailing = whole;
}
