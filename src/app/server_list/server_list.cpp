#include "app/server_list/server_list.h"

#include "app/drag_drop/drag_payloads.h"
#include "app/server_list/server_list_delegate.h"
#include "app/server_list/server_tree_item_model.h"
#include "core/records/items_file.h"
#include "core/server_tree/server_tree.h"
#include "core/server_tree/tree_actions.h"
#include "core/settings/settings.h"
#include "view/log_view/qt_text_measurer.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMinimumRowHeight = 16;
constexpr int kInsertMarkWidth = 2;

} // namespace

CServerList::CServerList(CServerTree& tree, const CSettings& settings, IServerListCommands& commands, LineSender sender,
                         QString itemsFile, QWidget* parent)
    : QTreeView(parent), m_tree(tree), m_settings(settings), m_commands(commands), m_sender(std::move(sender)),
      m_itemsFile(std::move(itemsFile)), m_model(new CServerTreeItemModel(tree, this)),
      m_delegate(new CServerListDelegate(tree, this))
{
    setObjectName(QStringLiteral("VeskerTreeView"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setIndentation(kMinimumRowHeight);
    setItemDelegate(m_delegate);
    setModel(m_model);
    m_dropTarget = new CDropTarget(*this, *this);

    connect(m_model, &CServerTreeItemModel::SelectionChanged, this, &CServerList::FollowSelection);
    connect(m_model, &CServerTreeItemModel::ItemExpanded, this, &CServerList::FollowExpansion);
    connect(m_model, &CServerTreeItemModel::DropHighlightChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        for (int row = first; row <= last; ++row)
            SyncExpansion(m_model->index(row, 0, parent));
    });
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { m_tree.Expand(CServerTreeItemModel::ItemOf(index), true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { m_tree.Expand(CServerTreeItemModel::ItemOf(index), false); });

    for (int row = 0; row < m_model->rowCount(); ++row)
        SyncExpansion(m_model->index(row, 0));
    FollowSelection(m_tree.GetSelectedItem());
}

CServerList::~CServerList() = default;

void CServerList::SyncExpansion(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    setExpanded(index, m_tree.IsExpanded(CServerTreeItemModel::ItemOf(index)));
    for (int row = 0; row < m_model->rowCount(index); ++row)
        SyncExpansion(m_model->index(row, 0, index));
}

void CServerList::FollowSelection(ItemId current)
{
    m_following = true;
    const QModelIndex index = m_model->IndexOf(current);
    if (index.isValid())
        setCurrentIndex(index);
    else
        selectionModel()->clear();
    m_following = false;
    viewport()->update();
}

void CServerList::FollowExpansion(ItemId item, bool expanded)
{
    const QModelIndex index = m_model->IndexOf(item);
    if (index.isValid() && isExpanded(index) != expanded)
        setExpanded(index, expanded);
}

void CServerList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (m_following || m_model->IsTelling())
        return;
    if (current.isValid())
        m_tree.SelectItem(CServerTreeItemModel::ItemOf(current));
}

void CServerList::ApplyTheme(const CChannelListTheme& theme)
{
    const QFont font = MakeViewFont(theme.font, logicalDpiY());
    setFont(font);
    m_delegate->SetRowHeight(std::max(QFontMetrics(font).height(), kMinimumRowHeight));
    m_delegate->SetColours(theme.colors);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(theme.colors[ChannelListNormal].back));
    colours.setColor(QPalette::Text, ToQColor(theme.colors[ChannelListNormal].text));
    setPalette(colours);
    m_tree.SetLabelFormats(theme.formatNormal, theme.formatUnread);
    m_tree.ResortAndRelabelAll();
    scheduleDelayedItemsLayout();
    viewport()->update();
}

ItemId CServerList::ItemAt(QPoint viewportPoint) const
{
    return CServerTreeItemModel::ItemOf(indexAt(viewportPoint));
}

QRect CServerList::ItemRect(ItemId item) const
{
    const QModelIndex index = m_model->IndexOf(item);
    if (!index.isValid())
        return QRect();
    const QRect cell = visualRect(index);
    if (cell.isNull())
        return QRect();
    return QRect(0, cell.top(), viewport()->width(), cell.height());
}

