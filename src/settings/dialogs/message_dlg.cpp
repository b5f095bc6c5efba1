#include "settings/dialogs/message_dlg.h"

#include "core/server_tree/server_tree.h"
#include "platform/wide_format.h"
#include "settings/dialogs/dialog_buttons.h"
#include "settings/dialogs/dialog_fields.h"

#include <QLineEdit>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

const char16_t* const kCaptions = u"%sの表題 - %s,%sへ招待するユーザー - %s,%sへの退室メッセージ - %s,"
                                  u"切断メッセージ - %s,離席メッセージ - %s,キックメッセージ - %s";

constexpr int kNickLength = 63;
constexpr int kTextLength = 450;

} // namespace

QString MessageDialogCaption(const CServerTree& tree, ItemId item, MessageKind kind)
{
    const QString piece = CaptionVariant(QString::fromUtf16(kCaptions), static_cast<int>(kind));
    const CServerItem* server =
        item == kNoItem ? nullptr : tree.Records().FindServerItem(tree.GetServerItem(item));
    const QString serverName = server ? server->name : QString();
    if (tree.IsChannelItem(item)) {
        const CChannelItem* channel = tree.Records().FindChannelItem(item);
        return FormatString(piece, channel ? channel->name : QString(), serverName);
    }
    // A missing argument prints nothing.
    return FormatString(piece, serverName);
}

CMessageDlg::CMessageDlg(const CServerTree& tree, ItemId item, const QString& text, MessageKind kind,
                         IDdxErrorPresenter& errors, QWidget* parent)
    : QDialog(parent), m_errors(errors), m_kind(kind)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(MessageDialogCaption(tree, item, kind));
    m_edit = new QLineEdit;
    m_edit->setObjectName(QString::number(kEdit));
    m_edit->setMaxLength(kind == MessageKind::Invite ? kNickLength : kTextLength);
    if (kind == MessageKind::Invite)
        m_edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_edit->setText(text);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(MakeOkCancelButtons(this));
    setMinimumWidth(360);
}

QString CMessageDlg::Text() const
{
    return m_edit->text();
}

void CMessageDlg::accept()
{
    if (m_kind == MessageKind::Invite) {
        if (const auto fault = CheckRequiredField(kEdit, Text(), IsNicknameText)) {
            ShowFieldFault(m_errors, this, *fault);
            return;
        }
    }
    QDialog::accept();
}
