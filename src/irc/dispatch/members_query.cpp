#include "irc/dispatch/members_query.h"

#include "core/code_converter.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "irc/connection/irc_socket.h"

namespace {

constexpr int kBothQueries = kQueriedMode | kQueriedWho;

bool IsQueried(const CChannelItem* record)
{
    return record && (record->status.queryFlags & kBothQueries) == kBothQueries;
}

} // namespace

bool QueryNewChannels(CServerTree& tree, ItemId server, const CUserListModel::LineSender& send)
{
    const std::vector<ItemId>& children = tree.GetChildItems(server);
    for (ItemId child : children)
        if (tree.GetItemKind(child) == kKindChannelJoinPending && !IsQueried(tree.Records().FindChannelItem(child)))
            return false;

    const CServerItem* serverRecord = tree.Records().FindServerItem(server);
    const CCodeConverter converter(ConnectionCodePage(serverRecord ? serverRecord->codePage : 50220));
    QString modeList;
    QString whoList;
    auto flush = [&] {
        if (send) {
            if (!modeList.isEmpty())
                send(server, QStringLiteral("MODE ") + modeList.mid(1));
            if (!whoList.isEmpty())
                send(server, QStringLiteral("WHO ") + whoList.mid(1));
        }
        modeList.clear();
        whoList.clear();
    };
    for (ItemId child : std::vector<ItemId>(children)) {
        CChannelItem* record = tree.Records().FindChannelItem(child);
        if (tree.GetItemKind(child) != kKindChannelJoined || !record || IsQueried(record))
            continue;
        const QString& name = record->status.joinedName.isEmpty() ? record->name : record->status.joinedName;
        if (!(record->status.queryFlags & kQueriedMode) && !record->name.startsWith(u'+'))
            modeList += u',' + name;
        if (!(record->status.queryFlags & kQueriedWho))
            whoList += u',' + name;
        record->status.queryFlags |= kBothQueries;
        if (converter.EncodedLength(QStringView(whoList).mid(1)) > kQueryListBytes)
            flush();
    }
    flush();
    return true;
}
