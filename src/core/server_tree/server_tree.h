#pragma once

#include "core/records/channel_item.h"
#include "core/records/item_registry.h"
#include "core/records/server_item.h"
#include "core/server_tree/channel_name_match.h"
#include "core/server_tree/item_kind.h"
#include "platform/item_id.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The parent of the server items.
constexpr ItemId kTreeRoot = 0xFFFFFFFFu;

// What a view of the tree follows. Every call comes after the change, except OnItemDeleting, which
// comes while the item and its records still exist (children before their parent).
struct CSettings;

class IServerTreeListener
{
public:
    virtual ~IServerTreeListener() = default;
    virtual void OnItemInserted(ItemId /*item*/) {}
    virtual void OnItemDeleting(ItemId /*item*/) {}
    // The label, kind or unread word changed.
    virtual void OnItemChanged(ItemId /*item*/) {}
    virtual void OnChildrenReordered(ItemId /*parent*/) {}
    virtual void OnItemExpanded(ItemId /*item*/, bool /*expanded*/) {}
    virtual void OnSelectionChanged(ItemId /*previous*/, ItemId /*current*/) {}
    virtual void OnDropHighlightChanged(ItemId /*item*/) {}
};

// The server tree without its widget: server items at the root, under each its channel, talk and DCC
// chat items. Each item has a kind (its state, item_kind.h), an unread word and a label. This is the
// only place where items, and with them their records (its registry), come into being and end.
//
// Settings read when used: [ChannelList] SortType and [LogView] ChannelLogMaxLines. The label formats
// come from the theme. UI thread only.
class CServerTree
{
public:
    // The settings and the maker of the records' attachments (null: none are made) must outlive the tree.
    explicit CServerTree(const CSettings& settings, IItemAttachmentMaker* maker = nullptr);
    // Deletes every item, and with them every record.
    ~CServerTree();
    CServerTree(const CServerTree&) = delete;
    CServerTree& operator=(const CServerTree&) = delete;

    // The records of the items.
    CItemRegistry& Records() { return m_records; }
    const CItemRegistry& Records() const { return m_records; }

    void AddListener(IServerTreeListener* listener);
    void RemoveListener(IServerTreeListener* listener);

    // Structure. The parent of a server is kTreeRoot; of an unknown item 0. Children in tree order.
    bool Contains(ItemId item) const;
    ItemId GetParentItem(ItemId item) const;
    const std::vector<ItemId>& GetChildItems(ItemId parent) const;
    const std::vector<ItemId>& GetRootItems() const { return m_rootChildren; }
    QString GetItemText(ItemId item) const;
    bool IsExpanded(ItemId item) const;
    void Expand(ItemId item, bool expand = true);

    // Kinds; 0 for item 0 or an unknown item. The range tests give the kind when it lies in the range.
    int GetItemKind(ItemId item) const;
    int IsServerItem(ItemId item) const;
    int IsChannelItem(ItemId item) const;
    int IsTalkItem(ItemId item) const;
    int IsDccChatItem(ItemId item) const;
    // Item 0 stands for the current item; a server gives itself, its children give it; else 0.
    ItemId GetServerItem(ItemId item = kNoItem) const;

    // Selection, and the drop highlight that a context menu or a drag puts on an item.
    ItemId GetSelectedItem() const { return m_selected; }
    void SelectItem(ItemId item);
    bool IsSelected(ItemId item) const { return item != kNoItem && item == m_selected; }
    ItemId GetDropHighlight() const { return m_dropHighlight; }
    void SetDropHighlight(ItemId item);
    // The drop-highlighted item when there is one, else the selected item.
    ItemId GetCurrentItem() const { return m_dropHighlight != kNoItem ? m_dropHighlight : m_selected; }
    void SetMainWindowMinimized(bool minimized) { m_mainWindowMinimized = minimized; }

    // The first child of parent whose record is named name: server names compare case-insensitively;
    // channel names (the record's, or else its joined name) as ISO-2022-JP bytes without regard to ASCII
    // case, or as UTF-16 with ASCII case folding when that coder cannot hold them. Parent 0 stands for
    // the server of the current item. 0 when none.
    ItemId FindChildItem(ItemId parent, const QString& name) const;

