#pragma once

#include "app/drag_drop/drag_source.h"
#include "app/drag_drop/drop_target.h"
#include "app/server_list/server_list_commands.h"
#include "platform/item_id.h"
#include "view/list_themes.h"

#include <QString>
#include <QTreeView>

#include <functional>
#include <memory>

class CServerListDelegate;
class CServerTree;
class CServerTreeItemModel;
struct CSettings;

// The server tree pane: a view of the tree model that keeps nothing of its own beyond the insertion
// mark of a drag. Selection, expansion and the drop highlight are the model's; a click selects at
// once, a double click runs the [ChannelList] action of its item, the context menu opens the frame's
// menu for the item, a drag reorders items in the manual order (written to items.ini), and users
// dropped from the user list on a joined sibling channel are invited to it.
class CServerList : public QTreeView, private IDropHandler
{
    Q_OBJECT

public:
    // Puts one line on a server's connection; false when it was refused.
    using LineSender = std::function<bool(ItemId server, const QString& line)>;

    // Everything given must outlive the widget. itemsFile: the items.ini that a reordering writes.
    CServerList(CServerTree& tree, const CSettings& settings, IServerListCommands& commands, LineSender sender,
                QString itemsFile, QWidget* parent = nullptr);
    ~CServerList() override;

    // The Theme.ChannelList font, colours and label formats; then every item is sorted and relabelled.
    void ApplyTheme(const CChannelListTheme& theme);

    // The item under a point of the viewport, or 0.
    ItemId ItemAt(QPoint viewportPoint) const;
    // The rectangle of an item's row, and of its label, in the viewport; null for an item not shown.
    QRect ItemRect(ItemId item) const;
    QRect LabelRect(ItemId item) const;

    // Where the insertion mark of a drag stands: at the item, after it when below.
    ItemId InsertMarkItem() const { return m_insertMark; }
    bool InsertMarkBelow() const { return m_insertBelow; }

    // The data a drag of the item carries ("Vesker_TreeItem"), or null when items cannot be dragged
    // (not the manual order) or the item is unknown.
    std::unique_ptr<CInProcessDragData> MakeDragData(ItemId item) const;

    CServerTreeItemModel& ItemModel() const { return *m_model; }
    CDropTarget& DropTarget() const { return *m_dropTarget; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    Qt::DropAction OnDragOver(const QMimeData& data, QPoint point, Qt::DropActions possible,
                              Qt::KeyboardModifiers modifiers) override;
    void OnDragLeave() override;
    Qt::DropAction OnDrop(const QMimeData& data, QPoint point, Qt::DropActions possible,
                          Qt::KeyboardModifiers modifiers) override;

    // The dragged item and the target with the side, when the data is a tree item that may go there.
    struct CPlacement
    {
        ItemId dragged = kNoItem;
        ItemId target = kNoItem;
        bool below = false;
    };
    bool FindPlacement(const QMimeData& data, QPoint point, CPlacement& placement) const;
    // The source channel and the target, when the data is users that may be invited there.
    bool FindInvitation(const QMimeData& data, QPoint point, ItemId& target, QStringList& nicks) const;
    void SetInsertMark(ItemId item, bool below);
    void Invite(ItemId channel, const QStringList& nicks);
    void FollowSelection(ItemId current);
    void FollowExpansion(ItemId item, bool expanded);
    void SyncExpansion(const QModelIndex& parent);

    CServerTree& m_tree;
    const CSettings& m_settings;
    IServerListCommands& m_commands;
    LineSender m_sender;
    QString m_itemsFile;
    CServerTreeItemModel* m_model;
    CServerListDelegate* m_delegate;
    CDropTarget* m_dropTarget;
    ItemId m_insertMark = kNoItem;
    bool m_insertBelow = false;
    bool m_following = false; // the view's current row is being set from the model
};