QRect CServerList::LabelRect(ItemId item) const
{
    const QModelIndex index = m_model->IndexOf(item);
    const QRect cell = index.isValid() ? visualRect(index) : QRect();
    if (cell.isNull())
        return QRect();
    return CServerListDelegate::LabelRect(cell, fontMetrics(), m_tree.GetItemText(item));
}

void CServerList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // The right button leaves the selection alone: the context menu marks its item instead.
        event->accept();
        return;
    }
    if (const ItemId item = ItemAt(event->position().toPoint()))
        m_tree.SelectItem(item);
    QTreeView::mousePressEvent(event);
}

void CServerList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Never the view's own handling: it would expand or collapse by itself.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const ItemId item = ItemAt(event->position().toPoint());
    if (item == kNoItem)
        return;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const CTreeClickAction action = DoubleClickAction(m_tree.GetItemKind(item), alt, m_settings.channelList);
    switch (action.effect) {
    case TreeClickEffect::ToggleExpand:
        m_tree.Expand(item, !m_tree.IsExpanded(item));
        break;
    case TreeClickEffect::Command:
        m_commands.RunCommand(action.commandId);
        break;
    case TreeClickEffect::Nothing:
        break;
    }
}

void CServerList::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    ItemId item = kNoItem;
    QPoint at = event->globalPos();
    QRect avoid;
    if (event->reason() == QContextMenuEvent::Keyboard) {
        item = m_tree.GetSelectedItem();
        const QRect label = LabelRect(item);
        if (!label.isNull()) {
            avoid = QRect(viewport()->mapToGlobal(label.topLeft()), label.size());
            at = avoid.bottomLeft() + QPoint(0, 1);
        }
    } else {
        item = ItemAt(viewport()->mapFromGlobal(event->globalPos()));
        if (item != kNoItem && !m_tree.IsSelected(item))
            m_tree.SetDropHighlight(item);
    }
    TreeContextMenu menu = TreeContextMenu::NoItem;
    if (m_tree.IsServerItem(item))
        menu = TreeContextMenu::Server;
    else if (item != kNoItem)
        menu = TreeContextMenu::Channel;
    m_commands.TrackContextMenu(menu, at, avoid);
    // Posted, so that a command the menu sent still finds the clicked item current.
    QMetaObject::invokeMethod(
        this, [this] { m_tree.SetDropHighlight(kNoItem); }, Qt::QueuedConnection);
}

std::unique_ptr<CInProcessDragData> CServerList::MakeDragData(ItemId item) const
{
    if (!m_tree.CanDragItems() || !m_tree.Contains(item))
        return nullptr;
    auto data = std::make_unique<CInProcessDragData>();
    data->setData(kTreeItemFormat, EncodeTreeItemPayload(item));
    return data;
}

void CServerList::startDrag(Qt::DropActions)
{
    const ItemId item = CServerTreeItemModel::ItemOf(currentIndex());
    auto data = MakeDragData(item);
    if (!data)
        return;
    m_tree.SelectItem(item);
    RunDrag(this, std::move(data), Qt::MoveAction);
}

bool CServerList::FindPlacement(const QMimeData& data, QPoint point, CPlacement& placement) const
{
    const std::optional<QByteArray> bytes = PrivateFormatData(&data, kTreeItemFormat);
    if (!bytes)
        return false;
    const std::optional<ItemId> dragged = DecodeTreeItemPayload(*bytes);
    const ItemId target = ItemAt(point);
    if (!dragged || !m_tree.CanDragItems() || !m_tree.CanPlaceItem(*dragged, target))
        return false;
    const QRect row = ItemRect(target);
    placement.dragged = *dragged;
    placement.target = target;
    placement.below = point.y() > row.top() + row.height() / 2;
    return true;
}

bool CServerList::FindInvitation(const QMimeData& data, QPoint point, ItemId& target, QStringList& nicks) const
{
    const std::optional<QByteArray> bytes = PrivateFormatData(&data, kListItemFormat);
    if (!bytes)
        return false;
    const std::optional<CListItemPayload> users = DecodeListItemPayload(*bytes);
    target = ItemAt(point);
    if (!users || !m_tree.CanInviteTo(users->item, target))
        return false;
    nicks = users->nicks;
    return true;
}

void CServerList::SetInsertMark(ItemId item, bool below)
{
    if (m_insertMark == item && m_insertBelow == below)
        return;
    m_insertMark = item;
    m_insertBelow = below;
    viewport()->update();
}

