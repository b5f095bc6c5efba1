#include "dcc/dcc_offer_handler.h"

#include "dcc/chat/dcc_chats.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_send_list.h"

void CDccOfferHandler::AddFileOffer(const CDccFileOffer& offer)
{
    m_receives.AddOffer(offer.server, offer.nick, offer.offeredName, offer.localName, offer.host, offer.port,
                        offer.size, offer.mode, offer.start);
}

void CDccOfferHandler::OnDccAccept(const CDccResumePosition& accept)
{
    m_receives.OnDccAccept(accept.server, accept.nick, accept.port, accept.position);
}

void CDccOfferHandler::OnDccResume(const CDccResumePosition& resume)
{
    m_sends.OnDccResume(resume.server, resume.nick, resume.port, resume.position);
}

void CDccOfferHandler::RenameNick(ItemId server, const QString& oldNick, const QString& newNick)
{
    m_receives.RenameNick(server, oldNick, newNick);
    m_sends.RenameNick(server, oldNick, newNick);
}

void CDccOfferHandler::CloseChat(ItemId chatItem)
{
    if (m_chats)
        m_chats->Close(chatItem);
}

void CDccOfferHandler::ConnectChat(ItemId chatItem, const QString& address, std::uint16_t port)
{
    if (m_chats)
        m_chats->Connect(chatItem, address, port);
}
