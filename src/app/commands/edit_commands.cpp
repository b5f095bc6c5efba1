#include "app/commands/edit_commands.h"

#include "app/commands/command_target.h"
#include "app/commands/paste_text.h"
#include "app/frame/commands/frame_command_ids.h"
#include "app/util/clipboard.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "view/log_view/log_view_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace {

constexpr unsigned kStringClearLog = 61513;
const QString kFallbackAddress = QStringLiteral("127.0.0.1");

} // namespace

bool TakesMultilineText(int itemKind)
{
    return itemKind == kKindChannelJoined || itemKind == kKindTalkOpen || itemKind == kKindDccChatConnected;
}

void CEditCommands::Run(std::uint16_t id)
{
    QLineEdit* edit = m_window.TargetEdit();
    if (!edit)
        return;
    bool refocus = true;
    switch (id) {
    case kCmdEditClear:
        edit->selectAll();
        edit->del();
        break;
    case kCmdEditCopy:
        Copy(*edit);
        break;
    case kCmdEditCut:
        edit->cut();
        break;
    case kCmdEditPaste:
    case kCmdEditQuotePaste:
        Paste(*edit, id == kCmdEditQuotePaste);
        break;
    case kCmdEditUndo:
        edit->undo();
        break;
    case kCmdEditPasteMyIp:
        PasteOwnAddress(*edit);
        break;
    case kCmdEditClearMainLog:
        if (AskCommandQuestion(m_services, m_window, kStringClearLog))
            m_window.DropMainLog(m_services.tree.GetSelectedItem());
        break;
    case kCmdEditClearEventLog:
        if (AskCommandQuestion(m_services, m_window, kStringClearLog))
            m_window.DropShownEventLog();
        break;
    case kCmdEditMultiLine: {
        QLineEdit* input = m_window.InputEdit();
        if (!input)
            break;
        QString text = input->text();
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (OpenMultiline(text))
            input->clear();
        break;
    }
    default:
        refocus = false;
        break;
    }
    if (refocus)
        edit->setFocus(Qt::OtherFocusReason);
}

void CEditCommands::Copy(QLineEdit& edit)
{
    if (edit.hasFocus()) {
        edit.copy();
        return;
    }
    if (CIrcView* log = m_window.FocusedLog()) {
        CopySelectionToClipboard(log->GetSelectedText());
        log->SetSelection(0, 0, 0, 0);
    }
}

void CEditCommands::Paste(QLineEdit& edit, bool quote)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QString text = PreparePastedText(clipboard->text(), quote);
    const int kind = m_services.tree.GetItemKind(m_services.tree.GetSelectedItem());
    const bool severalLines = text.contains(u'\n');
    if (m_window.FocusInFindBar() || !severalLines || !TakesMultilineText(kind) ||
        !m_services.dialogs.Has(FrameDialog::Multiline)) {
        edit.insert(FirstPastedLine(text));
        return;
    }
    OpenMultiline(text);
}

void CEditCommands::PasteOwnAddress(QLineEdit& edit)
{
    QString address = m_services.settings.dccCtcp.myAddress;
    if (address.isEmpty()) {
        const CCommandTarget target = CCommandTarget::Selected(m_services.tree);
        if (target.serverRecord)
            address = target.serverRecord->status.host;
    }
    edit.insert(address.isEmpty() ? kFallbackAddress : address);
}

bool CEditCommands::OpenMultiline(const QString& text)
{
    const ItemId item = m_services.tree.GetSelectedItem();
    const std::optional<QString> edited = m_services.dialogs.EditMultiline(item, text);
    if (!edited)
        return false;
    SendMultilineText(item, *edited);
    return true;
}

void CEditCommands::SendMultilineText(ItemId item, const QString& text)
{
    CServerTree& tree = m_services.tree;
    const int kind = tree.GetItemKind(item);
    if (!TakesMultilineText(kind))
        return;
    const QStringList lines = MultilineLinesToSend(text);
    if (kind == kKindDccChatConnected) {
        if (m_services.dccChats)
            for (const QString& line : lines)
                m_services.dccChats->SendLine(item, line);
        return;
    }
    const CChannelItem* record = tree.Records().FindChannelItem(item);
    if (!record)
        return;
    const QString target =
        kind == kKindChannelJoined && !record->status.joinedName.isEmpty() ? record->status.joinedName : record->name;
    const QString command =
        m_services.settings.misc.textEditorSendNotice ? QStringLiteral("NOTICE ") : QStringLiteral("PRIVMSG ");
    const ItemId server = tree.GetServerItem(item);
    for (const QString& line : lines)
        SendCommandLine(m_services, server, command + target + QStringLiteral(" :") + line);
}