Qt::DropAction CServerList::OnDragOver(const QMimeData& data, QPoint point, Qt::DropActions possible,
                                       Qt::KeyboardModifiers)
{
    if (data.hasFormat(kTreeItemFormat)) {
        CPlacement placement;
        if (FindPlacement(data, point, placement) && (possible & Qt::MoveAction)) {
            SetInsertMark(placement.target, placement.below);
            return Qt::MoveAction;
        }
        SetInsertMark(kNoItem, false);
        return Qt::IgnoreAction;
    }
    if (data.hasFormat(kListItemFormat)) {
        ItemId target = kNoItem;
        QStringList nicks;
        if (FindInvitation(data, point, target, nicks) && (possible & Qt::CopyAction)) {
            m_tree.SetDropHighlight(target);
            return Qt::CopyAction;
        }
        m_tree.SetDropHighlight(kNoItem);
        return Qt::IgnoreAction;
    }
    return Qt::IgnoreAction;
}

void CServerList::OnDragLeave()
{
    SetInsertMark(kNoItem, false);
    m_tree.SetDropHighlight(kNoItem);
}

Qt::DropAction CServerList::OnDrop(const QMimeData& data, QPoint point, Qt::DropActions possible, Qt::KeyboardModifiers)
{
    OnDragLeave();
    // The checks of the drag are made again: the drop may come where no drag move was seen.
    if (data.hasFormat(kTreeItemFormat)) {
        CPlacement placement;
        if (!(possible & Qt::MoveAction) || !FindPlacement(data, point, placement))
            return Qt::IgnoreAction;
        if (!m_tree.PlaceItem(placement.dragged, placement.target, placement.below))
            return Qt::IgnoreAction;
        SaveItems(m_tree, m_itemsFile);
        return Qt::MoveAction;
    }
    if (data.hasFormat(kListItemFormat)) {
        ItemId target = kNoItem;
        QStringList nicks;
        if (!(possible & Qt::CopyAction) || !FindInvitation(data, point, target, nicks))
            return Qt::IgnoreAction;
        Invite(target, nicks);
        return Qt::CopyAction;
    }
    return Qt::IgnoreAction;
}

void CServerList::Invite(ItemId channel, const QStringList& nicks)
{
    const CChannelItem* record = m_tree.Records().FindChannelItem(channel);
    const ItemId server = m_tree.GetServerItem(channel);
    if (!record || server == kNoItem || !m_sender)
        return;
    for (const QString& nick : nicks) {
        // A nick that would break the command line is no user of the list.
        if (!IsInvitableNick(nick))
            continue;
        const QString joined = record->status.joinedName;
        if (joined.isEmpty())
            return;
        m_sender(server, QStringLiteral("INVITE ") + nick + u' ' + joined);
    }
}

void CServerList::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    painter->fillRect(rect, ToQColor(m_delegate->PairOf(index).back));
}

void CServerList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row is drawn here rather than by the view, so that no style draws its own selection or focus.
    const ItemId item = CServerTreeItemModel::ItemOf(index);
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    const QRect cell = visualRect(index);
    QStyleOptionViewItem cellOption = option;
    cellOption.rect = QRect(cell.left(), row.top(), row.right() - cell.left() + 1, row.height());
    drawBranches(painter, QRect(row.left(), row.top(), cell.left() - row.left(), row.height()), index);
    m_delegate->paint(painter, cellOption, index);
    painter->save();
    if (hasFocus() && m_tree.IsSelected(item)) {
        // A dotted frame in the window text colour over the window colour, as a focus rectangle.
        painter->setPen(QPen(palette().color(QPalette::Window), 1));
        painter->drawRect(row.adjusted(0, 0, -1, -1));
        painter->setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter->drawRect(row.adjusted(0, 0, -1, -1));
    } else if (m_tree.GetDropHighlight() == item) {
        painter->setPen(ToQColor(m_delegate->Pair(ChannelListSelect).back));
        painter->drawRect(row.adjusted(0, 0, -1, -1));
    }
    if (m_insertMark == item) {
        const int y = m_insertBelow ? row.bottom() - kInsertMarkWidth + 1 : row.top();
        painter->fillRect(QRect(row.left(), y, row.width(), kInsertMarkWidth), palette().color(QPalette::Text));
    }
    painter->restore();
}
