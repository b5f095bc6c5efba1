#pragma once

#include "app/util/id_controls.h"
#include "view/color_ref.h"
#include "view/list_themes.h"

#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <functional>

class IThemePickers;
class QGridLayout;
struct CThemeFont;

// The choosers on a value: true (and the value replaced) when the user picked one.
bool PickColor(IThemePickers& pickers, QWidget* owner, ColorRef& color);
bool PickFont(IThemePickers& pickers, QWidget* owner, CThemeFont& font);

// The font button over one row per colour pair: the row's title, its text-colour button
// (firstId + 2 row) and its back-colour button (firstId + 1 + 2 row).
QGridLayout* MakeColorPairGrid(int fontId, int firstId, const QStringList& titles, QWidget* context,
                               std::function<void()> chooseFont, std::function<void(int row, bool text)> chooseColor);

// The grid of a list page whose copy has a font and colour pairs: each choice lands in the copy and
// the page's preview follows.
template <typename Page, typename ListTheme, size_t Rows>
QGridLayout* MakeListThemeGrid(Page* page, ListTheme& copy, IThemePickers& pickers, int fontId, int firstId,
                               const char16_t* const (&titles)[Rows])
{
    QStringList texts;
    for (const char16_t* title : titles)
        texts.append(QString::fromUtf16(title));
    return MakeColorPairGrid(
        fontId, firstId, texts, page,
        [page, &copy, &pickers] {
            if (PickFont(pickers, page, copy.font))
                page->UpdatePreview();
        },
        [page, &copy, &pickers](int row, bool text) {
            CColorPair& pair = copy.colors[static_cast<size_t>(row)];
            if (PickColor(pickers, page, text ? pair.text : pair.back))
                page->UpdatePreview();
        });
}

// A filled rectangle of a colour with a dark frame, as the colour buttons and the tree show them.
QPixmap ColorSwatch(ColorRef color, QSize size);

// Paints each row of a preview list with the colour pair its row number picks, an icon, and its text.
class CColorPairRowDelegate : public QStyledItemDelegate
{
public:
    using PairOfRow = std::function<CColorPair(int row)>;
    using IconOfRow = std::function<QPixmap(int row)>;

    CColorPairRowDelegate(PairOfRow pairOfRow, IconOfRow iconOfRow, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PairOfRow m_pairOfRow;
    IconOfRow m_iconOfRow;
};

// Swallows the mouse buttons of a preview, so nothing in it can be selected.
class CMouseSwallower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
