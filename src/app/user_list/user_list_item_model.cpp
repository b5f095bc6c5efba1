#include "app/user_list/user_list_item_model.h"

#include "res/string_table.h"

namespace {

constexpr unsigned kColumnTitles = 61430;

} // namespace

CUserListItemModel::CUserListItemModel(CUserListModel& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_titles(LoadResourceString(kColumnTitles).split(u','))
{
    m_list.AddListener(this);
}

CUserListItemModel::~CUserListItemModel()
{
    m_list.RemoveListener(this);
}

int CUserListItemModel::HiddenRow() const
{
    // A removed row is hidden only until the list has taken it out, which changes its size.
    return m_hiddenRow >= 0 && m_list.Rows().size() == m_hiddenSize ? m_hiddenRow : -1;
}

void CUserListItemModel::Hide(int row)
{
    m_hiddenRow = row;
    m_hiddenSize = m_list.Rows().size();
}

int CUserListItemModel::ListRow(int row) const
{
    const int hidden = HiddenRow();
    return hidden >= 0 && row >= hidden ? row + 1 : row;
}

int CUserListItemModel::RowOf(const QString& nick) const
{
    const std::vector<CUserListRow>& rows = m_list.Rows();
    for (int row = 0; row < rowCount(); ++row)
        if (rows[ListRow(row)].nick == nick)
            return row;
    return -1;
}

int CUserListItemModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_list.Rows().size()) - (HiddenRow() >= 0 ? 1 : 0);
}

int CUserListItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CUserListItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const CUserListRow& row = m_list.Rows()[ListRow(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? row.nick : row.address;
    case LevelRole:
        return row.level;
    case GroupIconRole:
        return row.groupIcon;
    case NickRole:
        return row.nick;
    default:
        return QVariant();
    }
}

QVariant CUserListItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_titles.size())
        return QVariant();
    return m_titles[section];
}

Qt::ItemFlags CUserListItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

void CUserListItemModel::OnRowsReset()
{
    Hide(-1);
    beginResetModel();
    endResetModel();
}

void CUserListItemModel::OnRowInserted(int row)
{
    // The list has the row already; it stays out of sight until the views have been told.
    Hide(row);
    beginInsertRows(QModelIndex(), row, row);
    Hide(-1);
    endInsertRows();
}

void CUserListItemModel::OnRowRemoving(int row)
{
    // The list takes the row out right after this call; from the end of the removal it is out of sight.
    Hide(-1);
    beginRemoveRows(QModelIndex(), row, row);
    Hide(row);
    endRemoveRows();
}

void CUserListItemModel::OnRowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void CUserListItemModel::OnRedrawEnabled(bool enabled)
{
    emit RedrawEnabled(enabled);
}
