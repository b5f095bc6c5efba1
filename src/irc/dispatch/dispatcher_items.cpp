#include "irc/dispatch/dispatcher_items.h"

#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/dcc_settings.h"
#include "irc/dispatch/dcc_offers.h"
#include "irc/dispatch/dispatcher_ui.h"
#include "irc/members/user_list.h"

ItemId OpenTalkItem(CServerTree& tree, CUserListModel& users, ItemId server, const QString& nick)
{
    const ItemId talk = tree.AddItem(server, nick, kKindTalkOpen);
    if (talk == kNoItem)
        return kNoItem;
    users.AddUser(talk, nick);
    if (const CServerItem* record = tree.Records().FindServerItem(server);
        record && !record->status.currentNick.isEmpty())
        users.AddUser(talk, record->status.currentNick);
    tree.UpdateItemText(talk);
    return talk;
}

ItemId AcceptDccChat(CServerTree& tree, CUserListModel& users, IDccOffers* dcc, const CDccChatSettings& settings,
                     const CDccChatOffer& offer)
{
    const ItemId chat = tree.AddItem(offer.server, u'@' + offer.nick, kKindDccChatClosed);
    if (chat == kNoItem)
        return kNoItem;
    if (settings.activate)
        tree.SelectItem(chat);
    const int kind = tree.GetItemKind(chat);
    if (kind == kKindDccChatConnecting && dcc)
        dcc->CloseChat(chat);
    if (kind != kKindDccChatConnecting && kind != kKindDccChatClosed)
        return chat;
    users.AddUser(chat, offer.nick);
    tree.UpdateItemText(chat);
    if (dcc)
        dcc->ConnectChat(chat, offer.address, offer.port);
    return chat;
}
