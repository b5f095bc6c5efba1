#pragma once

#include "app/controls/color_ctrl.h"
#include "settings/sheet/property_page.h"
#include "settings/theme/log_theme_nodes.h"
#include "settings/theme/theme_page_services.h"
#include "view/log_view_theme.h"
#include "view/theme_page.h"

#include <QLabel>

#include <vector>

class CIrcView;
class QComboBox;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

// The log views' look: a tree of the styles, backgrounds and the text effect; a colour or a font
// chosen on a group reaches its leaves; the backgrounds' placement and image, the effect, and a live
// preview of either log.
class CLogThemePage final : public CPropertyPage, public IThemePage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 257;

    explicit CLogThemePage(CThemePageServices& services, QWidget* parent = nullptr);

    CLogViewTheme& WorkingCopy() { return m_copy; }
    const std::vector<CLogThemeNode>& Nodes() const { return m_nodes; }
    QTreeWidget* Tree() const { return m_tree; }
    CIrcView* PreviewView() const { return m_preview; }
    QComboBox* PlacementCombo() const { return m_placement; }
    QComboBox* ImageCombo() const { return m_image; }
    QComboBox* EffectCombo() const { return m_effect; }
    QTabBar* PreviewTabs() const { return m_tabs; }
    // The node number (into Nodes) of the selected tree item, -1 when none.
    int SelectedNode() const;
    bool SelectNode(int node);
    // The colour and font buttons' work on the selected node.
    void ChooseColor();
    void ChooseFont();

    void Initialize() override;
    void Apply() override;
    void UpdatePreview() override;

private:
    void OnNodeSelected();
    void OnComboChanged(QComboBox* combo);
    void ShowNodeValues();
    void UpdateControls();
    void SwitchTabForNode(int node);
    void FillImageCombo(const QString& current);
    void RedrawSwatches();

    CThemePageServices& m_services;
    CLogViewTheme m_copy;
    std::vector<CLogThemeNode> m_nodes;
    std::vector<QTreeWidgetItem*> m_items;
    QTreeWidget* m_tree;
    CColorCtrl<QLabel>* m_sample;
    QPushButton* m_color;
    QPushButton* m_font;
    QLabel* m_placementLabel;
    QComboBox* m_placement;
    QLabel* m_imageLabel;
    QComboBox* m_image;
    QLabel* m_effectLabel;
    QComboBox* m_effect;
    QTabBar* m_tabs;
    CIrcView* m_preview;
    bool m_filling = false; // combos being filled by the page, not changed by the user
};
