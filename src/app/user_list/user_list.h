#pragma once

#include "app/drag_drop/drag_source.h"
#include "app/drag_drop/drop_target.h"
#include "app/user_list/user_list_actions.h"
#include "app/user_list/user_list_commands.h"
#include "view/list_themes.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class CServerTree;
class CUserListDelegate;
class CUserListItemModel;
class CUserListModel;
class QAbstractItemView;
class QContextMenuEvent;
class QListView;
class QStackedLayout;
class QTreeView;
struct CSettings;

template <class View> class CUserListPane;

// The user list pane: a view of the user list model's rows of the shown item, keeping nothing of the
// model's. It shows them as a report (one column, or nick and address under a header with
// ShowAddress) or, docked along the top or the bottom, in several columns. Rows take the colours of
// their group; a double click runs the [UserList] ActionOnDoubleClick command; the context menu is
// the frame's User menu; selected users can be dragged out ("Vesker_ListItem"), and files dropped on
// a user are handed to the DCC send tasks.
class CUserList : public QWidget, private IDropHandler
{
    Q_OBJECT

public:
    static constexpr int kDefaultNickWidth = 120;
    static constexpr int kDefaultAddressWidth = 200;
    static constexpr int kColumnCharacters = 9;

    // Everything given must outlive the widget.
    CUserList(CServerTree& tree, CUserListModel& list, const CSettings& settings, IUserListCommands& commands,
              IDccSendTasks& sendTasks, QWidget* parent = nullptr);
    ~CUserList() override;

    // The Theme.UserList font, colours and image strip, the [UserList] layout settings, then the
    // group icons recomputed and the rows sorted.
    void ApplyTheme(const CUserListTheme& theme);
    // The widths of the two report columns with ShowAddress (window.ini UserList.ColumnWidth.00, .01).
    void SetColumnWidths(int nick, int address);
    int NickColumnWidth() const;
    int AddressColumnWidth() const;
    // The side of the docking layout the pane is docked at (1 left, 2 top, 4 right, 8 bottom, 16 float).
    void SetDockSide(int side);
    UserListLayout Layout() const { return m_layout; }

    // The view on show, and the two views.
    QAbstractItemView* CurrentView() const;
    QTreeView* ReportView() const;
    QListView* ColumnsView() const;

    // The nicks of the selected rows, in row order.
    QStringList SelectedNicks() const;
    // The data of a drag of the selected users, the own nick left out; null when no item is shown.
    std::unique_ptr<CInProcessDragData> MakeDragData() const;
    // The row that a file drag is over, or -1.
    int DropRow() const;

    CUserListItemModel& ItemModel() const { return *m_model; }
    CDropTarget& ReportDropTarget() const { return *m_reportDrop; }
    CDropTarget& ColumnsDropTarget() const { return *m_columnsDrop; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class View> friend class CUserListPane;

    void ApplyLayout();
    void DoubleClicked(QAbstractItemView& view, QPoint point, Qt::MouseButton button);
    void ContextMenu(QAbstractItemView& view, const QContextMenuEvent& event);
    void StartDrag(QAbstractItemView& view);
    void RememberSelection();
    void RestoreSelection();
    void SetDropRow(int row);

    Qt::DropAction OnDragOver(const QMimeData& data, QPoint point, Qt::DropActions possible,
                              Qt::KeyboardModifiers modifiers) override;
    void OnDragLeave() override;
    Qt::DropAction OnDrop(const QMimeData& data, QPoint point, Qt::DropActions possible,
                          Qt::KeyboardModifiers modifiers) override;

    CServerTree& m_tree;
    CUserListModel& m_list;
    const CSettings& m_settings;
    IUserListCommands& m_commands;
    IDccSendTasks& m_sendTasks;
    CUserListItemModel* m_model;
    CUserListDelegate* m_delegate;
    QStackedLayout* m_stack;
    CUserListPane<QTreeView>* m_report;
    CUserListPane<QListView>* m_columns;
    CDropTarget* m_reportDrop;
    CDropTarget* m_columnsDrop;
    int m_dockSide = 4;
    UserListLayout m_layout = UserListLayout::Report;
    int m_nickWidth = kDefaultNickWidth;
    int m_addressWidth = kDefaultAddressWidth;
    // The selection by nick, kept over the model's resets when the rows are sorted again.
    ItemId m_selectionItem = 0;
    QSet<QString> m_selectedNicks;
    QString m_currentNick;
    bool m_restoring = false;
};
