#include "settings/theme/user_theme_page.h"

#include "app/user_list/user_level_icons.h"
#include "res/string_table.h"
#include "settings/theme/theme_page_widgets.h"
#include "settings/theme/theme_pickers.h"
#include "view/theme.h"
#include "view/log_view/qt_text_measurer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kRowLabels = 61452;
const char16_t* const kRowTitles[kUserListStateCount] = {u"通常 :",      u"選択 :",      u"自分 :",
                                                         u"グループ1 :", u"グループ2 :", u"グループ3 :",
                                                         u"グループ4 :", u"グループ5 :", u"グループ6 :"};

} // namespace

CUserThemePage::CUserThemePage(CThemePageServices& services, QWidget* parent)
    : CPropertyPage(kDialogId, QStringLiteral("表示テーマ\\ユーザーリスト"), parent), m_services(services),
      m_otherStrip(new QCheckBox(QStringLiteral("伝説のなるとが今再び！！(&N)"))), m_preview(new QListWidget)
{
    auto* grid = MakeListThemeGrid(this, m_copy, m_services.pickers, 1860, 1861, kRowTitles);
    m_otherStrip->setObjectName(QStringLiteral("1880"));

    m_preview->setObjectName(QStringLiteral("1879"));
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->viewport()->installEventFilter(new CMouseSwallower(m_preview));
    m_preview->setItemDelegate(new CColorPairRowDelegate(
        [this](int row) { return m_copy.colors[static_cast<size_t>(std::clamp(row, 0, kUserListStateCount - 1))]; },
        [this](int) { return PreviewIcon(); }, m_preview));
    for (const QString& label : LoadResourceString(kRowLabels).split(u','))
        m_preview->addItem(label);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(m_otherStrip);
    left->addStretch(1);
    layout->addLayout(left);
    layout->addWidget(m_preview, 1);
    connect(m_otherStrip, &QCheckBox::clicked, this, [this](bool checked) {
        m_copy.showNaruto = checked ? 1 : 0;
        UpdatePreview();
    });
}

QPixmap CUserThemePage::PreviewIcon() const
{
    return UserLevelIcon(kPreviewLevel, m_copy.showNaruto != 0);
}

void CUserThemePage::Initialize()
{
    m_copy = m_services.running.userList;
    UpdatePreview();
}

void CUserThemePage::Apply()
{
    m_copy.showNaruto = m_otherStrip->isChecked() ? 1 : 0;
    m_services.running.userList = m_copy;
}

void CUserThemePage::UpdatePreview()
{
    m_otherStrip->setChecked(m_copy.showNaruto != 0);
    m_preview->setFont(MakeViewFont(m_copy.font, logicalDpiY(), JapaneseFallbackFamily()));
    m_preview->viewport()->update();
}
