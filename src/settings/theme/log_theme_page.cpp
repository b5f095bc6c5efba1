#include "settings/theme/log_theme_page.h"

#include "res/string_table.h"
#include "settings/theme/theme_page_widgets.h"
#include "settings/theme/theme_pickers.h"
#include "view/theme.h"
#include "view/log_view/log_view_widget.h"
#include "view/log_view/qt_text_measurer.h"
#include "view/theme_apply.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kPlacements = 61448;
constexpr unsigned kEffects = 61449;
constexpr unsigned kMainTab = 61405;
constexpr unsigned kEventTab = 61406;
constexpr QSize kSwatchSize{16, 12};
constexpr int kMainTabIndex = 0;
constexpr int kEventTabIndex = 1;

QComboBox* MakeCombo(int id, const QStringList& entries)
{
    auto* combo = WithControlId(new QComboBox, id);
    combo->addItems(entries);
    return combo;
}

// The picture of a group node: a small folder.
QPixmap GroupPicture()
{
    QPixmap picture(kSwatchSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(128, 96, 0));
    painter.setBrush(QColor(240, 200, 80));
    painter.drawRect(1, 3, 13, 8);
    painter.drawRect(1, 1, 5, 2);
    return picture;
}

} // namespace

CLogThemePage::CLogThemePage(CThemePageServices& services, QWidget* parent)
    : CPropertyPage(kDialogId, QStringLiteral("表示テーマ\\ログ表示"), parent), m_services(services),
      m_nodes(BuildLogThemeNodes()), m_tree(new QTreeWidget),
      m_sample(new CColorCtrl<QLabel>()), m_color(MakeIdButton(1782, QStringLiteral("色選択..."))),
      m_font(MakeIdButton(1783, QStringLiteral("フォント選択..."))),
      m_placementLabel(MakeIdLabel(1784, QStringLiteral("配置 :"))),
      m_placement(MakeCombo(1785, LoadResourceString(kPlacements).split(u','))),
      m_imageLabel(MakeIdLabel(1786, QStringLiteral("画像 :"))), m_image(MakeCombo(1787, {})),
      m_effectLabel(MakeIdLabel(1788, QStringLiteral("効果 :"))),
      m_effect(MakeCombo(1789, LoadResourceString(kEffects).split(u','))), m_tabs(new QTabBar),
      m_preview(new CIrcView(services.urlOpener, services.beeper))
{
    m_tree->setObjectName(QStringLiteral("1780"));
    m_tree->setHeaderHidden(true);
    m_tree->setItemsExpandable(false);
    m_tree->setIconSize(kSwatchSize);
    for (size_t n = 0; n < m_nodes.size(); ++n) {
        const CLogThemeNode& node = m_nodes[n];
        auto* item = node.parent < 0 ? new QTreeWidgetItem(m_tree)
                                     : new QTreeWidgetItem(m_items[static_cast<size_t>(node.parent)]);
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, static_cast<int>(n));
        m_items.push_back(item);
    }
    m_tree->expandAll();

    m_sample->setObjectName(QStringLiteral("1781"));
    m_sample->setText(QStringLiteral("Aaあぁアァ亜宇"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMinimumHeight(40);
    m_tabs->setObjectName(QStringLiteral("1790"));
    m_tabs->addTab(LoadResourceString(kMainTab));
    m_tabs->addTab(LoadResourceString(kEventTab));
    m_preview->SetWrap(true);
    m_preview->setMinimumHeight(160);
    for (const QString& line : LogThemePreviewLines())
        m_preview->AddLine(line);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_color);
    buttons->addWidget(m_font);
    auto* combos = new QGridLayout;
    combos->addWidget(m_placementLabel, 0, 0);
    combos->addWidget(m_placement, 0, 1);
    combos->addWidget(m_imageLabel, 1, 0);
    combos->addWidget(m_image, 1, 1);
    combos->addWidget(m_effectLabel, 2, 0);
    combos->addWidget(m_effect, 2, 1);
    combos->setColumnStretch(1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_sample);
    right->addLayout(buttons);
    right->addLayout(combos);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(m_tabs);
    layout->addWidget(m_preview, 2);
    layout->setSpacing(4);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnNodeSelected(); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) { item->setExpanded(true); });
    connect(m_color, &QPushButton::clicked, this, [this] { ChooseColor(); });
    connect(m_font, &QPushButton::clicked, this, [this] { ChooseFont(); });
    for (QComboBox* combo : {m_placement, m_image, m_effect})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { OnComboChanged(combo); });
    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        UpdateControls();
        UpdatePreview();
    });
}

int CLogThemePage::SelectedNode() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : -1;
}

bool CLogThemePage::SelectNode(int node)
{
    if (node < 0 || node >= static_cast<int>(m_items.size()))
        return false;
    m_tree->setCurrentItem(m_items[static_cast<size_t>(node)]);
    return true;
}

void CLogThemePage::Initialize()
{
    m_copy = m_services.running.logView;
    if (m_tree->currentItem() == nullptr && !m_items.empty())
        m_tree->setCurrentItem(m_items.front());
    ShowNodeValues();
    UpdateControls();
    UpdatePreview();
}

void CLogThemePage::Apply()
{
    // The combos write into the copy as they change, so the copy is complete here.
    m_services.running.logView = m_copy;
}

void CLogThemePage::OnNodeSelected()
{
    SwitchTabForNode(SelectedNode());
    ShowNodeValues();
    UpdateControls();
    UpdatePreview();
}

void CLogThemePage::SwitchTabForNode(int node)
{
    if (node < 0 || !m_nodes[static_cast<size_t>(node)].IsLeaf())
        return;
    const int index = m_nodes[static_cast<size_t>(node)].index;
    if (index == kMainBackColorSlot)
        m_tabs->setCurrentIndex(kMainTabIndex);
    else if (index == kEventBackColorSlot)
        m_tabs->setCurrentIndex(kEventTabIndex);
}

