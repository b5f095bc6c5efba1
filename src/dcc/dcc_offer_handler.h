#pragma once

#include "irc/dispatch/dcc_offers.h"

class CDccChats;
class CDccRecvList;
class CDccSendList;

// The dispatcher's DCC offers, handed to the transfer lists and the chat sockets (without chats the
// chat calls do nothing).
class CDccOfferHandler : public IDccOffers
{
public:
    CDccOfferHandler(CDccRecvList& receives, CDccSendList& sends, CDccChats* chats = nullptr)
        : m_receives(receives), m_sends(sends), m_chats(chats)
    {}

    void AddFileOffer(const CDccFileOffer& offer) override;
    void OnDccAccept(const CDccResumePosition& accept) override;
    void OnDccResume(const CDccResumePosition& resume) override;
    void RenameNick(ItemId server, const QString& oldNick, const QString& newNick) override;
    void CloseChat(ItemId chatItem) override;
    void ConnectChat(ItemId chatItem, const QString& address, std::uint16_t port) override;

private:
    CDccRecvList& m_receives;
    CDccSendList& m_sends;
    CDccChats* m_chats;
};
