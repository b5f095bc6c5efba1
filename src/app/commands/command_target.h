#pragma once

#include "platform/item_id.h"

#include <QString>

class CServerTree;
class CUserListModel;
struct CChannelItem;
struct CServerItem;

// What a command acts on: the item selected in the server tree, the server item that owns it, their
// records and kinds. Records are null when missing.
struct CCommandTarget
{
    ItemId item = kNoItem;
    ItemId server = kNoItem;
    CServerItem* serverRecord = nullptr;
    CChannelItem* channelRecord = nullptr;
    int serverState = 0;
    int itemState = 0;

    static CCommandTarget Selected(CServerTree& tree);

    // The own nick: the connection's current one, else the configured nickname.
    QString OwnNick() const;
    bool OwnModesHold(QChar letter) const;
};

// Whether leaving the channel takes its last operator away: more than one member, exactly one of
// operator level or more, and that one is the own nick.
bool IsLastOperator(const CUserListModel& users, ItemId channel, const QString& ownNick);
