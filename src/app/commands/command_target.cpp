#include "app/commands/command_target.h"

#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "irc/members/user_list.h"

CCommandTarget CCommandTarget::Selected(CServerTree& tree)
{
    CCommandTarget target;
    target.item = tree.GetSelectedItem();
    target.server = tree.GetServerItem(target.item);
    target.serverRecord = tree.Records().FindServerItem(target.server);
    target.channelRecord = tree.Records().FindChannelItem(target.item);
    target.serverState = target.server != kNoItem ? tree.GetItemKind(target.server) : 0;
    target.itemState = tree.GetItemKind(target.item);
    return target;
}

QString CCommandTarget::OwnNick() const
{
    if (!serverRecord)
        return {};
    return serverRecord->status.currentNick.isEmpty() ? serverRecord->nickname : serverRecord->status.currentNick;
}

bool CCommandTarget::OwnModesHold(QChar letter) const
{
    return serverRecord && serverRecord->status.userModes.contains(letter);
}

bool IsLastOperator(const CUserListModel& users, ItemId channel, const QString& ownNick)
{
    return users.CountUsers(channel, kLevelNone) > 1 && users.CountUsers(channel, kLevelOp) == 1 &&
           users.GetUserLevel(channel, ownNick) >= kLevelOp;
}
