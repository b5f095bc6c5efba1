#include "app/user_list/user_list_delegate.h"

#include "app/user_list/user_level_icons.h"
#include "app/user_list/user_list_item_model.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kIconLeft = 1;
constexpr int kLabelGap = 2;
constexpr int kTextPadding = 2;

} // namespace

CUserListDelegate::CUserListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

CColorPair CUserListDelegate::PairOf(int groupIcon, bool selected) const
{
    if (selected)
        return m_colours[UserListSelect];
    if (groupIcon < 0 || groupIcon >= kUserListStateCount || groupIcon == UserListSelect)
        return m_colours[UserListNormal];
    return m_colours[groupIcon];
}

void CUserListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = (option.state & QStyle::State_Selected) || index.row() == m_dropRow;
    const CColorPair pair = PairOf(index.data(CUserListItemModel::GroupIconRole).toInt(), selected);
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, ToQColor(pair.back));
    int left = cell.left() + kTextPadding;
    if (index.column() == 0) {
        const QPixmap icon = UserLevelIcon(index.data(CUserListItemModel::LevelRole).toInt(), m_otherStrip);
        if (!icon.isNull())
            painter->drawPixmap(cell.left() + kIconLeft, cell.top() + (cell.height() - kUserIconSize) / 2, icon);
        left = cell.left() + kIconLeft + kUserIconSize + kLabelGap;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect label(left, cell.top(),
                      std::min(option.fontMetrics.horizontalAdvance(text) + 2 * kTextPadding, cell.right() - left + 1),
                      cell.height());
    painter->setFont(option.font);
    painter->setPen(ToQColor(pair.text));
    painter->drawText(label.adjusted(kTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, std::max(0, label.width() - kTextPadding)));
    if (index.column() == 0 && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(ToQColor(m_colours[UserListSelect].back));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(label.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize CUserListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int icon = index.column() == 0 ? kIconLeft + kUserIconSize + kLabelGap : kTextPadding;
    return QSize(icon + option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 3 * kTextPadding,
                 m_rowHeight);
}
