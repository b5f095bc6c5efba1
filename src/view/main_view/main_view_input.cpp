#include "view/main_view/main_view.h"

#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "view/main_view/input_sender.h"
#include "view/main_view/input_submit.h"
#include "view/main_view/view_commands.h"

#include <QKeyEvent>

namespace {

int SubmitModifiers(Qt::KeyboardModifiers modifiers)
{
    int keys = 0;
    if (modifiers & Qt::ShiftModifier)
        keys |= kSubmitShift;
    if (modifiers & Qt::ControlModifier)
        keys |= kSubmitCtrl;
    if (modifiers & Qt::AltModifier)
        keys |= kSubmitAlt;
    return keys;
}

QString JoinedName(const CChannelItem& record)
{
    return record.status.joinedName.isEmpty() ? record.name : record.status.joinedName;
}

} // namespace

bool CMainView::HandleInputKey(QKeyEvent* event)
{
    const int keys = SubmitModifiers(event->modifiers());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Submit(keys);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (keys != 0)
            return false;
        WalkHistory(event->key() == Qt::Key_Up);
        return true;
    default:
        return false;
    }
}

void CMainView::WalkHistory(bool up)
{
    const QString text = m_input->text();
    m_input->setText(up ? m_history.Up(text) : m_history.Down(text));
    m_input->selectAll();
}

void CMainView::Submit(int modifiers)
{
    const QString typed = m_input->text();
    const ItemId item = m_tree.GetSelectedItem();
    const ItemId server = m_tree.GetServerItem(item);

    CSubmitRequest request;
    request.text = typed;
    request.modifiers = modifiers;
    request.hasServer = m_tree.Records().FindServerItem(server) != nullptr;
    request.itemKind = m_tree.GetItemKind(item);
    request.minimizeOnSendEmpty = m_settings.action.minimizeOnSendEmpty != 0;
    if (const CChannelItem* record = m_tree.Records().FindChannelItem(item))
        request.target = IsTalkKind(request.itemKind) ? record->name : JoinedName(*record);
    if ((modifiers & (kSubmitCtrl | kSubmitAlt)) == (kSubmitCtrl | kSubmitAlt)) {
        for (const ItemId child : m_tree.GetChildItems(server)) {
            if (m_tree.GetItemKind(child) != kKindChannelJoined)
                continue;
            if (const CChannelItem* record = m_tree.Records().FindChannelItem(child))
                request.joinedChannels.append(JoinedName(*record));
        }
    }
    IInputSender* sender = m_sender;
    if (sender != nullptr)
        request.encodedLength = [sender, server](QStringView line) { return sender->EncodedLength(server, line); };

    const CSubmitDecision decision = DecideSubmit(request);
    switch (decision.route) {
    case SubmitRoute::None:
        return;
    case SubmitRoute::MinimizeWindow:
        if (m_host != nullptr)
            m_host->MinimizeMainWindow();
        return;
    case SubmitRoute::Server:
        if (sender != nullptr) {
            for (const QString& line : decision.lines)
                sender->SendToServer(server, line, decision.runMacros);
        }
        break;
    case SubmitRoute::DccChat:
        if (sender != nullptr) {
            for (const QString& line : decision.lines)
                sender->SendToChat(item, line);
        }
        break;
    }
    m_history.Append(typed);
    m_input->clear();
}

void CMainView::CompleteNickname()
{
    if (m_userList == nullptr)
        return;
    QStringList nicks;
    const std::vector<CUserListRow>& rows = m_userList->Rows();
    nicks.reserve(qsizetype(rows.size()));
    for (const CUserListRow& row : rows)
        nicks.append(row.nick);

    CCompletionInput input;
    input.text = m_input->text();
    input.caret = m_input->cursorPosition();
    if (m_input->hasSelectedText()) {
        input.selectionStart = m_input->selectionStart();
        input.selectionLength = m_input->selectionLength();
    }
    const std::optional<CCompletionEdit> edit = m_completer.Complete(input, nicks);
    if (!edit)
        return;
    m_input->setSelection(edit->start, edit->length);
    m_input->insert(edit->nick);
    if (edit->selectInserted)
        m_input->setSelection(edit->start, int(edit->nick.size()));
}
