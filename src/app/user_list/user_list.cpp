#include "app/user_list/user_list.h"

#include "app/drag_drop/drag_payloads.h"
#include "app/user_list/user_list_delegate.h"
#include "app/user_list/user_list_item_model.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "view/log_view/qt_text_measurer.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kMinimumRowHeight = 16;

QStringList LocalFiles(const QMimeData& data)
{
    QStringList files;
    if (!data.hasUrls())
        return files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    return files;
}

} // namespace

// One of the two views of the list: its mouse, menu and drag handling goes to the list.
template <class View> class CUserListPane : public View
{
public:
    explicit CUserListPane(CUserList& owner) : m_owner(owner) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        m_owner.DoubleClicked(*this, event->position().toPoint(), event->button());
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        event->accept();
        m_owner.ContextMenu(*this, *event);
    }
    void startDrag(Qt::DropActions) override { m_owner.StartDrag(*this); }

private:
    CUserList& m_owner;
};

// The report: its rows are drawn cell by cell by the delegate alone, so that no style draws its own
// selection or focus over the colours of the rows.
class CUserListReportPane : public CUserListPane<QTreeView>
{
public:
    using CUserListPane<QTreeView>::CUserListPane;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
        const bool focused = hasFocus() && currentIndex().row() == index.row();
        for (int column = 0; column < model()->columnCount(); ++column) {
            if (isColumnHidden(column))
                continue;
            QStyleOptionViewItem cell = option;
            cell.rect =
                QRect(columnViewportPosition(column), option.rect.top(), columnWidth(column), option.rect.height());
            cell.state.setFlag(QStyle::State_Selected, selected);
            cell.state.setFlag(QStyle::State_HasFocus, focused);
            itemDelegate()->paint(painter, cell, index.siblingAtColumn(column));
        }
    }
};

CUserList::CUserList(CServerTree& tree, CUserListModel& list, const CSettings& settings, IUserListCommands& commands,
                     IDccSendTasks& sendTasks, QWidget* parent)
    : QWidget(parent), m_tree(tree), m_list(list), m_settings(settings), m_commands(commands), m_sendTasks(sendTasks),
      m_model(new CUserListItemModel(list, this)), m_delegate(new CUserListDelegate(this)),
      m_stack(new QStackedLayout(this)), m_report(new CUserListReportPane(*this)),
      m_columns(new CUserListPane<QListView>(*this))
{
    setObjectName(QStringLiteral("VeskerListView"));
    m_report->setObjectName(QStringLiteral("report"));
    m_columns->setObjectName(QStringLiteral("columns"));
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_columns)}) {
        view->setItemDelegate(m_delegate);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragOnly);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    m_report->setModel(m_model);
    m_report->setRootIsDecorated(false);
    m_report->setIndentation(0);
    m_report->setUniformRowHeights(true);
    m_report->setItemsExpandable(false);
    m_report->setAllColumnsShowFocus(true);
    m_report->header()->setSectionsMovable(false);
    m_columns->setModel(m_model);
    m_columns->setSelectionModel(m_report->selectionModel());
    m_columns->setViewMode(QListView::ListMode);
    m_columns->setFlow(QListView::TopToBottom);
    m_columns->setWrapping(true);
    m_columns->setResizeMode(QListView::Adjust);
    m_columns->setUniformItemSizes(true);
    m_columns->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_columns);
    m_reportDrop = new CDropTarget(*m_report, *this);
    m_columnsDrop = new CDropTarget(*m_columns, *this);

    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_restoring = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, &CUserList::RestoreSelection);
    connect(m_report->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CUserList::RememberSelection);
    connect(m_report->selectionModel(), &QItemSelectionModel::currentChanged, this, &CUserList::RememberSelection);
    connect(m_model, &CUserListItemModel::RedrawEnabled, this, [this](bool enabled) {
        m_report->setUpdatesEnabled(enabled);
        m_columns->setUpdatesEnabled(enabled);
    });
    ApplyLayout();
}

CUserList::~CUserList() = default;

