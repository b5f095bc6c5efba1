#include "settings/theme/theme_page_widgets.h"

#include "settings/theme/theme_pickers.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kIconLeft = 1;
constexpr int kIconSize = 16;
constexpr int kLabelGap = 3;
constexpr int kMinimumRowHeight = 16;

} // namespace

bool PickColor(IThemePickers& pickers, QWidget* owner, ColorRef& color)
{
    const auto chosen = pickers.ChooseColor(owner, color);
    if (chosen)
        color = *chosen;
    return chosen.has_value();
}

bool PickFont(IThemePickers& pickers, QWidget* owner, CThemeFont& font)
{
    const auto chosen = pickers.ChooseFont(owner, font);
    if (chosen)
        font = *chosen;
    return chosen.has_value();
}

QGridLayout* MakeColorPairGrid(int fontId, int firstId, const QStringList& titles, QWidget* context,
                               std::function<void()> chooseFont, std::function<void(int row, bool text)> chooseColor)
{
    auto* grid = new QGridLayout;
    auto* font = MakeIdButton(fontId, QStringLiteral("フォント変更..."));
    grid->addWidget(font, 0, 0, 1, 3);
    QObject::connect(font, &QPushButton::clicked, context, std::move(chooseFont));
    for (int row = 0; row < titles.size(); ++row) {
        auto* text = MakeIdButton(firstId + 2 * row, QStringLiteral("文字色..."));
        auto* back = MakeIdButton(firstId + 1 + 2 * row, QStringLiteral("背景色..."));
        grid->addWidget(new QLabel(titles[row]), row + 1, 0);
        grid->addWidget(text, row + 1, 1);
        grid->addWidget(back, row + 1, 2);
        QObject::connect(text, &QPushButton::clicked, context, [chooseColor, row] { chooseColor(row, true); });
        QObject::connect(back, &QPushButton::clicked, context, [chooseColor, row] { chooseColor(row, false); });
    }
    return grid;
}

QPixmap ColorSwatch(ColorRef color, QSize size)
{
    QPixmap swatch(size);
    const QColor fill = ToQColor(color);
    swatch.fill(fill.isValid() ? fill : QColor(Qt::white));
    QPainter painter(&swatch);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return swatch;
}

CColorPairRowDelegate::CColorPairRowDelegate(PairOfRow pairOfRow, IconOfRow iconOfRow, QObject* parent)
    : QStyledItemDelegate(parent), m_pairOfRow(std::move(pairOfRow)), m_iconOfRow(std::move(iconOfRow))
{
}

void CColorPairRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.parent().isValid() ? index.parent().row() : index.row();
    const CColorPair pair = m_pairOfRow(row);
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, ToQColor(pair.back));
    int left = cell.left() + kIconLeft;
    const QPixmap icon = m_iconOfRow ? m_iconOfRow(row) : QPixmap();
    if (!icon.isNull()) {
        painter->drawPixmap(left, cell.top() + (cell.height() - icon.height()) / 2, icon);
        left += icon.width() + kLabelGap;
    }
    painter->setFont(option.font);
    painter->setPen(ToQColor(pair.text));
    painter->drawText(QRect(left, cell.top(), cell.right() - left, cell.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize CColorPairRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    return {text.width() + kIconSize + kLabelGap, std::max(option.fontMetrics.height(), kMinimumRowHeight)};
}

bool CMouseSwallower::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
