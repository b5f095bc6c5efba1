#include "app/server_list/server_tree_item_model.h"

#include <algorithm>

CServerTreeItemModel::CServerTreeItemModel(CServerTree& tree, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree)
{
    m_tree.AddListener(this);
}

CServerTreeItemModel::~CServerTreeItemModel()
{
    m_tree.RemoveListener(this);
}

ItemId CServerTreeItemModel::ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<ItemId>(index.internalId()) : kNoItem;
}

ItemId CServerTreeItemModel::ParentKey(const QModelIndex& parent) const
{
    return parent.isValid() ? ItemOf(parent) : kTreeRoot;
}

int CServerTreeItemModel::VisibleRow(ItemId item) const
{
    const std::vector<ItemId>& siblings = m_tree.GetChildItems(m_tree.GetParentItem(item));
    int row = 0;
    for (ItemId sibling : siblings) {
        if (sibling == item)
            return item == m_hidden ? -1 : row;
        if (sibling != m_hidden)
            ++row;
    }
    return -1;
}

int CServerTreeItemModel::VisibleCount(ItemId parentKey) const
{
    const std::vector<ItemId>& children = m_tree.GetChildItems(parentKey);
    const bool hidden = m_hidden != kNoItem && std::find(children.begin(), children.end(), m_hidden) != children.end();
    return static_cast<int>(children.size()) - (hidden ? 1 : 0);
}

ItemId CServerTreeItemModel::VisibleChild(ItemId parentKey, int row) const
{
    int at = 0;
    for (ItemId child : m_tree.GetChildItems(parentKey)) {
        if (child == m_hidden)
            continue;
        if (at++ == row)
            return child;
    }
    return kNoItem;
}

QModelIndex CServerTreeItemModel::IndexOf(ItemId item) const
{
    if (item == kNoItem || item == kTreeRoot || !m_tree.Contains(item))
        return QModelIndex();
    const int row = VisibleRow(item);
    return row < 0 ? QModelIndex() : createIndex(row, 0, quintptr(item));
}

QModelIndex CServerTreeItemModel::ParentIndex(ItemId parentKey) const
{
    return parentKey == kTreeRoot ? QModelIndex() : IndexOf(parentKey);
}

QModelIndex CServerTreeItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || parent.column() > 0)
        return QModelIndex();
    const ItemId child = VisibleChild(ParentKey(parent), row);
    return child == kNoItem ? QModelIndex() : createIndex(row, 0, quintptr(child));
}

QModelIndex CServerTreeItemModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    return ParentIndex(m_tree.GetParentItem(ItemOf(child)));
}

int CServerTreeItemModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return VisibleCount(ParentKey(parent));
}

int CServerTreeItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CServerTreeItemModel::data(const QModelIndex& index, int role) const
{
    const ItemId item = ItemOf(index);
    if (!m_tree.Contains(item))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_tree.GetItemText(item);
    case ItemRole:
        return QVariant::fromValue(item);
    case KindRole:
        return m_tree.GetItemKind(item);
    case UnreadRole:
        return QVariant::fromValue(m_tree.GetUnreadState(item));
    default:
        return QVariant();
    }
}

Qt::ItemFlags CServerTreeItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void CServerTreeItemModel::OnItemInserted(ItemId item)
{
    // The tree has the item already; it stays out of sight until the views have been told.
    const ItemId parentKey = m_tree.GetParentItem(item);
    const std::vector<ItemId>& siblings = m_tree.GetChildItems(parentKey);
    const int row = static_cast<int>(std::find(siblings.begin(), siblings.end(), item) - siblings.begin());
    m_telling = true;
    m_hidden = item;
    beginInsertRows(ParentIndex(parentKey), row, row);
    m_hidden = kNoItem;
    endInsertRows();
    m_telling = false;
}

void CServerTreeItemModel::OnItemDeleting(ItemId item)
{
    // The tree takes the item out right after this call; it is out of sight from the end of the removal.
    const int row = VisibleRow(item);
    if (row < 0)
        return;
    m_telling = true;
    beginRemoveRows(ParentIndex(m_tree.GetParentItem(item)), row, row);
    m_hidden = item;
    endRemoveRows();
    m_telling = false;
}

void CServerTreeItemModel::OnItemChanged(ItemId item)
{
    const QModelIndex at = IndexOf(item);
    if (at.isValid())
        emit dataChanged(at, at);
}

void CServerTreeItemModel::OnChildrenReordered(ItemId parentKey)
{
    // The order has changed already: each persistent index finds its item's new row.
    const QModelIndex parentIndex = ParentIndex(parentKey);
    m_telling = true;
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& old : persistent) {
        const ItemId item = ItemOf(old);
        if (!m_tree.Contains(item)) {
            changePersistentIndex(old, QModelIndex());
            continue;
        }
        const int row = VisibleRow(item);
        if (row != old.row())
            changePersistentIndex(old, row < 0 ? QModelIndex() : createIndex(row, old.column(), quintptr(item)));
    }
    emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    m_telling = false;
}

void CServerTreeItemModel::OnItemExpanded(ItemId item, bool expanded)
{
    emit ItemExpanded(item, expanded);
}

void CServerTreeItemModel::OnSelectionChanged(ItemId, ItemId current)
{
    emit SelectionChanged(current);
}

void CServerTreeItemModel::OnDropHighlightChanged(ItemId item)
{
    emit DropHighlightChanged(item);
}
