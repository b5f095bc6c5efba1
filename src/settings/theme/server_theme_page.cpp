#include "settings/theme/server_theme_page.h"

#include "app/server_list/state_icons.h"
#include "core/format.h"
#include "core/server_tree/item_kind.h"
#include "res/string_table.h"
#include "settings/theme/theme_page_widgets.h"
#include "settings/theme/theme_pickers.h"
#include "view/theme.h"
#include "view/log_view/qt_text_measurer.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kStateLabels = 61451;
constexpr int kMinimumItemHeight = 16;
const char16_t* const kRowTitles[kChannelListStateCount] = {u"通常 :", u"選択 :", u"未読 :", u"キーワード :"};

} // namespace

CServerThemePage::CServerThemePage(CThemePageServices& services, QWidget* parent)
    : CPropertyPage(kDialogId, QStringLiteral("表示テーマ\\チャンネルリスト"), parent), m_services(services),
      m_normalFormat(new QLineEdit), m_unreadFormat(new QLineEdit), m_preview(new QTreeWidget)
{
    auto* grid = MakeListThemeGrid(this, m_copy, m_services.pickers, 1830, 1831, kRowTitles);
    m_normalFormat->setObjectName(QStringLiteral("1839"));
    m_unreadFormat->setObjectName(QStringLiteral("1840"));
    m_normalFormat->setMaxLength(kLabelFormatUnits - 1);
    m_unreadFormat->setMaxLength(kLabelFormatUnits - 1);
    auto* formats = new QFormLayout;
    formats->addRow(QStringLiteral("通常時ラベル表示(&N)"), m_normalFormat);
    formats->addRow(QStringLiteral("未読時ラベル表示(&U)"), m_unreadFormat);

    m_preview->setObjectName(QStringLiteral("1841"));
    m_preview->setHeaderHidden(true);
    m_preview->setRootIsDecorated(false);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->viewport()->installEventFilter(new CMouseSwallower(m_preview));
    m_preview->setItemDelegate(new CColorPairRowDelegate(
        [this](int row) { return m_copy.colors[static_cast<size_t>(std::clamp(row, 0, kChannelListStateCount - 1))]; },
        [](int) { return TreeStateIcon(kKindChannelJoined); }, m_preview));
    for (int state = 0; state < kChannelListStateCount; ++state) {
        auto* item = new QTreeWidgetItem(m_preview);
        item->setData(0, Qt::UserRole, state);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(formats);
    layout->addWidget(m_preview, 1);
    connect(m_normalFormat, &QLineEdit::textEdited, this, [this] { UpdatePreview(); });
    connect(m_unreadFormat, &QLineEdit::textEdited, this, [this] { UpdatePreview(); });
}

QString CServerThemePage::PreviewLabel(int state) const
{
    const QStringList labels = LoadResourceString(kStateLabels).split(u',');
    CFormat format;
    format.Set(u'c', labels.value(state));
    format.Set(u'u', QStringLiteral("8"));
    format.Set(u'p', QStringLiteral("16"));
    const QLineEdit* edit = state < ChannelListUnread ? m_normalFormat : m_unreadFormat;
    return format.Format(edit->text().left(kLabelFormatUnits - 1));
}

void CServerThemePage::Initialize()
{
    m_copy = m_services.running.channelList;
    UpdatePreview();
}

void CServerThemePage::Apply()
{
    ReadFormats();
    m_services.running.channelList = m_copy;
}

void CServerThemePage::ReadFormats()
{
    m_copy.formatNormal = m_normalFormat->text();
    m_copy.formatUnread = m_unreadFormat->text();
}

void CServerThemePage::UpdatePreview()
{
    // A reader refreshes the page after filling the copy: the edits follow the copy, while typing the
    // copy follows the edits.
    if (m_normalFormat->text() != m_copy.formatNormal && !m_normalFormat->isModified())
        m_normalFormat->setText(m_copy.formatNormal);
    if (m_unreadFormat->text() != m_copy.formatUnread && !m_unreadFormat->isModified())
        m_unreadFormat->setText(m_copy.formatUnread);
    ReadFormats();
    const QFont font = MakeViewFont(m_copy.font, logicalDpiY(), JapaneseFallbackFamily());
    m_preview->setFont(font);
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::Base, ToQColor(m_copy.colors[ChannelListNormal].back));
    palette.setColor(QPalette::Text, ToQColor(m_copy.colors[ChannelListNormal].text));
    m_preview->setPalette(palette);
    const int height = std::max(QFontMetrics(font).height(), kMinimumItemHeight);
    for (int state = 0; state < kChannelListStateCount; ++state) {
        QTreeWidgetItem* item = m_preview->topLevelItem(state);
        item->setText(0, PreviewLabel(state));
        item->setSizeHint(0, QSize(0, height));
    }
    m_preview->viewport()->update();
}
