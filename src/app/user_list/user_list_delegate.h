#pragma once

#include "view/list_themes.h"

#include <QStyledItemDelegate>

#include <array>

// Paints one cell of the user list: the colour pair of the row's group icon (Normal, Myself, Group1
// to Group6) or, for a selected row, the Select pair; in column 0 the level image and the nick, with a
// one-pixel frame in the Select back colour around the label of the focused row.
class CUserListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CUserListDelegate(QObject* parent = nullptr);

    void SetColours(const std::array<CColorPair, kUserListStateCount>& colours) { m_colours = colours; }
    const CColorPair& Pair(int state) const { return m_colours[state]; }
    // The pair of a row by its group icon and selection.
    CColorPair PairOf(int groupIcon, bool selected) const;
    void SetOtherStrip(bool otherStrip) { m_otherStrip = otherStrip; }
    // The row that a file drag is over, drawn as selected; -1 for none.
    void SetDropRow(int row) { m_dropRow = row; }
    int DropRow() const { return m_dropRow; }
    void SetRowHeight(int height) { m_rowHeight = height; }
    int RowHeight() const { return m_rowHeight; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::array<CColorPair, kUserListStateCount> m_colours = DefaultUserListTheme().colors;
    bool m_otherStrip = false;
    int m_rowHeight = 16;
    int m_dropRow = -1;
};
