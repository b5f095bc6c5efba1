#pragma once

#include "irc/members/user_list.h"

#include <QAbstractTableModel>

// The rows of the user list's shown item as a Qt table model: column 0 the nick, column 1 the
// address. It holds nothing of the list's: every answer is read from its rows. The list's
// notifications become the model's signals; a re-sort resets the model.
class CUserListItemModel : public QAbstractTableModel, private IUserListListener
{
    Q_OBJECT

public:
    enum Role
    {
        LevelRole = Qt::UserRole + 1,
        GroupIconRole,
        NickRole,
    };
    static constexpr int kColumnCount = 2;

    // The list must outlive the model.
    explicit CUserListItemModel(CUserListModel& list, QObject* parent = nullptr);
    ~CUserListItemModel() override;

    CUserListModel& List() const { return m_list; }
    // The row of a nick, or -1.
    int RowOf(const QString& nick) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void RedrawEnabled(bool enabled);

private:
    void OnRowsReset() override;
    void OnRowInserted(int row) override;
    void OnRowRemoving(int row) override;
    void OnRowChanged(int row) override;
    void OnRedrawEnabled(bool enabled) override;

    // The list's row of a model row, past the row that is being taken in or out.
    int ListRow(int row) const;
    int HiddenRow() const;
    void Hide(int row);

    CUserListModel& m_list;
    QStringList m_titles;
    int m_hiddenRow = -1;
    size_t m_hiddenSize = 0;
};
