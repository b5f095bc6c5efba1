#include "settings/server_item/channel_page.h"

#include "app/util/ddx_error.h"
#include "app/util/id_controls.h"
#include "core/records/server_item.h"
#include "res/string_table.h"
#include "settings/dialogs/dialog_fields.h"
#include "settings/dialogs/row_list_keys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr unsigned kColumnTitles = 61433;
constexpr int kColumnWidths[CChannelRows::kColumnCount] = {120, 55, 40, 40, 30, 30, 30};
constexpr int kFirstMarkColumn = 4;

} // namespace

CChannelPage::CChannelPage(const CChannelDialogContext& context, ItemId server, int sortType)
    : CPropertyPage(kDialogId, QStringLiteral("チャンネル")), m_context(context), m_sortType(sortType)
{
    m_rows.Load(context.tree, server);
    m_list = new QTreeWidget;
    m_list->setObjectName(QString::number(kList));
    m_list->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnCount(CChannelRows::kColumnCount);
    m_list->setHeaderLabels(LoadResourceString(kColumnTitles).split(u','));
    m_list->header()->setStretchLastSection(false);
    for (int column = 0; column < CChannelRows::kColumnCount; ++column) {
        m_list->setColumnWidth(column, kColumnWidths[column]);
        if (column >= kFirstMarkColumn)
            m_list->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    m_add = MakeIdButton(kAdd, QStringLiteral("追加(&A)..."));
    m_edit = MakeIdButton(kEdit, QStringLiteral("編集(&E)..."));
    m_delete = MakeIdButton(kDelete, QStringLiteral("削除(&R)"));
    m_up = MakeIdButton(kUp, QStringLiteral("↑(&U)"));
    m_down = MakeIdButton(kDown, QStringLiteral("↓(&D)"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_edit, m_delete})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] { AddChannel(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditChannel(); });
    connect(m_delete, &QPushButton::clicked, this, &CChannelPage::DeleteChannel);
    connect(m_up, &QPushButton::clicked, this, &CChannelPage::MoveUp);
    connect(m_down, &QPushButton::clicked, this, &CChannelPage::MoveDown);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { EditChannel(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_showing)
            return;
        m_rows.Select(m_list->indexOfTopLevelItem(m_list->currentItem()));
        UpdateButtons();
    });
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (m_showing || column != 0)
            return;
        for (int row = 0; row < m_list->topLevelItemCount(); ++row)
            m_rows.SetAutoJoin(row, m_list->topLevelItem(row)->checkState(0) == Qt::Checked);
    });
    SetControlToolTips(this, kList, kDown);
    ShowRows();
}

void CChannelPage::ShowRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    const bool showing = m_showing;
    m_showing = true;
    const CChannelItem& channel = m_rows.Row(row);
    for (int column = 0; column < CChannelRows::kColumnCount; ++column) {
        item->setText(column, CChannelRows::CellText(channel, column));
        if (column >= kFirstMarkColumn)
            item->setTextAlignment(column, Qt::AlignCenter);
    }
    item->setCheckState(0, channel.autoJoin ? Qt::Checked : Qt::Unchecked);
    m_showing = showing;
}

void CChannelPage::ShowRows()
{
    m_showing = true;
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (int row = 0; row < m_rows.Count(); ++row) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            ShowRow(row);
        }
        if (m_rows.Selected() >= 0)
            m_list->setCurrentItem(m_list->topLevelItem(m_rows.Selected()));
    }
    m_showing = false;
    UpdateButtons();
}

void CChannelPage::UpdateButtons()
{
    m_edit->setEnabled(m_rows.Enabled(kEdit, m_sortType));
    m_delete->setEnabled(m_rows.Enabled(kDelete, m_sortType));
    m_up->setEnabled(m_rows.Enabled(kUp, m_sortType));
    m_down->setEnabled(m_rows.Enabled(kDown, m_sortType));
}

QDialog* CChannelPage::AddChannel()
{
    auto channel = std::make_shared<CChannelItem>();
    auto* dialog = new CChannelDlg(m_context, kNoItem, *channel, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, channel] {
        if (const auto existing = m_rows.FindDuplicate(channel->name)) {
            const CDdxErrorText text = MakeDdxErrorText(kDdxNameInUse, *existing);
            m_context.errors.ShowMessageBox(this, text.title, text.message);
            return;
        }
        m_rows.Append(*channel);
        ShowRows();
        m_list->setFocus();
    });
    dialog->open();
    return dialog;
}

QDialog* CChannelPage::EditChannel()
{
    if (!m_edit->isEnabled())
        return nullptr;
    const int row = m_rows.Selected();
    auto* dialog = new CChannelDlg(m_context, kNoItem, m_rows.Row(row), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, row] {
        ShowRow(row);
        UpdateButtons();
    });
    dialog->open();
    return dialog;
}

void CChannelPage::DeleteChannel()
{
    if (!m_delete->isEnabled())
        return;
    m_rows.RemoveSelected();
    ShowRows();
}

void CChannelPage::MoveUp()
{
    if (!m_up->isEnabled())
        return;
    m_rows.MoveSelectedUp();
    ShowRows();
}

void CChannelPage::MoveDown()
{
    if (!m_down->isEnabled())
        return;
    m_rows.MoveSelectedDown();
    ShowRows();
}

bool CChannelPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (RunRowListKey(*key, {[this] { DeleteChannel(); }, [this] { MoveUp(); }, [this] { MoveDown(); }}))
            return true;
        if (key->key() == Qt::Key_Space && !(key->modifiers() & Qt::AltModifier)) {
            EditChannel();
            return true;
        }
    }
    if (watched == m_list->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QPoint at = mouse->position().toPoint();
            const int row = m_list->indexOfTopLevelItem(m_list->itemAt(at));
            if (m_rows.ToggleColumn(row, m_list->columnAt(at.x())))
                ShowRow(row);
            return true;
        }
    }
    return CPropertyPage::eventFilter(watched, event);
}

void CChannelPage::Apply()
{
    m_rows.StoreOrder();
}

void CChannelPage::ApplyTo(CServerTree& tree, ItemId server, const ChannelLineSender& send) const
{
    ApplyChannelRows(tree, server, m_rows, send);
}

CMacroPage::CMacroPage(CServerItem& record, const QStringList& macroSets)
    : CPropertyPage(kDialogId, QStringLiteral("マクロ")), m_record(record)
{
    m_list = new QListWidget;
    m_list->setObjectName(QString::number(kList));
    m_list->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (const QString& name : macroSets) {
        auto* item = new QListWidgetItem(name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(record.macroSets.count(name) ? Qt::Checked : Qt::Unchecked);
        m_list->insertItem(0, item);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    SetControlToolTips(this, kList, kList);
}

void CMacroPage::Apply()
{
    m_record.macroSets.clear();
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked)
            m_record.macroSets.insert(m_list->item(row)->text());
}
