#include "core/server_tree/server_tree.h"

#include "core/format.h"
#include "core/server_tree/channel_name_match.h"
#include "core/settings/settings.h"
#include "core/util/name_collation.h"
#include "platform/text_cut.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int kSortByName = 0;
constexpr int kSortByKind = 1;
constexpr int kSortByUnread = 2;
constexpr int kSortManual = 3;
constexpr qsizetype kMaxLabelFormat = 64;
constexpr std::uint32_t kMaxUnreadCount = 0xFFFF;

ItemId NewItemId()
{
    // Never 0, never kTreeRoot, never reused within the run, whichever tree asks. 1 and 2 are never
    // items: they name the event view's whole log and URL log where a server item names its traffic log.
    static std::atomic<ItemId> next{3};
    return next.fetch_add(1);
}

const std::vector<ItemId> kNoChildren;

} // namespace

CServerTree::CServerTree(const CSettings& settings, IItemAttachmentMaker* maker)
    : m_settings(settings), m_records(maker)
{}

CServerTree::~CServerTree()
{
    DeleteAllItems();
}

void CServerTree::AddListener(IServerTreeListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CServerTree::RemoveListener(IServerTreeListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

template <class Call> void CServerTree::Notify(const Call& call)
{
    // A listener may remove itself while being told.
    const std::vector<IServerTreeListener*> listeners = m_listeners;
    for (IServerTreeListener* listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(*listener);
}

const CServerTree::Node* CServerTree::FindNode(ItemId item) const
{
    auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : &it->second;
}

CServerTree::Node* CServerTree::FindNode(ItemId item)
{
    auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : &it->second;
}

std::vector<ItemId>* CServerTree::ChildList(ItemId parent)
{
    if (parent == kTreeRoot)
        return &m_rootChildren;
    Node* node = FindNode(parent);
    return node ? &node->children : nullptr;
}

bool CServerTree::Contains(ItemId item) const
{
    return FindNode(item) != nullptr;
}

ItemId CServerTree::GetParentItem(ItemId item) const
{
    const Node* node = FindNode(item);
    return node ? node->parent : kNoItem;
}

const std::vector<ItemId>& CServerTree::GetChildItems(ItemId parent) const
{
    if (parent == kTreeRoot)
        return m_rootChildren;
    const Node* node = FindNode(parent);
    return node ? node->children : kNoChildren;
}

QString CServerTree::GetItemText(ItemId item) const
{
    const Node* node = FindNode(item);
    return node ? node->label : QString();
}

bool CServerTree::IsExpanded(ItemId item) const
{
    const Node* node = FindNode(item);
    return node && node->expanded;
}

void CServerTree::Expand(ItemId item, bool expand)
{
    Node* node = FindNode(item);
    if (!node || node->expanded == expand)
        return;
    node->expanded = expand;
    Notify([&](IServerTreeListener& l) { l.OnItemExpanded(item, expand); });
}

int CServerTree::GetItemKind(ItemId item) const
{
    const Node* node = FindNode(item);
    return node ? node->kind : kKindNone;
}

int CServerTree::IsServerItem(ItemId item) const
{
    const int kind = GetItemKind(item);
    return IsServerKind(kind) ? kind : kKindNone;
}

int CServerTree::IsChannelItem(ItemId item) const
{
    const int kind = GetItemKind(item);
    return IsChannelKind(kind) ? kind : kKindNone;
}

int CServerTree::IsTalkItem(ItemId item) const
{
    const int kind = GetItemKind(item);
    return IsTalkKind(kind) ? kind : kKindNone;
}

int CServerTree::IsDccChatItem(ItemId item) const
{
    const int kind = GetItemKind(item);
    return IsDccChatKind(kind) ? kind : kKindNone;
}

ItemId CServerTree::GetServerItem(ItemId item) const
{
    if (item == kNoItem)
        item = GetCurrentItem();
    const Node* node = FindNode(item);
    if (!node)
        return kNoItem;
    if (IsServerKind(node->kind))
        return item;
    if (IsItemKind(node->kind) && IsServerItem(node->parent))
        return node->parent;
    return kNoItem;
}

void CServerTree::SelectItem(ItemId item)
{
    if (item != kNoItem && !Contains(item))
        return;
    if (item == m_selected)
        return;
    const ItemId previous = m_selected;
    m_selected = item;
    Notify([&](IServerTreeListener& l) { l.OnSelectionChanged(previous, item); });
}

void CServerTree::SetDropHighlight(ItemId item)
{
    if (item != kNoItem && !Contains(item))
        return;
    if (item == m_dropHighlight)
        return;
    m_dropHighlight = item;
    Notify([&](IServerTreeListener& l) { l.OnDropHighlightChanged(item); });
}

ItemId CServerTree::FindChildItem(ItemId parent, const QString& name) const
{
    if (parent == kNoItem)
        parent = GetServerItem(kNoItem);
    if (parent == kNoItem)
        return kNoItem;
    for (ItemId child : GetChildItems(parent)) {
        if (const CServerItem* server = m_records.FindServerItem(child)) {
            if (server->name.compare(name, Qt::CaseInsensitive) == 0)
                return child;
        } else if (const CChannelItem* channel = m_records.FindChannelItem(child)) {
            if (m_channelNames.Match(channel->name, name))
                return child;
            if (!channel->status.joinedName.isEmpty() && m_channelNames.Match(channel->status.joinedName, name))
                return child;
        }
    }
    return kNoItem;
}

std::uint32_t CServerTree::GetUnreadState(ItemId item) const
{
    if (item != kNoItem) {
        const Node* node = FindNode(item);
        return node ? node->unread : 0;
    }
    std::uint32_t flags = 0;
    std::uint64_t count = 0;
    auto add = [&](ItemId id) {
        const std::uint32_t word = FindNode(id)->unread;
        flags |= UnreadFlags(word);
        count += UnreadCount(word);
    };
    for (ItemId server : m_rootChildren) {
        add(server);
        for (ItemId child : FindNode(server)->children)
            add(child);
    }
    return flags | std::uint32_t(std::min<std::uint64_t>(count, kMaxUnreadCount));
}

ItemId CServerTree::ResolveParent(ItemId parent, int kind) const
{
    if (IsServerKind(kind))
        return kTreeRoot;
    if (!IsItemKind(kind))
        return kNoItem;
    if (parent == kNoItem)
        parent = GetServerItem(kNoItem);
    return IsServerItem(parent) ? parent : kNoItem;
}

ItemId CServerTree::InsertItem(ItemId parent, const QString& name, int kind)
{
    const ItemId item = NewItemId();
    Node node;
    node.parent = parent;
    node.kind = kind;
    node.label = name;
    m_nodes.emplace(item, std::move(node));
    ChildList(parent)->push_back(item);
    return item;
}

ItemId CServerTree::AddItem(ItemId parent, const QString& name, int kind)
{
    return IsServerKind(kind) ? AddItem(parent, name, kind, static_cast<const CServerItem*>(nullptr))
                              : AddItem(parent, name, kind, static_cast<const CChannelItem*>(nullptr));
}

ItemId CServerTree::AddItem(ItemId parent, const QString& name, int kind, const CServerItem* settings)
{
    if (!IsServerKind(kind))
        return kNoItem;
    parent = ResolveParent(parent, kind);
    if (ItemId found = FindChildItem(parent, name))
        return found;
    const ItemId item = InsertItem(parent, name, kind);
    CServerItem* record = m_records.GetOrCreateServerItem(item);
    if (settings)
        *record = *settings;
    record->name = name;
    Notify([&](IServerTreeListener& l) { l.OnItemInserted(item); });
    SortChildren(parent);
    return item;
}

ItemId CServerTree::AddItem(ItemId parent, const QString& name, int kind, const CChannelItem* settings)
{
    if (!IsItemKind(kind) || IsServerKind(kind))
        return kNoItem;
    parent = ResolveParent(parent, kind);
    if (parent == kNoItem)
        return kNoItem;
    if (ItemId found = FindChildItem(parent, name))
        return found;
    const ItemId item = InsertItem(parent, name, kind);
    CChannelItem* record = m_records.GetOrCreateChannelItem(item, kind);
    if (settings)
        *record = *settings;
    record->name = name;
    Notify([&](IServerTreeListener& l) { l.OnItemInserted(item); });
    UpdateItemText(item);
    Expand(parent);
    SortChildren(parent);
    return item;
}

ItemId CServerTree::SelectionAfterDeleting(ItemId item) const
{
    const Node* node = FindNode(item);
    const std::vector<ItemId>& siblings = GetChildItems(node->parent);
    auto it = std::find(siblings.begin(), siblings.end(), item);
    if (it + 1 != siblings.end())
        return *(it + 1);
    if (it != siblings.begin())
        return *(it - 1);
    return node->parent == kTreeRoot ? kNoItem : node->parent;
}

void CServerTree::DeleteSubtree(ItemId item)
{
    // Children first; each item is told about while it and its records still exist.
    const std::vector<ItemId> children = FindNode(item)->children;
    for (ItemId child : children)
        DeleteSubtree(child);
    Notify([&](IServerTreeListener& l) { l.OnItemDeleting(item); });
    m_records.DeleteServerItem(item);
    m_records.DeleteChannelItem(item);
    std::vector<ItemId>* siblings = ChildList(FindNode(item)->parent);
    siblings->erase(std::remove(siblings->begin(), siblings->end(), item), siblings->end());
    m_nodes.erase(item);
}

void CServerTree::DeleteItem(ItemId item)
{
    if (!Contains(item))
        return;
    const ItemId previousSelection = m_selected;
    bool selectionInside = false;
    for (ItemId at = m_selected; at != kNoItem && at != kTreeRoot; at = GetParentItem(at))
        selectionInside = selectionInside || at == item;
    if (selectionInside)
        m_selected = SelectionAfterDeleting(item);
    for (ItemId at = m_dropHighlight; at != kNoItem && at != kTreeRoot; at = GetParentItem(at))
        if (at == item)
            m_dropHighlight = kNoItem;
    DeleteSubtree(item);
    if (m_selected != previousSelection) {
        const ItemId current = m_selected;
        Notify([&](IServerTreeListener& l) { l.OnSelectionChanged(previousSelection, current); });
    }
}

void CServerTree::DeleteAllItems()
{
    while (!m_rootChildren.empty())
        DeleteItem(m_rootChildren.back());
}

void CServerTree::SetItemKind(ItemId item, int kind, bool resort)
{
    Node* node = FindNode(item);
    if (!node || node->kind == kind)
        return;
    node->kind = kind;
    const ItemId parent = node->parent;
    Notify([&](IServerTreeListener& l) { l.OnItemChanged(item); });
    if (resort && ClampedSortType() == kSortByKind)
        SortChildren(parent);
}

void CServerTree::AddUnread(ItemId item, std::uint32_t word)
{
    Node* node = FindNode(item);
    if (!node)
        return;
    if (IsSelected(item) && !m_mainWindowMinimized)
        word = 0;
    std::uint32_t unread = 0;
    if (word != 0) {
        const int setting = m_settings.logView.channelLogMaxLines;
        const std::uint32_t cap = std::min<std::uint32_t>(setting > 0 ? std::uint32_t(setting) : 0, kMaxUnreadCount);
        const std::uint32_t count = std::min(UnreadCount(node->unread) + UnreadCount(word), cap);
        unread = UnreadFlags(node->unread) | UnreadFlags(word) | count;
    }
    // Lines of the channel on show, or past the cap, change nothing: no relabel, no resort.
    if (unread == node->unread)
        return;
    node->unread = unread;
    const ItemId parent = node->parent;
    UpdateItemText(item);
    if (ClampedSortType() == kSortByUnread)
        SortChildren(parent);
}

void CServerTree::UpdateItemText(ItemId item)
{
    Node* node = FindNode(item);
    if (!node)
        return;
    if (IsServerKind(node->kind)) {
        if (const CServerItem* server = m_records.FindServerItem(item))
            node->label = server->name;
        Notify([&](IServerTreeListener& l) { l.OnItemChanged(item); });
        for (ItemId child : node->children)
            UpdateItemText(child);
        return;
    }
    const CChannelItem* channel = m_records.FindChannelItem(item);
    if (!channel)
        return;
    const std::uint32_t count = UnreadCount(node->unread);
    // Relabelled for every unread line: the format and the number texts are kept per thread and
    // reused, so a relabel allocates only the label. The format is cleared before the listeners run.
    thread_local CFormat format;
    thread_local QString unreadText;
    thread_local QString memberText;
    AssignDecimal(unreadText, count);
    AssignDecimal(memberText, m_memberCounter ? m_memberCounter(item) : 0u);
    format.Set(u'c', channel->name);
    format.Set(u'u', unreadText);
    format.Set(u'p', memberText);
    node->label = format.Format(count != 0 ? m_unreadFormat : m_normalFormat);
    format.Clear();
    Notify([&](IServerTreeListener& l) { l.OnItemChanged(item); });
}

void CServerTree::SetLabelFormats(const QString& normal, const QString& unread)
{
    m_normalFormat = CutText(normal, kMaxLabelFormat);
    m_unreadFormat = CutText(unread, kMaxLabelFormat);
}

int CServerTree::ClampedSortType() const
{
    const int sortType = m_settings.channelList.sortType;
    return sortType >= kSortByName && sortType <= kSortManual ? sortType : kSortManual;
}

QString CServerTree::ItemName(ItemId item) const
{
    if (const CServerItem* server = m_records.FindServerItem(item))
        return server->name;
    if (const CChannelItem* channel = m_records.FindChannelItem(item))
        return channel->name;
    return QString();
}

namespace {

int OrderKeyOf(const CItemRegistry& records, ItemId item)
{
    if (const CServerItem* server = records.FindServerItem(item))
        return server->orderKey;
    if (const CChannelItem* channel = records.FindChannelItem(item))
        return channel->orderKey;
    return 0;
}

void SetOrderKey(CItemRegistry& records, ItemId item, int key)
{
    if (CServerItem* server = records.FindServerItem(item))
        server->orderKey = key;
    if (CChannelItem* channel = records.FindChannelItem(item))
        channel->orderKey = key;
}

int Compare(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CServerTree::CompareItems(ItemId a, ItemId b, int sortType) const
{
    const int kindA = GetItemKind(a), kindB = GetItemKind(b);
    if (sortType == kSortByKind) {
        if (kindA != kindB)
            return Compare(kindA, kindB);
        return CompareNames(ItemName(a), ItemName(b));
    }
    if (int c = Compare(IsDccChatKind(kindA), IsDccChatKind(kindB)))
        return c;
    if (int c = Compare(IsTalkKind(kindA), IsTalkKind(kindB)))
        return c;
    if (sortType == kSortByUnread) {
        const std::uint32_t countA = UnreadCount(FindNode(a)->unread), countB = UnreadCount(FindNode(b)->unread);
        if (countA != countB)
            return countA > countB ? -1 : 1;
    }
    if (sortType == kSortManual)
        return Compare(OrderKeyOf(m_records, a), OrderKeyOf(m_records, b));
    return CompareNames(ItemName(a), ItemName(b));
}

void CServerTree::SortChildren(ItemId parent)
{
    std::vector<ItemId>* children = ChildList(parent);
    if (!children)
        return;
    const int sortType = ClampedSortType();
    std::stable_sort(children->begin(), children->end(),
                     [&](ItemId a, ItemId b) { return CompareItems(a, b, sortType) < 0; });
    for (ItemId child : *children)
        SetOrderKey(m_records, child, 0);
    Notify([&](IServerTreeListener& l) { l.OnChildrenReordered(parent); });
}

void CServerTree::ResortAndRelabelAll()
{
    SortChildren(kTreeRoot);
    for (ItemId server : std::vector<ItemId>(m_rootChildren)) {
        SortChildren(server);
        UpdateItemText(server);
    }
}

bool CServerTree::CanDragItems() const
{
    return ClampedSortType() == kSortManual;
}

bool CServerTree::CanPlaceItem(ItemId dragged, ItemId target) const
{
    return Contains(dragged) && Contains(target) && dragged != target &&
           GetParentItem(dragged) == GetParentItem(target);
}

bool CServerTree::PlaceItem(ItemId dragged, ItemId target, bool below)
{
    if (!CanDragItems() || !CanPlaceItem(dragged, target))
        return false;
    const ItemId parent = GetParentItem(dragged);
    int placedKey = 0;
    int key = 0;
    for (ItemId child : GetChildItems(parent)) {
        key += 2;
        SetOrderKey(m_records, child, key);
        if (child == target)
            placedKey = below ? key + 1 : key - 1;
    }
    SetOrderKey(m_records, dragged, placedKey);
    SortChildren(parent);
    return true;
}

bool CServerTree::CanInviteTo(ItemId sourceChannel, ItemId target) const
{
    return Contains(sourceChannel) && Contains(target) && sourceChannel != target &&
           GetParentItem(sourceChannel) == GetParentItem(target) && GetItemKind(sourceChannel) == kKindChannelJoined &&
           GetItemKind(target) == kKindChannelJoined;
}
