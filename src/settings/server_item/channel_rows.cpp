#include "settings/server_item/channel_rows.h"

#include "app/commands/message_lines.h"
#include "app/ui_update/update_rules.h"
#include "core/code_converter.h"
#include "core/server_tree/server_tree.h"
#include "irc/connection/irc_socket.h"
#include "res/string_table.h"

#include <map>
#include <utility>

namespace {

constexpr unsigned kMarkText = 61432;

} // namespace

void CChannelRows::Load(const CServerTree& tree, ItemId server)
{
    std::vector<std::unique_ptr<CChannelItem>> rows;
    if (server != kNoItem && tree.IsServerItem(server)) {
        for (ItemId child : tree.GetChildItems(server)) {
            if (!tree.IsChannelItem(child))
                continue;
            if (const CChannelItem* record = tree.Records().FindChannelItem(child))
                rows.push_back(std::make_unique<CChannelItem>(*record));
        }
    }
    m_rows = CEditableRows<std::unique_ptr<CChannelItem>>(std::move(rows));
}

std::optional<QString> CChannelRows::FindDuplicate(const QString& name) const
{
    for (const auto& row : m_rows.Rows())
        if (m_names.Match(row->name, name))
            return row->name;
    return std::nullopt;
}

void CChannelRows::Append(const CChannelItem& channel)
{
    // With no row selected the new row goes last.
    m_rows.Select(-1);
    m_rows.Insert(std::make_unique<CChannelItem>(channel));
}

bool CChannelRows::ToggleColumn(int row, int column)
{
    if (row < 0 || row >= Count())
        return false;
    CChannelItem& channel = Row(row);
    int* setting = column == 4 ? &channel.eventNotify
                 : column == 5 ? &channel.unreadNotify
                 : column == 6 ? &channel.catchKeyword
                               : nullptr;
    if (!setting)
        return false;
    *setting = *setting ? 0 : 1;
    return true;
}

void CChannelRows::SetAutoJoin(int row, bool autoJoin)
{
    if (row >= 0 && row < Count())
        Row(row).autoJoin = autoJoin ? 1 : 0;
}

void CChannelRows::StoreOrder()
{
    for (int i = 0; i < Count(); ++i)
        Row(i).orderKey = i;
}

QString CChannelRows::CellText(const CChannelItem& channel, int column)
{
    const auto mark = [](int on) { return on ? LoadResourceString(kMarkText) : QString(); };
    switch (column) {
    case 0:
        return channel.name;
    case 1:
        return channel.password;
    case 2:
        return channel.mode;
    case 3:
        return channel.topic;
    case 4:
        return mark(channel.eventNotify);
    case 5:
        return mark(channel.unreadNotify);
    case 6:
        return mark(channel.catchKeyword);
    default:
        return QString();
    }
}

bool CChannelRows::Enabled(int controlId, int sortType) const
{
    return ChannelPageEnabled(static_cast<std::uint16_t>(controlId), Selected(), Count(), sortType);
}

ChannelLineSender SendThroughConnections(const CServerTree& tree)
{
    return [&tree](ItemId server, const QString& line) {
        CIrcSocket* connection = FindIrcSocket(tree, server);
        return connection != nullptr && connection->SendLine(line) == 1;
    };
}

void ApplyChannelRows(CServerTree& tree, ItemId server, const CChannelRows& rows, const ChannelLineSender& send)
{
    const CServerItem* serverRecord = tree.Records().FindServerItem(server);
    if (!serverRecord)
        return;
    std::map<QString, const CChannelItem*> byName;
    for (int i = 0; i < rows.Count(); ++i)
        byName.emplace(rows.Row(i).name, &rows.Row(i));

    std::vector<ItemId> removed;
    QStringList joined;
    for (ItemId child : tree.GetChildItems(server)) {
        const CChannelItem* record = tree.Records().FindChannelItem(child);
        if (!record || !tree.IsChannelItem(child) || byName.count(record->name) != 0)
            continue;
        removed.push_back(child);
        if (tree.GetItemKind(child) == kKindChannelJoined)
            joined << (record->status.joinedName.isEmpty() ? record->name : record->status.joinedName);
    }
    const CCodeConverter converter(ConnectionCodePage(serverRecord->codePage));
    const QString partMessage = serverRecord->partMessage;
    for (const QString& line :
         PartAllLines(joined, partMessage, [&](QStringView text) { return converter.EncodedLength(text); }))
        if (send)
            send(server, line);
    for (ItemId child : removed)
        tree.DeleteItem(child);

    const bool registered = tree.GetItemKind(server) == kKindServerRegistered;
    std::vector<std::pair<ItemId, int>> orderKeys;
    for (const auto& [name, copy] : byName) {
        const ItemId child = tree.AddItem(server, name, kKindChannelNotJoined, copy);
        CChannelItem* record = tree.Records().FindChannelItem(child);
        if (!record)
            continue;
        CChannelItem settings = *copy;
        settings.status = record->status;
        *record = settings;
        orderKeys.emplace_back(child, copy->orderKey);
        const int kind = tree.GetItemKind(child);
        if (!registered && (kind == kKindChannelJoinPending || kind == kKindChannelNotJoined))
            tree.SetItemKind(child, copy->autoJoin ? kKindChannelJoinPending : kKindChannelNotJoined, false);
    }
    // Adding a child sorts the others and clears their keys; the rows' order is put back for the last sort.
    for (const auto& [child, key] : orderKeys)
        if (CChannelItem* record = tree.Records().FindChannelItem(child))
            record->orderKey = key;
    tree.SortChildren(server);
}
