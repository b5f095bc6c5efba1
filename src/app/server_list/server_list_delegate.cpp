#include "app/server_list/server_list_delegate.h"

#include "app/server_list/server_tree_item_model.h"
#include "app/server_list/state_icons.h"
#include "core/server_tree/server_tree.h"
#include "core/server_tree/tree_actions.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kIconLeft = 1;
constexpr int kLabelGap = 3;
constexpr int kLabelPadding = 2;

int PairIndex(TreeColourPair pair)
{
    switch (pair) {
    case TreeColourPair::Select:
        return ChannelListSelect;
    case TreeColourPair::Unread:
        return ChannelListUnread;
    case TreeColourPair::Keyword:
        return ChannelListKeyword;
    default:
        return ChannelListNormal;
    }
}

} // namespace

CServerListDelegate::CServerListDelegate(const CServerTree& tree, QObject* parent)
    : QStyledItemDelegate(parent), m_tree(tree)
{}

CColorPair CServerListDelegate::PairOf(const QModelIndex& index) const
{
    const ItemId item = CServerTreeItemModel::ItemOf(index);
    const TreeColourPair pair = ItemColourPair(m_tree.IsSelected(item), m_tree.GetUnreadState(item));
    return m_colours[PairIndex(pair)];
}

QRect CServerListDelegate::LabelRect(const QRect& cell, const QFontMetrics& metrics, const QString& label)
{
    const int left = cell.left() + kIconLeft + kStateIconSize + kLabelGap;
    const int width = metrics.horizontalAdvance(label) + 2 * kLabelPadding;
    return QRect(left, cell.top(), std::min(width, std::max(0, cell.right() - left + 1)), cell.height());
}

void CServerListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CColorPair pair = PairOf(index);
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, ToQColor(pair.back));
    const QPixmap icon = TreeStateIcon(index.data(CServerTreeItemModel::KindRole).toInt());
    if (!icon.isNull())
        painter->drawPixmap(cell.left() + kIconLeft, cell.top() + (cell.height() - kStateIconSize) / 2, icon);
    const QString label = index.data(Qt::DisplayRole).toString();
    const QRect text = LabelRect(cell, option.fontMetrics, label).adjusted(kLabelPadding, 0, 0, 0);
    painter->setFont(option.font);
    painter->setPen(ToQColor(pair.text));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    painter->restore();
}

QSize CServerListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString label = index.data(Qt::DisplayRole).toString();
    const int width =
        kIconLeft + kStateIconSize + kLabelGap + option.fontMetrics.horizontalAdvance(label) + 2 * kLabelPadding;
    return QSize(width, m_rowHeight);
}
