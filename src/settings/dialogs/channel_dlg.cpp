#include "settings/dialogs/channel_dlg.h"

#include "app/keys/hot_key_edit.h"
#include "app/util/ddx_error.h"
#include "app/util/dialog_units.h"
#include "app/util/id_controls.h"
#include "core/server_tree/server_tree.h"
#include "settings/dialogs/channel_fields.h"
#include "settings/dialogs/dialog_buttons.h"
#include "settings/dialogs/dialog_fields.h"
#include "settings/dialogs/mode_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char16_t* const kCaptions = u"チャンネルの新規作成,チャンネルの設定";

} // namespace

QString ChannelDialogCaption(const CServerTree& tree, ItemId server, bool isNew)
{
    QString caption = CaptionVariant(QString::fromUtf16(kCaptions), isNew ? 0 : 1);
    if (const CServerItem* record = tree.Records().FindServerItem(server))
        caption += QStringLiteral(" - ") + record->name;
    return caption;
}

CChannelDlg::CChannelDlg(const CChannelDialogContext& context, ItemId server, CChannelItem& record, QWidget* parent)
    : QDialog(parent), m_context(context), m_server(server), m_record(record), m_copy(record),
      m_names{record.name}, m_new(record.name.isEmpty())
{
    setObjectName(QString::number(kDialogId));
    const bool withServer = context.tree.Records().FindServerItem(server) != nullptr;
    setWindowTitle(ChannelDialogCaption(context.tree, server, m_new));

    m_name = MakeIdEdit(kName, 50);
    m_name->setReadOnly(!m_new);
    m_import = MakeIdButton(kImport, QStringLiteral("+"));
    m_import->setEnabled(m_new && withServer);
    m_password = MakeIdEdit(kPassword, 23);
    m_mode = MakeIdEdit(kMode, 450);
    auto* modeButton = MakeIdButton(kModeButton, QStringLiteral("..."));
    m_topic = MakeIdEdit(kTopic, 450);
    m_hotKey = new CHotKeyEdit;
    m_hotKey->setObjectName(QString::number(kHotKey));
    m_autoJoin = MakeIdCheck(kAutoJoin, QStringLiteral("接続時に入室する(&J)"));
    m_eventNotify = MakeIdCheck(kEventNotify, QStringLiteral("全体ログに表示する(&A)"));
    m_unreadNotify = MakeIdCheck(kUnreadNotify, QStringLiteral("未読発生を通知する(&N)"));
    m_catchKeyword = MakeIdCheck(kCatchKeyword, QStringLiteral("キーワードに反応する(&K)"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_import);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_mode, 1);
    modeRow->addWidget(modeButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("チャンネル名(&C)"), nameRow);
    form->addRow(QStringLiteral("パスワード(&P)"), m_password);
    form->addRow(QStringLiteral("作成時の属性(&M)"), modeRow);
    form->addRow(QStringLiteral("作成時の表題(&T)"), m_topic);
    form->addRow(QStringLiteral("ホットキー(&H)"), m_hotKey);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox* box : {m_autoJoin, m_eventNotify, m_unreadNotify, m_catchKeyword})
        layout->addWidget(box);
    layout->addWidget(MakeOkCancelButtons(this));
    setMinimumSize(DialogUnitsToPixels(this, 200, 0).width(), 0);

    connect(m_import, &QPushButton::clicked, this, [this] { OpenImport(); });
    connect(modeButton, &QPushButton::clicked, this, [this] { OpenModes(); });
    SetControlToolTips(this, kName, kCatchKeyword);
    LoadControls();
}

void CChannelDlg::LoadControls()
{
    m_name->setText(m_names.value(0));
    m_password->setText(m_copy.password);
    m_mode->setText(m_copy.mode);
    m_topic->setText(m_copy.topic);
    m_hotKey->SetKeyCode(m_copy.hotKey);
    m_autoJoin->setChecked(m_copy.autoJoin != 0);
    m_eventNotify->setChecked(m_copy.eventNotify != 0);
    m_unreadNotify->setChecked(m_copy.unreadNotify != 0);
    m_catchKeyword->setChecked(m_copy.catchKeyword != 0);
}

