#include "settings/group/group_dlg.h"

#include "app/server_list/state_icons.h"
#include "app/ui_update/update_ui_targets.h"
#include "app/util/edit_list_keys.h"
#include "app/util/id_controls.h"
#include "app/util/modeless_windows.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct CPolicyBox
{
    int id;
    int bit;
    const char16_t* text;
};
constexpr CPolicyBox kPolicyBoxes[] = {
    {2001, kPolicyAutoOp, u"自動OP対象(&O)"},
    {2002, kPolicyAcceptInvite, u"招待を自動受諾可能(&N)"},
    {2003, kPolicyIgnore, u"無視対象(&I)"},
    {2004, kPolicyAcceptDcc, u"DCCを自動受諾可能(&D)"},
};
constexpr int kItemHeight = 16;

} // namespace

CGroupDlg::CGroupDlg(CServerTree& tree, CSettings& settings, int group, std::function<void()> groupsChanged,
                     CModelessWindows* modeless, QWidget* owner)
    : QDialog(owner), m_tree(tree), m_settings(settings), m_editor(tree, settings.userGroups, group),
      m_groupsChanged(std::move(groupsChanged)), m_modeless(modeless),
      m_policy(settings.userGroups[static_cast<size_t>(group)].policy), m_name(new QLineEdit),
      m_targets(new QTreeWidget), m_maskEdit(new QPlainTextEdit), m_masks(new QListWidget),
      m_add(MakeIdButton(2007, QStringLiteral("追加(&A)"))), m_delete(MakeIdButton(2009, QStringLiteral("削除(&D)"))),
      m_clear(MakeIdButton(2010, QStringLiteral("クリア(&C)"))), m_ok(MakeIdButton(1, QStringLiteral("OK")))
{
    setObjectName(QString::number(kDialogId));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("グループ%1の設定").arg(group + 1));

    m_name->setObjectName(QStringLiteral("2000"));
    m_name->setMaxLength(kMaxNameUnits);
    m_name->setText(settings.userGroups[static_cast<size_t>(group)].name.left(kMaxNameUnits));
    m_name->setReadOnly(group == 0);
    auto* policy = new QGroupBox(QStringLiteral("ポリシー"));
    auto* policyGrid = new QGridLayout(policy);
    for (size_t i = 0; i < std::size(kPolicyBoxes); ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(kPolicyBoxes[i].text));
        box->setObjectName(QString::number(kPolicyBoxes[i].id));
        box->setChecked((m_policy & kPolicyBoxes[i].bit) != 0);
        box->setEnabled(group != 0);
        policyGrid->addWidget(box, static_cast<int>(i) / 2, static_cast<int>(i) % 2);
        const int bit = kPolicyBoxes[i].bit;
        connect(box, &QCheckBox::clicked, this, [this, bit](bool checked) { OnPolicyClicked(bit, checked); });
        m_policyBoxes.push_back(box);
    }

    m_targets->setObjectName(QStringLiteral("2005"));
    m_targets->setHeaderHidden(true);
    m_targets->setItemsExpandable(false);
    m_targets->setIconSize(QSize(kStateIconSize, kStateIconSize));
    for (size_t target = 0; target < m_editor.Targets().size(); ++target) {
        const CGroupEditor::CTarget& t = m_editor.Targets()[target];
        QTreeWidgetItem* item = nullptr;
        if (t.depth == 0) {
            item = new QTreeWidgetItem(m_targets);
        } else {
            QTreeWidgetItem* parent = m_items.front();
            if (t.depth == 2) {
                for (size_t up = target; up-- > 0;)
                    if (m_editor.Targets()[up].depth == 1) {
                        parent = m_items[up];
                        break;
                    }
            }
            item = new QTreeWidgetItem(parent);
            item->setIcon(0, TreeStateIcon(t.kind));
        }
        item->setData(0, Qt::UserRole, static_cast<int>(target));
        item->setSizeHint(0, QSize(0, kItemHeight));
        m_items.push_back(item);
        RefreshTargetText(static_cast<int>(target));
    }
    m_targets->expandAll();
    m_maskEdit->setObjectName(QStringLiteral("2006"));
    m_maskEdit->setTabChangesFocus(true);
    m_maskEdit->setMaximumHeight(80);
    m_masks->setObjectName(QStringLiteral("2008"));
    m_masks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_maskEdit->installEventFilter(this);
    m_masks->installEventFilter(this);
    auto* cancel = MakeIdButton(2, QStringLiteral("キャンセル"));

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("グループ名(&G)"));
    nameLabel->setBuddy(m_name);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(m_maskEdit, 1);
    editRow->addWidget(m_add);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(m_delete);
    listButtons->addWidget(m_clear);
    listButtons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_masks, 1);
    listRow->addLayout(listButtons);
    auto* right = new QVBoxLayout;
    right->addLayout(editRow);
    right->addLayout(listRow, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_targets, 2);
    middle->addLayout(right, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(cancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(nameRow);
    box->addWidget(policy);
    box->addLayout(middle, 1);
    box->addLayout(bottom);
    resize(560, 420);

    connect(m_targets, &QTreeWidget::currentItemChanged, this, [this] { ShowTargetMasks(); });
    connect(m_targets, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) { item->setExpanded(true); });
    connect(m_add, &QPushButton::clicked, this, [this] { AddMasks(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteMasks(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { ClearMasks(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Accept(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_name, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(m_maskEdit, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_maskEdit->toPlainText();
        if (text.size() > kMaxMaskEditUnits) {
            const QSignalBlocker blocker(m_maskEdit);
            m_maskEdit->setPlainText(text.left(kMaxMaskEditUnits));
            m_maskEdit->moveCursor(QTextCursor::End);
        }
        UpdateButtons();
    });
    connect(m_masks, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    new CUpdateUiIdleHook([this] { UpdateButtons(); }, this);
    if (m_modeless != nullptr)
        m_modeless->Register(this);
    m_targets->setCurrentItem(m_items.front());
    UpdateButtons();
}

CGroupDlg::~CGroupDlg()
{
    if (m_modeless != nullptr)
        m_modeless->Unregister(this);
}

QCheckBox* CGroupDlg::PolicyBox(int bit) const
{
    for (size_t i = 0; i < std::size(kPolicyBoxes); ++i)
        if (kPolicyBoxes[i].bit == bit)
            return m_policyBoxes[i];
    return nullptr;
}

QPushButton* CGroupDlg::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

int CGroupDlg::CurrentTarget() const
{
    const QTreeWidgetItem* item = m_targets->currentItem();
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}

void CGroupDlg::RefreshTargetText(int target)
{
    m_items[static_cast<size_t>(target)]->setText(0, m_editor.TargetText(target));
}

void CGroupDlg::ShowTargetMasks()
{
    m_masks->setUpdatesEnabled(false);
    m_masks->clear();
    m_masks->addItems(m_editor.Targets()[static_cast<size_t>(CurrentTarget())].masks);
    m_masks->setUpdatesEnabled(true);
    UpdateButtons();
}

void CGroupDlg::SelectTarget(ItemId item, const QString& mask)
{
    const int target = m_editor.TargetOf(item);
    if (target >= 0)
        m_targets->setCurrentItem(m_items[static_cast<size_t>(target)]);
    m_maskEdit->setFocus();
    if (!mask.isEmpty()) {
        m_maskEdit->setPlainText(mask);
        m_maskEdit->selectAll();
    }
}

void CGroupDlg::OnPolicyClicked(int bit, bool checked)
{
    m_policy = PolicyAfterToggle(m_policy, bit, checked);
    for (size_t i = 0; i < std::size(kPolicyBoxes); ++i)
        m_policyBoxes[i]->setChecked((m_policy & kPolicyBoxes[i].bit) != 0);
}

void CGroupDlg::AddMasks()
{
    UpdateButtons();
    if (!m_add->isEnabled())
        return;
    const int target = CurrentTarget();
    const std::vector<int> rows = m_editor.AddMasks(target, m_maskEdit->toPlainText());
    ShowTargetMasks();
    for (int row : rows)
        if (QListWidgetItem* item = m_masks->item(row))
            item->setSelected(true);
    m_maskEdit->clear();
    RefreshTargetText(target);
    UpdateButtons();
}

void CGroupDlg::MoveSelectedToEdit()
{
    std::vector<int> rows;
    for (int row = 0; row < m_masks->count(); ++row)
        if (m_masks->item(row)->isSelected())
            rows.push_back(row);
    if (rows.empty())
        return;
    const int target = CurrentTarget();
    const QString removed = m_editor.RemoveMasks(target, rows);
    int start = 0;
    const QString text = AppendRemovedMasks(m_maskEdit->toPlainText(), removed, start);
    ShowTargetMasks();
    m_maskEdit->setPlainText(text);
    QTextCursor cursor = m_maskEdit->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    m_maskEdit->setTextCursor(cursor);
    RefreshTargetText(target);
    UpdateButtons();
}

void CGroupDlg::DeleteMasks()
{
    UpdateButtons();
    if (m_delete->isEnabled())
        MoveSelectedToEdit();
}

void CGroupDlg::ClearMasks()
{
    UpdateButtons();
    if (!m_clear->isEnabled())
        return;
    m_masks->selectAll();
    MoveSelectedToEdit();
}

void CGroupDlg::Accept()
{
    UpdateButtons();
    if (!m_ok->isEnabled())
        return;
    CUserGroup& group = m_settings.userGroups[static_cast<size_t>(Group())];
    if (Group() != 0) {
        group.name = m_name->text();
        group.policy = m_policy;
    }
    m_editor.Commit(m_tree, m_settings.userGroups);
    if (m_groupsChanged)
        m_groupsChanged();
    close();
}

void CGroupDlg::UpdateButtons()
{
    m_ok->setEnabled(!m_name->text().isEmpty());
    m_add->setEnabled(!m_maskEdit->toPlainText().isEmpty());
    m_delete->setEnabled(!m_masks->selectedItems().isEmpty());
    m_clear->setEnabled(m_masks->count() > 0);
}

bool CGroupDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_maskEdit) {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
            Accept();
            return true;
        }
        if (HandleFieldKey(*key, !m_maskEdit->textCursor().block().next().isValid(), m_masks))
            return true;
    } else if (watched == m_masks) {
        if (key->key() == Qt::Key_Delete) {
            DeleteMasks();
            return true;
        }
        if (HandleListKey(*key, m_masks, m_maskEdit))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

CGroupDialogs::~CGroupDialogs()
{
    for (CGroupDlg*& dialog : m_open)
        delete dialog;
}

CGroupDlg* CGroupDialogs::OpenGroupDlg(int group)
{
    if (group < 0 || group >= kUserGroupCount || !m_factory)
        return nullptr;
    CGroupDlg*& slot = m_open[static_cast<size_t>(group)];
    if (slot == nullptr) {
        slot = m_factory(group);
        if (slot == nullptr)
            return nullptr;
        QObject::connect(slot, &QObject::destroyed, [&slot] { slot = nullptr; });
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}
