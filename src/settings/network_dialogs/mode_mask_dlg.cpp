#include "settings/network_dialogs/mode_mask_dlg.h"

#include "app/util/id_controls.h"
#include "app/util/ddx_error.h"
#include "app/util/edit_list_keys.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaskEdit = 1280;

QString CaptionOf(int list)
{
    static const QStringList pieces = QStringLiteral(
        "%sの入室禁止リスト - %s,%sの入室禁止例外リスト - %s,%sの特別招待リスト - %s,%sのOP復活リスト - %s")
                                          .split(u',');
    return pieces.value(list, pieces.front());
}

} // namespace

CModeMaskDlg::CModeMaskDlg(CNetworkDialogServices& services, ItemId channel, int list)
    : CReplyDialog(services, kDialogId, services.mainWindow), m_channel(channel), m_list(list), m_mask(new QLineEdit),
      m_rows(new QListWidget), m_add(MakeIdButton(1282, QStringLiteral("追加(&A)"))),
      m_delete(MakeIdButton(1283, QStringLiteral("削除(&D)"))), m_overwrite(MakeIdButton(1284, QStringLiteral("上書き(&O)"))),
      m_refresh(MakeIdButton(1285, QStringLiteral("更新(&R)"))), m_ok(MakeIdButton(1, QStringLiteral("OK")))
{
    setWindowFlag(Qt::Window);
    const CChannelItem* record = services.tree.Records().FindChannelItem(channel);
    QString caption = CaptionOf(list);
    caption.replace(caption.indexOf(QStringLiteral("%s")), 2, record != nullptr ? record->name : QString());
    caption.replace(caption.indexOf(QStringLiteral("%s")), 2, ServerNameOf(services.tree, channel));
    setWindowTitle(caption);

    m_mask->setObjectName(QString::number(kMaskEdit));
    m_mask->setMaxLength(kMaxMaskUnits);
    m_mask->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_rows->setObjectName(QStringLiteral("1281"));
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_mask->installEventFilter(this);
    m_rows->installEventFilter(this);
    auto* cancel = MakeIdButton(2, QStringLiteral("キャンセル"));

    auto* side = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_overwrite, m_delete, m_refresh})
        side->addWidget(button);
    side->addStretch(1);
    auto* rows = new QHBoxLayout;
    rows->addWidget(m_rows, 1);
    rows->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(cancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_mask);
    box->addLayout(rows, 1);
    box->addLayout(bottom);
    resize(440, 320);

    connect(m_add, &QPushButton::clicked, this, [this] { Add(); });
    connect(m_overwrite, &QPushButton::clicked, this, [this] { Overwrite(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { SendAndClose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_mask, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(m_rows, &QListWidget::itemSelectionChanged, this, [this] {
        QListWidgetItem* caret = m_rows->currentItem();
        if (caret != nullptr && caret->isSelected())
            m_mask->setText(caret->text());
        UpdateButtons();
    });
    RequestList();
    FinishSetUp(m_services.mainWindow);
}

QPushButton* CModeMaskDlg::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

QString CModeMaskDlg::ChannelName() const
{
    const CChannelItem* record = m_services.tree.Records().FindChannelItem(m_channel);
    if (record == nullptr)
        return QString();
    return record->status.joinedName.isEmpty() ? record->name : record->status.joinedName;
}

bool CModeMaskDlg::RequestList()
{
    const QString channel = ChannelName();
    const ItemId server = m_services.tree.GetServerItem(m_channel);
    if (channel.isEmpty() || !m_services.send)
        return false;
    return m_services.send(server, QStringLiteral("MODE %1 +%2").arg(channel).arg(MaskListLetter(m_list)));
}

std::vector<int> CModeMaskDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < m_rows->count(); ++row)
        if (m_rows->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

void CModeMaskDlg::ShowRows(int selectRow)
{
    const QSignalBlocker blocker(m_rows);
    m_rows->clear();
    m_rows->addItems(m_edits.Rows());
    if (selectRow >= 0 && selectRow < m_rows->count()) {
        m_rows->setCurrentRow(selectRow);
        m_rows->item(selectRow)->setSelected(true);
    }
    UpdateButtons();
}

void CModeMaskDlg::OnMaskAdded(const QString& mask)
{
    m_edits.OnMaskAdded(mask);
    if (m_rows->count() != m_edits.Rows().size())
        m_rows->addItem(mask);
    UpdateButtons();
}

void CModeMaskDlg::OnMaskRemoved(const QString& mask)
{
    m_edits.OnMaskRemoved(mask);
    const QList<QListWidgetItem*> found = m_rows->findItems(mask, Qt::MatchExactly | Qt::MatchCaseSensitive);
    for (QListWidgetItem* item : found)
        delete m_rows->takeItem(m_rows->row(item));
    UpdateButtons();
}

void CModeMaskDlg::SetComplete()
{
    m_complete = true;
    UpdateButtons();
}

void CModeMaskDlg::ShowRefusal(const CMaskListEdits::CRefusal& refusal)
{
    if (refusal.stringId == kDdxDuplicateMask)
        ShowDdxError(m_services.errors, this, m_mask, refusal.stringId, refusal.row);
    else
        ShowDdxError(m_services.errors, this, m_mask, refusal.stringId);
}

void CModeMaskDlg::Add()
{
    UpdateButtons();
    if (!m_add->isEnabled())
        return;
    const CMaskListEdits::CRefusal refusal = m_edits.Add(m_mask->text());
    if (refusal.stringId != 0) {
        ShowRefusal(refusal);
        return;
    }
    m_mask->clear();
    ShowRows(static_cast<int>(m_edits.Rows().size()) - 1);
}

void CModeMaskDlg::Overwrite()
{
    UpdateButtons();
    if (!m_overwrite->isEnabled())
        return;
    int row = -1;
    const CMaskListEdits::CRefusal refusal = m_edits.Overwrite(m_mask->text(), SelectedRows(), row);
    if (refusal.stringId != 0) {
        ShowRefusal(refusal);
        return;
    }
    m_mask->clear();
    ShowRows(row);
}

void CModeMaskDlg::Delete()
{
    UpdateButtons();
    if (!m_delete->isEnabled())
        return;
    m_edits.Delete(SelectedRows());
    ShowRows();
}

void CModeMaskDlg::Refresh()
{
    UpdateButtons();
    if (!m_refresh->isEnabled() || !RequestList())
        return;
    m_complete = false;
    m_edits.ClearRows();
    ShowRows();
}

void CModeMaskDlg::SendAndClose()
{
    UpdateButtons();
    if (!m_ok->isEnabled())
        return;
    const ItemId server = m_services.tree.GetServerItem(m_channel);
    if (m_services.send) {
        for (const QString& line : m_edits.ModeLines(ChannelName(), MaskListLetter(m_list)))
            m_services.send(server, line);
    }
    close();
}

void CModeMaskDlg::UpdateButtons()
{
    const bool joined = m_services.tree.GetItemKind(m_channel) == kKindChannelJoined;
    const QString mask = m_mask->text();
    const bool hasSelection = !m_rows->selectedItems().isEmpty();
    const bool canAdd = m_complete && !mask.isEmpty() && !m_edits.HasRow(mask);
    m_ok->setEnabled(m_complete && joined);
    m_refresh->setEnabled(m_complete && joined);
    m_add->setEnabled(canAdd);
    m_overwrite->setEnabled(canAdd && hasSelection);
    m_delete->setEnabled(m_complete && hasSelection);
}

bool CModeMaskDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_mask) {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            Add();
            return true;
        }
        if (HandleFieldKey(*key, true, m_rows))
            return true;
    } else if (watched == m_rows) {
        if (key->key() == Qt::Key_Delete) {
            Delete();
            return true;
        }
        if (key->key() == Qt::Key_F5) {
            Refresh();
            return true;
        }
        if (HandleListKey(*key, m_rows, m_mask))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