    // The item's unread word; for item 0 the whole tree's: counts added (at most 65535), flags or-ed.
    std::uint32_t GetUnreadState(ItemId item) const;

    // Finds the child named name, or adds it as the last child with the kind and an unread word of 0,
    // makes its record and copies settings into it (the record keeps its own connection, log file and
    // chat socket), expands the parent and sorts its children. Servers always go to the root; other kinds
    // need a server parent (0: the server of the current item). An existing item is returned unchanged.
    // 0 when the kind or parent is not valid.
    ItemId AddItem(ItemId parent, const QString& name, int kind);
    ItemId AddItem(ItemId parent, const QString& name, int kind, const CServerItem* settings);
    ItemId AddItem(ItemId parent, const QString& name, int kind, const CChannelItem* settings);

    // Deletes the item and its children with their records. A deleted selected item passes the selection
    // to its next sibling, else its previous one, else its parent.
    void DeleteItem(ItemId item);
    void DeleteAllItems();

    // Sets the kind; with resort and SortType 1 the item's parent is sorted again.
    void SetItemKind(ItemId item, int kind, bool resort = true);

    // Word 0 resets the item's word. Otherwise flags are or-ed in and the count added, capped at
    // ChannelLogMaxLines (and 65535); on the selected item while the main window is not minimised the
    // word counts as 0. When the word changed, relabels the item and, with SortType 2, sorts its parent.
    void AddUnread(ItemId item, std::uint32_t word);

    // Relabels the item (a server: with its record's name, then all its children).
    void UpdateItemText(ItemId item);

    // Sorts the children of parent (kTreeRoot: the servers) by SortType, keeping the order of equal
    // items, then sets every child's order key to 0.
    void SortChildren(ItemId parent);

    // The theme's part: sorts the root, then each server's children, and relabels every item.
    void ResortAndRelabelAll();

    // Label patterns: "%c" the record's name, "%u" the unread count, "%p" the number of users (each at
    // most 64 characters; defaults "%c" and "%c (%u)").
    void SetLabelFormats(const QString& normal, const QString& unread);
    // The number of users in a channel, for "%p"; none set gives 0.
    void SetMemberCounter(std::function<unsigned(ItemId)> counter) { m_memberCounter = std::move(counter); }

    // Reordering by drag and drop, in the manual order (SortType 3) only.
    bool CanDragItems() const;
    // The dragged item may be placed at target: a sibling that is not itself.
    bool CanPlaceItem(ItemId dragged, ItemId target) const;
    // Places the dragged item before target, or after it when below is set; true when it was placed.
    bool PlaceItem(ItemId dragged, ItemId target, bool below);
    // Users dragged from one channel may be invited to target: a joined sibling channel of a joined source.
    bool CanInviteTo(ItemId sourceChannel, ItemId target) const;

private:
    struct Node
    {
        ItemId parent = kNoItem;
        int kind = kKindNone;
        std::uint32_t unread = 0;
        QString label;
        bool expanded = false;
        std::vector<ItemId> children;
    };

    const Node* FindNode(ItemId item) const;
    Node* FindNode(ItemId item);
    std::vector<ItemId>* ChildList(ItemId parent);
    ItemId ResolveParent(ItemId parent, int kind) const;
    ItemId InsertItem(ItemId parent, const QString& name, int kind);
    void DeleteSubtree(ItemId item);
    ItemId SelectionAfterDeleting(ItemId item) const;
    QString ItemName(ItemId item) const;
    int CompareItems(ItemId a, ItemId b, int sortType) const;
    int ClampedSortType() const;
    template <class Call> void Notify(const Call& call);

    const CSettings& m_settings;
    CItemRegistry m_records;
    std::unordered_map<ItemId, Node> m_nodes;
    std::vector<ItemId> m_rootChildren;
    ItemId m_selected = kNoItem;
    ItemId m_dropHighlight = kNoItem;
    bool m_mainWindowMinimized = false;
    QString m_normalFormat = QStringLiteral("%c");
    QString m_unreadFormat = QStringLiteral("%c (%u)");
    std::function<unsigned(ItemId)> m_memberCounter;
    std::vector<IServerTreeListener*> m_listeners;
    CChannelNameMatcher m_channelNames;
};