QAbstractItemView* CUserList::CurrentView() const
{
    return m_layout == UserListLayout::Columns ? static_cast<QAbstractItemView*>(m_columns)
                                               : static_cast<QAbstractItemView*>(m_report);
}

QTreeView* CUserList::ReportView() const
{
    return m_report;
}

QListView* CUserList::ColumnsView() const
{
    return m_columns;
}

void CUserList::ApplyTheme(const CUserListTheme& theme)
{
    const QFont font = MakeViewFont(theme.font, logicalDpiY());
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_columns)}) {
        view->setFont(font);
        QPalette colours = view->palette();
        colours.setColor(QPalette::Base, ToQColor(theme.colors[UserListNormal].back));
        colours.setColor(QPalette::Text, ToQColor(theme.colors[UserListNormal].text));
        view->setPalette(colours);
    }
    m_delegate->SetColours(theme.colors);
    m_delegate->SetOtherStrip(theme.showNaruto != 0);
    m_delegate->SetRowHeight(std::max(QFontMetrics(font).height(), kMinimumRowHeight));
    m_list.UpdateGroupIcons();
    m_list.Sort();
    ApplyLayout();
}

void CUserList::SetColumnWidths(int nick, int address)
{
    m_nickWidth = nick;
    m_addressWidth = address;
    ApplyLayout();
}

int CUserList::NickColumnWidth() const
{
    return m_settings.userList.showAddress ? m_report->columnWidth(0) : m_nickWidth;
}

int CUserList::AddressColumnWidth() const
{
    return m_settings.userList.showAddress ? m_report->columnWidth(1) : m_addressWidth;
}

void CUserList::SetDockSide(int side)
{
    m_dockSide = side;
    ApplyLayout();
}

void CUserList::ApplyLayout()
{
    const bool showAddress = m_settings.userList.showAddress != 0;
    QHeaderView* header = m_report->header();
    m_report->setHeaderHidden(!showAddress);
    m_report->setColumnHidden(1, !showAddress);
    header->setStretchLastSection(!showAddress);
    m_report->setHorizontalScrollBarPolicy(showAddress ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (showAddress) {
        m_report->setColumnWidth(0, m_nickWidth);
        m_report->setColumnWidth(1, m_addressWidth);
    }
    const QFontMetrics metrics(m_columns->font());
    m_columns->setGridSize(QSize(kColumnCharacters * metrics.averageCharWidth(), m_delegate->RowHeight()));

    const UserListLayout layout = UserListLayoutFor(m_dockSide, m_settings.userList);
    const bool focused = CurrentView()->hasFocus();
    m_layout = layout;
    m_stack->setCurrentWidget(CurrentView());
    if (focused)
        CurrentView()->setFocus();
    m_report->doItemsLayout();
    m_columns->doItemsLayout();
}

void CUserList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_settings.userList.showAddress || m_layout != UserListLayout::Report)
        return;
    // All rows fitting now, but not before: show them from the top.
    const int rows = m_model->rowCount() * m_delegate->RowHeight();
    if (rows <= event->size().height() && rows > event->oldSize().height())
        CurrentView()->scrollToTop();
}

QStringList CUserList::SelectedNicks() const
{
    QModelIndexList selected = m_report->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList nicks;
    for (const QModelIndex& index : selected)
        nicks << index.data(CUserListItemModel::NickRole).toString();
    return nicks;
}

void CUserList::RememberSelection()
{
    if (m_restoring)
        return;
    m_selectionItem = m_list.ShownItem();
    const QStringList nicks = SelectedNicks();
    m_selectedNicks = QSet<QString>(nicks.begin(), nicks.end());
    m_currentNick = m_report->selectionModel()->currentIndex().data(CUserListItemModel::NickRole).toString();
}