void CChannelDlg::ReadControls()
{
    if (m_names.isEmpty())
        m_names << QString();
    m_names[0] = m_name->text();
    m_copy.name = m_names[0];
    m_copy.password = m_password->text();
    m_copy.mode = m_mode->text();
    m_copy.topic = m_topic->text();
    m_copy.hotKey = m_hotKey->KeyCode();
    m_copy.autoJoin = m_autoJoin->isChecked() ? 1 : 0;
    m_copy.eventNotify = m_eventNotify->isChecked() ? 1 : 0;
    m_copy.unreadNotify = m_unreadNotify->isChecked() ? 1 : 0;
    m_copy.catchKeyword = m_catchKeyword->isChecked() ? 1 : 0;
}

QDialog* CChannelDlg::OpenImport()
{
    if (!m_import->isEnabled())
        return nullptr;
    ReadControls();
    auto* dialog = new CChannelImportDlg(m_context, m_server, m_names, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] {
        m_name->setReadOnly(!m_new || m_names.size() > 1);
        LoadControls();
    });
    dialog->open();
    return dialog;
}

QDialog* CChannelDlg::OpenModes()
{
    ReadControls();
    auto* dialog = new CModeDlg(m_context.tree, kNoItem, m_copy.mode, m_context.errors, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_copy.mode = dialog->Result();
        LoadControls();
    });
    dialog->open();
    return dialog;
}

void CChannelDlg::accept()
{
    ReadControls();
    if (const auto fault = CheckChannelFields(m_copy.name, m_copy.password, m_context.tree, m_server, &m_record)) {
        ShowFieldFault(m_context.errors, this, *fault);
        return;
    }
    m_copy.status = m_record.status;
    m_record = m_copy;
    QDialog::accept();
}

void CImportEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        emit confirmed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

CChannelImportDlg::CChannelImportDlg(const CChannelDialogContext& context, ItemId server, QStringList& names,
                                     QWidget* parent)
    : QDialog(parent), m_context(context), m_server(server), m_names(names)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("リストからインポート"));
    setSizeGripEnabled(true);
    m_edit = new CImportEdit;
    m_edit->setObjectName(QString::number(kEdit));
    QString text;
    for (const QString& name : names)
        text += name + u'\n';
    m_edit->setPlainText(text);
    m_edit->moveCursor(QTextCursor::Start);
    connect(m_edit, &CImportEdit::confirmed, this, &CChannelImportDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit, 1);
    layout->addWidget(MakeOkCancelButtons(this));
    setMinimumSize(DialogUnitsToPixels(this, 160, 120));
    if (context.importRect && context.importRect->isValid())
        setGeometry(*context.importRect);
    m_edit->setFocus();
}

void CChannelImportDlg::accept()
{
    const auto parsed = ParseImportedChannels(m_edit->toPlainText(), m_context.tree, m_server);
    if (const auto* fault = std::get_if<CImportFault>(&parsed)) {
        QTextCursor cursor = m_edit->textCursor();
        cursor.setPosition(static_cast<int>(fault->start));
        cursor.setPosition(static_cast<int>(fault->start + fault->length), QTextCursor::KeepAnchor);
        m_edit->setTextCursor(cursor);
        m_edit->setFocus();
        ShowDdxError(m_context.errors, this, m_edit, fault->stringId, fault->argument);
        return;
    }
    m_names = std::get<QStringList>(parsed);
    QDialog::accept();
}

void CChannelImportDlg::done(int result)
{
    if (m_context.importRect)
        *m_context.importRect = normalGeometry().isValid() ? normalGeometry() : geometry();
    QDialog::done(result);
}