void CLogThemePage::ShowNodeValues()
{
    const int node = SelectedNode();
    const bool main = node >= 0 && m_nodes[static_cast<size_t>(node)].index == kMainBackColorSlot;
    m_filling = true;
    m_placement->setCurrentIndex(main ? m_copy.mainBackStyle : m_copy.eventBackStyle);
    FillImageCombo(main ? m_copy.mainBackImage : m_copy.eventBackImage);
    m_effect->setCurrentIndex(m_copy.effectStyle);
    m_filling = false;
}

void CLogThemePage::FillImageCombo(const QString& current)
{
    QStringList entries = ThemeImageEntries(m_services.paths);
    if (!current.isEmpty() && !entries.contains(current))
        entries.insert(entries.size() - 1, current); // a stored name whose file is gone is kept
    m_image->clear();
    m_image->addItems(entries);
    m_image->setCurrentIndex(static_cast<int>(entries.indexOf(current)));
}

void CLogThemePage::OnComboChanged(QComboBox* combo)
{
    if (m_filling)
        return;
    const int node = SelectedNode();
    if (node < 0)
        return;
    const CLogThemeNode& current = m_nodes[static_cast<size_t>(node)];
    SwitchTabForNode(node);
    const bool background =
        current.IsLeaf() && (current.index == kMainBackColorSlot || current.index == kEventBackColorSlot);
    if (combo == m_image) {
        const bool noImage = m_image->currentIndex() == m_image->count() - 1;
        const int placement = PlacementAfterImageChoice(m_placement->currentIndex(), noImage);
        if (placement != m_placement->currentIndex()) {
            m_filling = true;
            m_placement->setCurrentIndex(placement);
            m_filling = false;
        }
    }
    // Only the node the combos show takes their values.
    if (background) {
        const bool main = current.index == kMainBackColorSlot;
        (main ? m_copy.mainBackStyle : m_copy.eventBackStyle) = m_placement->currentIndex();
        (main ? m_copy.mainBackImage : m_copy.eventBackImage) = m_image->currentText();
    } else if (current.IsLeaf() && current.index == kEffectColorSlot) {
        m_copy.effectStyle = m_effect->currentIndex();
    }
    UpdatePreview();
}

void CLogThemePage::UpdateControls()
{
    const int node = SelectedNode();
    const CLogThemeControls controls =
        node >= 0 ? LogThemeControlsFor(m_nodes[static_cast<size_t>(node)]) : CLogThemeControls{};
    m_sample->setVisible(controls.sampleShown);
    m_sample->setEnabled(controls.sampleEnabled);
    m_font->setVisible(controls.fontShown);
    m_font->setEnabled(controls.fontEnabled);
    for (QWidget* widget : {static_cast<QWidget*>(m_placementLabel), static_cast<QWidget*>(m_placement),
                            static_cast<QWidget*>(m_imageLabel), static_cast<QWidget*>(m_image)})
        widget->setVisible(controls.backgroundShown);
    m_effectLabel->setVisible(controls.effectShown);
    m_effect->setVisible(controls.effectShown);
}

void CLogThemePage::ChooseColor()
{
    const int node = SelectedNode();
    if (node < 0)
        return;
    const CLogThemeNode& current = m_nodes[static_cast<size_t>(node)];
    const auto color = m_services.pickers.ChooseColor(this, NodeColor(m_copy, current));
    if (!color)
        return;
    SetNodeColor(m_copy, m_nodes, node, *color);
    SwitchTabForNode(node);
    UpdateControls();
    UpdatePreview();
}

void CLogThemePage::ChooseFont()
{
    const int node = SelectedNode();
    if (node < 0 || !LogThemeControlsFor(m_nodes[static_cast<size_t>(node)]).fontEnabled)
        return;
    const auto font = m_services.pickers.ChooseFont(this, NodeFont(m_copy, m_nodes[static_cast<size_t>(node)]));
    if (!font)
        return;
    SetNodeFont(m_copy, m_nodes, node, *font);
    UpdateControls();
    UpdatePreview();
}

void CLogThemePage::UpdatePreview()
{
    const bool main = m_tabs->currentIndex() == kMainTabIndex;
    m_preview->ApplyAppearance(MakeLogViewAppearance(main ? LogViewKind::Main : LogViewKind::Event, m_copy,
                                                     m_services.logViewSettings, m_services.paths));
    const int node = SelectedNode();
    const int style = node >= 0 ? m_nodes[static_cast<size_t>(node)].index : -1;
    if (style >= 0 && style < kEventStyleCount) {
        m_sample->SetFont(MakeViewFont(m_copy.fonts[static_cast<size_t>(style)], logicalDpiY(),
                                       JapaneseFallbackFamily()),
                          false);
        m_sample->SetTextColor(m_copy.colors[static_cast<size_t>(style)], false);
    }
    m_sample->SetBackColor(m_copy.colors[main ? kMainBackColorSlot : kEventBackColorSlot], true);
    if (node >= 0 && !m_filling) {
        // A reader may have replaced the copy: the combos follow it.
        m_filling = true;
        ShowNodeValues();
        m_filling = false;
    }
    RedrawSwatches();
}

void CLogThemePage::RedrawSwatches()
{
    static const QPixmap group = GroupPicture();
    for (size_t n = 0; n < m_nodes.size(); ++n) {
        const CLogThemeNode& node = m_nodes[n];
        m_items[n]->setIcon(0, node.IsLeaf() ? QIcon(ColorSwatch(NodeColor(m_copy, node), kSwatchSize)) : QIcon(group));
    }
    m_tree->viewport()->update();
}
