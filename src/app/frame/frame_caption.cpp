#include "app/frame/frame_caption.h"

#include "core/format.h"
#include "core/server_tree/server_tree.h"
#include "irc/members/user_list.h"
#include "res/string_table.h"
#include "view/control_codes.h"
#include "view/format_theme.h"

QString FrameCaption(const CServerTree& tree, const CUserListModel& users, const CFormatTheme& formats)
{
    const ItemId item = tree.GetSelectedItem();
    const ItemId serverItem = tree.GetServerItem(item);
    const CServerItem* server = tree.Records().FindServerItem(serverItem);
    if (!server || item == kNoItem)
        return LoadResourceString(128);
    const CChannelItem* channel = tree.Records().FindChannelItem(item);
    const QString nick = server->status.currentNick.isEmpty() ? server->nickname : server->status.currentNick;

    CFormat format;
    format.Set(u'n', nick);
    if (channel) {
        format.Set(u'c', channel->name);
        format.Set(u'm', channel->status.modes);
        format.Set(u't', channel->status.topic);
    } else {
        format.Set(u'c', server->name);
        format.Set(u'm', server->status.userModes);
        format.Set(u't', QString());
    }
    format.Set(u'p', QString::number(users.CountUsers(item)));
    format.Set(u'@', users.GetUserLevel(item, nick) >= kLevelOp ? QStringLiteral("@") : QString());

    QString pattern;
    formats.GetEventFormat(RecordCaption, pattern);
    return StripControlCodes(format.Format(pattern));
}
