#include "settings/network_dialogs/channel_list_dlg.h"

#include "app/util/window_rect.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/dispatcher_names.h"
#include "res/string_table.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kColumnTitles = 61434;
constexpr int kCountColumns[] = {1, 2};

// A row that sorts its count columns as numbers.
class CChannelRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        if (column == kCountColumns[0] || column == kCountColumns[1])
            return text(column).toLongLong() < other.text(column).toLongLong();
        return text(column) < other.text(column);
    }
};

} // namespace

CChannelListDlg::CChannelListDlg(CNetworkDialogServices& services, ItemId server)
    : CReplyDialog(services, kDialogId), m_server(server), m_list(new QTreeWidget),
      m_refresh(new QPushButton(QStringLiteral("更新(&R)"))), m_join(new QPushButton(QStringLiteral("入室(&J)")))
{
    setSizeGripEnabled(true);
    m_list->setObjectName(QStringLiteral("1240"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_list->setHeaderLabels(LoadResourceString(kColumnTitles).split(u','));
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(-1, Qt::AscendingOrder);
    m_list->header()->setSortIndicatorShown(true);
    const CWindowLayout& layout = services.settings.publicChannelListLayout;
    for (int column = 0; column < kColumnCount && column < static_cast<int>(layout.columnWidths.size()); ++column)
        m_list->setColumnWidth(column, layout.columnWidths[static_cast<size_t>(column)]);
    m_list->installEventFilter(this);
    m_refresh->setObjectName(QStringLiteral("1241"));
    m_join->setObjectName(QStringLiteral("1242"));
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("1"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_join);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_list, 1);
    box->addLayout(buttons);
    setMinimumSize(420, 240);
    resize(560, 400);

    connect(m_refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(m_join, &QPushButton::clicked, this, [this] { Join(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        UpdateButtons();
        if (m_join->isEnabled())
            Join();
    });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateCaption();
    FinishSetUp(m_services.mainWindow);
    ApplyWindowRect(this, layout.rectangle);
}

void CChannelListDlg::UpdateCaption()
{
    setWindowTitle(QStringLiteral("公開チャンネル一覧(%1件) - %2")
                       .arg(m_list->topLevelItemCount())
                       .arg(ServerNameOf(m_services.tree, m_server)));
}

void CChannelListDlg::StartListing()
{
    m_complete = false;
    m_list->clear();
    m_list->setSortingEnabled(false); // rows arrive unsorted and are not redrawn until the end
    m_list->setUpdatesEnabled(false);
    UpdateCaption();
    UpdateButtons();
}

void CChannelListDlg::AddChannel(const QString& name, const QString& users, const QString& modes, const QString& topic)
{
    if (name.isEmpty() || users.isEmpty())
        return;
    if (m_complete) {
        StartListing();
        raise();
    }
    auto* row = new CChannelRow(m_list, {name, users, modes, topic});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    UpdateCaption();
}

void CChannelListDlg::OnListEnd()
{
    m_complete = true;
    m_list->setSortingEnabled(true);
    m_list->setUpdatesEnabled(true);
    m_list->viewport()->update();
    UpdateButtons();
}

void CChannelListDlg::UpdateButtons()
{
    const bool registered = m_services.tree.GetItemKind(m_server) == kKindServerRegistered;
    m_refresh->setEnabled(registered && m_complete);
    m_join->setEnabled(registered && !m_list->selectedItems().isEmpty());
}

void CChannelListDlg::Refresh()
{
    UpdateButtons();
    if (!m_refresh->isEnabled() || !m_services.send)
        return;
    const CServerItem* server = m_services.tree.Records().FindServerItem(m_server);
    const bool extended = server != nullptr && server->status.extendedList != 0;
    if (m_services.send(m_server, extended ? QStringLiteral("LISTX") : QStringLiteral("LIST")))
        StartListing();
}

void CChannelListDlg::Join()
{
    UpdateButtons();
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (!m_join->isEnabled() || selected.isEmpty() || !m_services.send)
        return;
    const QString channel = selected.front()->text(0);
    if (IsSingleChannelName(channel))
        m_services.send(m_server, QStringLiteral("JOIN ") + channel);
}

bool CChannelListDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        Refresh();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CChannelListDlg::StoreLayout()
{
    CWindowLayout& layout = m_services.settings.publicChannelListLayout;
    layout.rectangle = NormalWindowRect(this);
    layout.columnWidths.resize(kColumnCount);
    for (int column = 0; column < kColumnCount; ++column)
        layout.columnWidths[static_cast<size_t>(column)] = m_list->columnWidth(column);
}

void CChannelListDlg::closeEvent(QCloseEvent* event)
{
    StoreLayout();
    QDialog::closeEvent(event);
}
