#pragma once

#include "irc/protocol/dcc_offer.h"
#include "platform/item_id.h"

#include <QString>

#include <cstdint>

// What the dispatcher hands to the DCC side, which lives in a higher layer. The program implements it
// over its transfer lists and chat sockets; tests record what they are given. Every call is on the UI
// thread, from inside the handling of a received line: none may run a nested event loop.
// The DCC transfer lists and chat sockets.
class IDccOffers
{
public:
    virtual ~IDccOffers() = default;
    // A file offer for the receive list.
    virtual void AddFileOffer(const CDccFileOffer& offer) = 0;
    // DCC ACCEPT: the answer to our resume request (receive list).
    virtual void OnDccAccept(const CDccResumePosition& accept) = 0;
    // DCC RESUME: a receiver asks to resume one of our offers (send list).
    virtual void OnDccResume(const CDccResumePosition& resume) = 0;
    // A nick change on a server, for the rows of both lists.
    virtual void RenameNick(ItemId server, const QString& oldNick, const QString& newNick) = 0;
    // The chat socket of a DCC chat item: close it, or connect it to the peer.
    virtual void CloseChat(ItemId chatItem) = 0;
    virtual void ConnectChat(ItemId chatItem, const QString& address, std::uint16_t port) = 0;
};
