#include "settings/dialogs/nickname_dlg.h"

#include "app/util/ddx_error.h"
#include "app/util/edit_list_keys.h"
#include "app/util/id_controls.h"
#include "app/util/modeless_windows.h"
#include "core/server_tree/server_tree.h"
#include "platform/wide_format.h"
#include "settings/dialogs/dialog_buttons.h"
#include "settings/dialogs/dialog_fields.h"
#include "settings/dialogs/row_list_keys.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kNickLength = 63;

} // namespace

QString NicknameDialogCaption(const CServerTree& tree, ItemId server)
{
    const CServerItem* record = tree.Records().FindServerItem(server);
    return FormatString(u"ニックネームの変更 - %s", record ? record->name : QString());
}

CNicknameDlg::CNicknameDlg(const CServerTree& tree, ItemId server, bool awayAllowed, QStringList& savedList,
                           IDdxErrorPresenter& errors, QWidget* parent)
    : QDialog(parent), m_savedList(savedList), m_errors(errors), m_list(savedList)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(NicknameDialogCaption(tree, server));
    const CServerItem* record = tree.Records().FindServerItem(server);
    QString nick;
    bool away = false;
    if (record) {
        nick = record->status.currentNick.isEmpty() ? record->nickname : record->status.currentNick;
        away = record->status.userModes.contains(u'a');
    }

    m_nick = new QLineEdit(nick);
    m_nick->setObjectName(QString::number(kNick));
    m_nick->setMaxLength(kNickLength);
    m_nick->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_nick->installEventFilter(this);
    m_away = new QCheckBox(QStringLiteral("離席状態にする(&W)"));
    m_away->setObjectName(QString::number(kAway));
    m_away->setChecked(away);
    m_away->setEnabled(awayAllowed);
    m_rows = new QListWidget;
    m_rows->setObjectName(QString::number(kList));
    m_rows->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_rows->installEventFilter(this);
    m_add = MakeIdButton(kAdd, QStringLiteral("追加(&A)"));
    m_delete = MakeIdButton(kDelete, QStringLiteral("削除(&R)"));
    m_up = MakeIdButton(kUp, QStringLiteral("↑(&U)"));
    m_down = MakeIdButton(kDown, QStringLiteral("↓(&D)"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_delete, m_up, m_down})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_rows, 1);
    listRow->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_nick);
    layout->addWidget(m_away);
    layout->addLayout(listRow, 1);
    layout->addWidget(MakeOkCancelButtons(this));

    connect(m_add, &QPushButton::clicked, this, &CNicknameDlg::AddNick);
    connect(m_delete, &QPushButton::clicked, this, &CNicknameDlg::DeleteNick);
    connect(m_up, &QPushButton::clicked, this, &CNicknameDlg::MoveUp);
    connect(m_down, &QPushButton::clicked, this, &CNicknameDlg::MoveDown);
    connect(m_nick, &QLineEdit::textChanged, this, &CNicknameDlg::UpdateButtons);
    connect(m_rows, &QListWidget::currentRowChanged, this, &CNicknameDlg::OnRowSelected);
    connect(m_rows, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_showing)
            m_list.SetAway(m_rows->row(item), item->checkState() == Qt::Checked);
    });
    connect(m_rows, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    ShowRows();
}

CNicknameDlg::~CNicknameDlg()
{
    if (m_windows)
        m_windows->Unregister(this);
}

void CNicknameDlg::JoinModelessWindows(CModelessWindows* windows)
{
    if (m_windows || !windows)
        return;
    m_windows = windows;
    m_windows->Register(this);
}

QString CNicknameDlg::Nick() const
{
    return m_nick->text();
}

bool CNicknameDlg::Away() const
{
    return m_away->isChecked();
}

