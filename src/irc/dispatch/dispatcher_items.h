#pragma once

#include "irc/protocol/dcc_offer.h"
#include "platform/item_id.h"

#include <QString>

class CServerTree;
class CUserListModel;
class IDccOffers;
struct CDccChatSettings;

// Items that the dispatcher and the dialogs open the same way.

// The talk item of a nick under a server, made open (kKindTalkOpen) when missing; the nick and the own current nick
// are entered as its members and its label refreshed. 0 when the tree refuses the item.
ItemId OpenTalkItem(CServerTree& tree, CUserListModel& users, ItemId server, const QString& nick);

// Accepts a DCC chat offer: the chat item "@nick" under the offer's server, made closed (kKindDccChatClosed) when
// missing and selected with [DccChat] Activate; a chat still connecting (kKindDccChatConnecting) is closed first; a
// closed or connecting item gets the nick as its member, its label refreshed and its socket connected to
// the offer's address and port. A connected chat (kKindDccChatConnected) is left alone. The chat item, or 0.
ItemId AcceptDccChat(CServerTree& tree, CUserListModel& users, IDccOffers* dcc, const CDccChatSettings& settings,
                     const CDccChatOffer& offer);