void CUserList::RestoreSelection()
{
    // Sorting again keeps the selected users selected; another item shown starts with none.
    QItemSelectionModel* selection = m_report->selectionModel();
    if (m_selectionItem == m_list.ShownItem()) {
        QItemSelection rows;
        for (int row = 0; row < m_model->rowCount(); ++row)
            if (m_selectedNicks.contains(m_model->index(row, 0).data(CUserListItemModel::NickRole).toString()))
                rows.select(m_model->index(row, 0), m_model->index(row, CUserListItemModel::kColumnCount - 1));
        selection->select(rows, QItemSelectionModel::ClearAndSelect);
        const int current = m_currentNick.isEmpty() ? -1 : m_model->RowOf(m_currentNick);
        if (current >= 0)
            selection->setCurrentIndex(m_model->index(current, 0), QItemSelectionModel::NoUpdate);
    }
    m_restoring = false;
    RememberSelection();
}

void CUserList::DoubleClicked(QAbstractItemView& view, QPoint point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !view.indexAt(point).isValid())
        return;
    if (const unsigned command = UserDoubleClickCommand(m_settings.userList.actionOnDoubleClick))
        m_commands.RunCommand(command);
}

void CUserList::ContextMenu(QAbstractItemView& view, const QContextMenuEvent& event)
{
    if (!m_report->selectionModel()->hasSelection())
        return;
    QPoint at = event.globalPos();
    QRect avoid;
    if (event.reason() == QContextMenuEvent::Keyboard) {
        const QRect row = view.visualRect(m_report->selectionModel()->currentIndex());
        if (!row.isNull()) {
            avoid = QRect(view.viewport()->mapToGlobal(row.topLeft()), row.size());
            at = avoid.bottomLeft() + QPoint(0, 1);
        }
    }
    m_commands.TrackUserMenu(at, avoid);
}

std::unique_ptr<CInProcessDragData> CUserList::MakeDragData() const
{
    const ItemId item = m_list.ShownItem();
    if (item == kNoItem)
        return nullptr;
    const CServerItem* server = m_tree.Records().FindServerItem(m_tree.GetServerItem(item));
    const QString own = server ? server->status.currentNick : QString();
    QStringList nicks = SelectedNicks();
    nicks.removeAll(own);
    auto data = std::make_unique<CInProcessDragData>();
    data->setData(kListItemFormat, EncodeListItemPayload(item, nicks));
    return data;
}

void CUserList::StartDrag(QAbstractItemView& view)
{
    auto data = MakeDragData();
    if (!data)
        return;
    const QRect row = view.visualRect(view.currentIndex());
    const QPixmap image = row.isNull() ? QPixmap() : view.viewport()->grab(row);
    const QPoint hotSpot = view.viewport()->mapFromGlobal(QCursor::pos()) - row.topLeft();
    RunDrag(&view, std::move(data), Qt::CopyAction, image, hotSpot);
}

int CUserList::DropRow() const
{
    return m_delegate->DropRow();
}

void CUserList::SetDropRow(int row)
{
    if (m_delegate->DropRow() == row)
        return;
    m_delegate->SetDropRow(row);
    m_report->viewport()->update();
    m_columns->viewport()->update();
}

Qt::DropAction CUserList::OnDragOver(const QMimeData& data, QPoint point, Qt::DropActions possible,
                                     Qt::KeyboardModifiers)
{
    const QModelIndex index = CurrentView()->indexAt(point);
    if (LocalFiles(data).isEmpty() || !index.isValid() || !(possible & Qt::CopyAction)) {
        SetDropRow(-1);
        return Qt::IgnoreAction;
    }
    SetDropRow(index.row());
    return Qt::CopyAction;
}

void CUserList::OnDragLeave()
{
    SetDropRow(-1);
}

Qt::DropAction CUserList::OnDrop(const QMimeData& data, QPoint point, Qt::DropActions possible, Qt::KeyboardModifiers)
{
    SetDropRow(-1);
    const QStringList files = LocalFiles(data);
    const QModelIndex index = CurrentView()->indexAt(point);
    const ItemId server = m_tree.GetServerItem(m_list.ShownItem());
    if (files.isEmpty() || !index.isValid() || server == kNoItem || !(possible & Qt::CopyAction))
        return Qt::IgnoreAction;
    const QString nick = index.data(CUserListItemModel::NickRole).toString();
    for (const QString& file : files)
        m_sendTasks.AddSendTask(server, nick, file);
    return Qt::CopyAction;
}