void CNicknameDlg::ShowRows()
{
    m_showing = true;
    {
        const QSignalBlocker blocker(m_rows);
        m_rows->clear();
        for (const CNicknameList::Row& row : m_list.Rows()) {
            auto* item = new QListWidgetItem(row.nick, m_rows);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(row.away ? Qt::Checked : Qt::Unchecked);
        }
        m_rows->setCurrentRow(m_list.Selected());
    }
    m_showing = false;
    UpdateButtons();
}

void CNicknameDlg::OnRowSelected()
{
    if (m_showing)
        return;
    const int row = m_rows->currentRow();
    m_list.Select(row);
    if (m_list.Selected() >= 0) {
        const CNicknameList::Row& picked = m_list.Rows()[static_cast<size_t>(row)];
        m_nick->setText(picked.nick);
        m_away->setChecked(picked.away);
    }
    UpdateButtons();
}

void CNicknameDlg::UpdateButtons()
{
    m_add->setEnabled(m_list.CanAdd(m_nick->text()));
    m_delete->setEnabled(m_list.CanDelete());
    m_up->setEnabled(m_list.CanMoveUp());
    m_down->setEnabled(m_list.CanMoveDown());
}

void CNicknameDlg::AddNick()
{
    if (!m_add->isEnabled())
        return;
    if (const auto fault = CheckRequiredField(kNick, m_nick->text(), IsNicknameText)) {
        ShowFieldFault(m_errors, this, *fault);
        return;
    }
    m_list.Add(m_nick->text(), m_away->isChecked());
    ShowRows();
}

void CNicknameDlg::DeleteNick()
{
    if (!m_delete->isEnabled())
        return;
    m_list.DeleteSelected();
    ShowRows();
}

void CNicknameDlg::MoveUp()
{
    if (!m_up->isEnabled())
        return;
    m_list.MoveSelectedUp();
    ShowRows();
}

void CNicknameDlg::MoveDown()
{
    if (!m_down->isEnabled())
        return;
    m_list.MoveSelectedDown();
    ShowRows();
}

bool CNicknameDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_nick && HandleFieldKey(*key, true, m_rows))
        return true;
    if (watched != m_rows)
        return QDialog::eventFilter(watched, event);
    if (RunRowListKey(*key, {[this] { DeleteNick(); }, [this] { MoveUp(); }, [this] { MoveDown(); }}))
        return true;
    if (key->key() == Qt::Key_Up && m_rows->currentRow() == 0) {
        m_list.Select(-1);
        ShowRows();
        m_nick->setFocus();
        m_nick->selectAll();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CNicknameDlg::accept()
{
    if (const auto fault = CheckRequiredField(kNick, m_nick->text(), IsNicknameText)) {
        ShowFieldFault(m_errors, this, *fault);
        return;
    }
    QDialog::accept();
}

void CNicknameDlg::done(int result)
{
    m_savedList = m_list.SavedList();
    QDialog::done(result);
}

CNicknameAsker::CNicknameAsker(const CServerTree& tree, QStringList& savedList, IDdxErrorPresenter& errors,
                               QWidget* owner, CModelessWindows* windows)
    : m_tree(tree), m_savedList(savedList), m_errors(errors), m_owner(owner), m_windows(windows)
{}

CNicknameDlg* CNicknameAsker::AskNickname(ItemId server, Done done)
{
    if (!m_tree.Records().FindServerItem(server)) {
        if (done)
            done(false, QString());
        return nullptr;
    }
    auto* dialog = new CNicknameDlg(m_tree, server, false, m_savedList, m_errors, m_owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto answer = std::make_shared<Done>(std::move(done));
    auto reply = [answer](bool accepted, const QString& nick) {
        if (!*answer)
            return;
        const Done call = std::move(*answer);
        *answer = nullptr;
        call(accepted, nick);
    };
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, reply](int result) { reply(result == QDialog::Accepted, dialog->Nick()); });
    QObject::connect(dialog, &QObject::destroyed, [reply] { reply(false, QString()); });
    dialog->JoinModelessWindows(m_windows);
    dialog->setModal(false);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}
