#pragma once

#include "core/records/channel_item.h"
#include "core/server_tree/channel_name_match.h"
#include "macro/editors/editable_rows.h"
#include "platform/item_id.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CServerTree;

// The channel page's rows: copies of the server's channel records (talks and DCC chats have none), in
// the order shown, with the selected row. Nothing reaches the tree before ApplyChannelRows.
class CChannelRows
{
public:
    // The columns: name, key, mode, topic, then the marks of EventNotify, UnreadNotify, CatchKeyword.
    static constexpr int kColumnCount = 7;

    // One row per channel child of the server (kinds 6 to 9), in tree order; none for no server.
    void Load(const CServerTree& tree, ItemId server);

    int Count() const { return m_rows.Count(); }
    const CChannelItem& Row(int row) const { return *m_rows.At(row); }
    CChannelItem& Row(int row) { return *m_rows.At(row); }

    int Selected() const { return m_rows.Selected(); }
    void Select(int row) { m_rows.Select(row); }

    // The name of the row that the new name would duplicate: names compare as ISO-2022-JP bytes
    // without regard to ASCII case.
    std::optional<QString> FindDuplicate(const QString& name) const;
    // Appends the row and selects it.
    void Append(const CChannelItem& channel);
    // Removes the selected row; none is selected afterwards.
    void RemoveSelected() { m_rows.DeleteSelected(); }
    void MoveSelectedUp() { m_rows.MoveUp(); }
    void MoveSelectedDown() { m_rows.MoveDown(); }

    // A right click on a mark column (4 to 6) turns its setting over; true when one was.
    bool ToggleColumn(int row, int column);
    void SetAutoJoin(int row, bool autoJoin);
    // Each row's position becomes its order key (the manual sort order of the tree).
    void StoreOrder();

    // What a cell shows: the texts, or "○" in a mark column whose setting is on.
    static QString CellText(const CChannelItem& channel, int column);

    // Whether a button of the page (1062 edit, 1063 delete, 1064 up, 1065 down) may act; up and down
    // need the manual sort order (sortType 3).
    bool Enabled(int controlId, int sortType) const;

private:
    CEditableRows<std::unique_ptr<CChannelItem>> m_rows;
    CChannelNameMatcher m_names;
};

using ChannelLineSender = std::function<bool(ItemId server, const QString& line)>;

// The program's sender: the line goes to the server's connection in the tree (false when the server has
// none, or its state refuses the line). The tree must outlive the sender.
ChannelLineSender SendThroughConnections(const CServerTree& tree);

// Makes the server's channel children what the rows say. Channel children without a row of exactly
// their name are deleted, after the joined ones among them are parted in batched PART lines with the
// server's part message; talks and DCC chats stay. Every row then becomes a child (found or added as
// not joined, in name order) whose record takes the row's settings and keeps its live status; while
// the server is not registered a channel that waits takes kind 7 with AutoJoin, else 9. The children are
// sorted last.
void ApplyChannelRows(CServerTree& tree, ItemId server, const CChannelRows& rows, const ChannelLineSender& send);
