#pragma once

#include "view/list_themes.h"

#include <QStyledItemDelegate>

#include <array>

class CServerTree;

// Paints one item of the server tree: the back and text colours of its pair (selected, keyword,
// unread, normal), its state image and its label. The rows are as high as the font, at least 16 pixels.
class CServerListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The tree must outlive the delegate.
    CServerListDelegate(const CServerTree& tree, QObject* parent = nullptr);

    void SetColours(const std::array<CColorPair, kChannelListStateCount>& colours) { m_colours = colours; }
    const CColorPair& Pair(int state) const { return m_colours[state]; }
    // The pair of an item: its text colour and its back colour.
    CColorPair PairOf(const QModelIndex& index) const;
    void SetRowHeight(int height) { m_rowHeight = height; }
    int RowHeight() const { return m_rowHeight; }
    // Where the label of an item lies inside its cell rectangle.
    static QRect LabelRect(const QRect& cell, const QFontMetrics& metrics, const QString& label);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CServerTree& m_tree;
    std::array<CColorPair, kChannelListStateCount> m_colours = DefaultChannelListTheme().colors;
    int m_rowHeight = 16;
};
