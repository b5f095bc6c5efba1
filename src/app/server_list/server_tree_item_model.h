#pragma once

#include "core/server_tree/server_tree.h"

#include <QAbstractItemModel>

// The server tree as a Qt item model, for the tree widget. It holds nothing of the tree's: each index
// carries its item as internal id, and rows, labels, kinds and unread words are read from the tree
// when asked. The tree's notifications are turned into the model's signals.
class CServerTreeItemModel : public QAbstractItemModel, private IServerTreeListener
{
    Q_OBJECT

public:
    enum Role
    {
        ItemRole = Qt::UserRole + 1, // the ItemId
        KindRole,                    // the item kind
        UnreadRole,                  // the unread word
    };

    // The tree must outlive the model.
    explicit CServerTreeItemModel(CServerTree& tree, QObject* parent = nullptr);
    ~CServerTreeItemModel() override;

    CServerTree& Tree() const { return m_tree; }
    // The index of an item, invalid for none, the root or an unknown item.
    QModelIndex IndexOf(ItemId item) const;
    static ItemId ItemOf(const QModelIndex& index);
    // True while the model tells its views of rows coming, going or moving: a change of the view's
    // current row then is the view's own doing, not the user's.
    bool IsTelling() const { return m_telling; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void ItemExpanded(ItemId item, bool expanded);
    void SelectionChanged(ItemId current);
    void DropHighlightChanged(ItemId item);

private:
    void OnItemInserted(ItemId item) override;
    void OnItemDeleting(ItemId item) override;
    void OnItemChanged(ItemId item) override;
    void OnChildrenReordered(ItemId parent) override;
    void OnItemExpanded(ItemId item, bool expanded) override;
    void OnSelectionChanged(ItemId previous, ItemId current) override;
    void OnDropHighlightChanged(ItemId item) override;

    ItemId ParentKey(const QModelIndex& parent) const;
    QModelIndex ParentIndex(ItemId parentKey) const;
    // The tree's children of a parent as the model shows them: without the item that is being taken
    // in or out while the model tells its views.
    int VisibleRow(ItemId item) const;
    int VisibleCount(ItemId parentKey) const;
    ItemId VisibleChild(ItemId parentKey, int row) const;

    CServerTree& m_tree;
    ItemId m_hidden = kNoItem;
    bool m_telling = false;
};
