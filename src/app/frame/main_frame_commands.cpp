#include "app/frame/main_frame.h"

#include "app/bars/effect_bar.h"
#include "app/bars/find_bar.h"
#include "app/commands/command_dialogs.h"
#include "app/docking/docking_view_window.h"
#include "app/docking/docking_window.h"
#include "app/frame/dcc_transfer_window.h"
#include "app/frame/widget_contains.h"
#include "app/server_list/server_list.h"
#include "app/user_list/user_list.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/members/user_list.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Commands the frame runs itself: the bars, the panes, the find and effect bars' commands, the focus
// cycle and the exit.
bool IsOwnCommand(std::uint16_t id)
{
    switch (id) {
    case kCmdEditFind:
    case kCmdEditEffectBar:
    case kCmdEditFindNext:
    case kCmdEditFindPrev:
    case kCmdEditEffectBold:
    case kCmdEditEffectUnderline:
    case kCmdEditEffectRebirth:
    case kCmdEditEffectReset:
    case kCmdViewMenuBar:
    case kCmdViewToolBar:
    case kCmdViewStatusBar:
    case kCmdViewChannelList:
    case kCmdViewUserList:
    case kCmdViewEventLog:
    case kCmdViewDccTask:
    case kCmdViewAllLog:
    case kCmdViewUrlLog:
    case kCmdViewProtocolLog:
    case kCmdViewBalloon:
    case kCmdViewGripper:
    case kCmdViewTopMost:
    case kCmdAppExit:
    case kCmdNextPane:
    case kCmdPrevPane:
        return true;
    default:
        return false;
    }
}

} // namespace

void CMainFrame::SetCommandHandler(FrameCommandGroup group, CommandHandler handler)
{
    m_handlers[std::size_t(group)] = std::move(handler);
}

bool CMainFrame::HasCommandHandler(std::uint16_t id) const
{
    if (id == kCmdViewDccTask)
        return m_context.dccWindow != nullptr;
    if (IsOwnCommand(id))
        return true;
    const FrameCommandGroup group = CommandGroupOf(id);
    return group != FrameCommandGroup::None && m_handlers[std::size_t(group)] != nullptr;
}

bool CMainFrame::IsCommandEnabled(std::uint16_t id)
{
    return HasCommandHandler(id) && FrameCommandEnabled(id, GatherUiState(true));
}

bool CMainFrame::IsCommandChecked(std::uint16_t id)
{
    return FrameCommandChecked(id, GatherUiState());
}

bool CMainFrame::ExecuteCommand(std::uint16_t id)
{
    if (!IsCommandEnabled(id))
        return false;
    if (IsOwnCommand(id))
        return RunOwnCommand(id);
    m_handlers[std::size_t(CommandGroupOf(id))](id);
    return true;
}

void CMainFrame::OnUpdateCommand(std::uint16_t id)
{
    UIEnable(id, HasCommandHandler(id) && FrameCommandEnabled(id, m_state));
    UISetCheck(id, FrameCommandChecked(id, m_state) ? 1 : 0);
}

CFrameUiState CMainFrame::GatherUiState(bool withClipboard) const
{
    CFrameUiState s;
    const ItemId selected = m_tree.GetSelectedItem();
    const ItemId server = m_tree.GetServerItem(selected);
    s.serverState = server != kNoItem ? m_tree.GetItemKind(server) : 0;
    s.itemState = m_tree.GetItemKind(selected);
    const CServerItem* serverRecord = m_tree.Records().FindServerItem(server);
    if (serverRecord) {
        s.away = serverRecord->status.userModes.contains(u'a');
        s.ownHostKnown = !serverRecord->status.host.isEmpty();
        if (const CIrcSocket* socket = FindIrcSocket(m_tree, server))
            s.reconnectPending = socket->IsReconnectScheduled();
        for (ItemId child : m_tree.GetChildItems(server)) {
            const int kind = m_tree.GetItemKind(child);
            s.childChannelOffline |= kind == kKindChannelLeft || kind == kKindChannelNotJoined;
            s.childChannelJoined |= kind == kKindChannelJoined;
        }
        const QString nick =
            serverRecord->status.currentNick.isEmpty() ? serverRecord->nickname : serverRecord->status.currentNick;
        s.ownLevel = m_users.GetUserLevel(selected, nick);
    }
    if (const CChannelItem* channel = m_tree.Records().FindChannelItem(selected))
        s.channelNameIsPlus = channel->name.startsWith(u'+');
    s.userRowsSelected = !m_userList->SelectedNicks().isEmpty();

    if (const QLineEdit* target = TargetEdit()) {
        s.targetHasText = !target->text().isEmpty();
        s.targetHasSelection = target->hasSelectedText();
        s.targetCanUndo = target->isUndoAvailable();
    }
    const QWidget* focus = QApplication::focusWidget();
    if (WidgetContains(m_mainView->LogView(), focus))
        s.focusedViewHasSelection = !m_mainView->LogView()->GetSelectedText().isEmpty();
    else if (WidgetContains(m_eventView, focus))
        s.focusedViewHasSelection = !m_eventView->GetSelectedText().isEmpty();
    if (withClipboard)
        s.clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();

    s.minimized = isMinimized();
    s.menuBarVisible = !menuBar()->isHidden();
    s.toolBarVisible = !m_toolBar->isHidden();
    s.statusBarVisible = !statusBar()->isHidden();
    s.findBarVisible = !m_findBand->isHidden();
    s.effectBarVisible = !m_effectBand->isHidden();
    s.channelListVisible = !m_treePane->isHidden();
    s.userListVisible = !m_userPane->isHidden();
    s.eventLogVisible = !m_eventPane->isHidden();
    s.dccTaskVisible = m_context.dccWindow && m_context.dccWindow->IsShown();
    s.eventViewMode = m_eventView->Mode();
    s.balloonOn = m_context.settings.unread.balloonOnNoActive || m_context.settings.unread.balloonOnMinimize;
    s.paneGrippers = m_paneGrippers;
    s.topMost = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    s.reBarLocked = !m_toolBar->isMovable();

    const IFrameDialogs* dialogs = m_context.dialogs;
    s.missingDialogs = MissingFrameDialogs(dialogs);
    s.kickAsksMessage = m_context.settings.authority.inputKickMessage != 0;
    s.dccSendMissing = m_context.dccSendTasks == nullptr;
    s.dccChatMissing = m_context.dccChats == nullptr;
    if (dialogs) {
        s.publicListOpen = dialogs->IsOpen(FrameDialog::PublicChannelList, server, 0);
        for (int kind = 0; kind < 4; ++kind)
            s.maskListOpen[kind] = dialogs->IsOpen(FrameDialog::MaskList, selected, kind);
        for (int group = 0; group < 6; ++group)
            s.groupDialogOpen[group] = dialogs->IsOpen(FrameDialog::Group, kNoItem, group);
        s.popupMenuEditorOpen = dialogs->IsOpen(FrameDialog::PopupMenuEditor, kNoItem, 0);
        s.macroSelectorOpen = dialogs->IsOpen(FrameDialog::MacroSelector, kNoItem, 0);
    }
    return s;
}

QLineEdit* CMainFrame::TargetEdit() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!WidgetContains(m_findBar, focus))
        return m_mainView->InputEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit;
    // An editable combo box holds the focus for its edit.
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        return combo->lineEdit();
    return m_mainView->InputEdit();
}

bool CMainFrame::RunOwnCommand(std::uint16_t id)
{
    switch (id) {
    case kCmdEditFind:
    case kCmdEditEffectBar:
        ToggleBar(id);
        return true;
    case kCmdEditFindNext:
    case kCmdEditFindPrev:
        m_findBar->OnFind(id);
        return true;
    case kCmdEditEffectBold:
    case kCmdEditEffectUnderline:
    case kCmdEditEffectRebirth:
    case kCmdEditEffectReset:
        m_effectBar->OnCommand(id);
        return true;
    case kCmdAppExit:
        close();
        return true;
    case kCmdNextPane:
    case kCmdPrevPane:
        CyclePaneFocus(id == kCmdNextPane);
        return true;
    default:
        OnViewCommand(id);
        return true;
    }
}

// Edit.Find and Edit.EffectBar: a find bar on show without the focus counts as hidden.
void CMainFrame::ToggleBar(std::uint16_t id)
{
    const bool find = id == kCmdEditFind;
    QToolBar* band = find ? m_findBand : m_effectBand;
    bool visible = !band->isHidden();
    if (find && visible && !WidgetContains(m_findBar, QApplication::focusWidget()))
        visible = false;
    if (find && !visible) {
        const QString selected = m_mainView->LogView()->GetSelectedText();
        if (!selected.isEmpty())
            m_findBar->Combo()->setEditText(selected);
    }
    band->setVisible(!visible);
    if (find && !visible) {
        // The band places its widget when it is laid out; focus it once it shows.
        if (QLayout* layout = band->layout())
            layout->activate();
        m_findBar->Combo()->setFocus(Qt::OtherFocusReason);
    } else
        m_mainView->InputEdit()->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::OnViewCommand(std::uint16_t id)
{
    const bool checked = IsCommandChecked(id);
    switch (id) {
    case kCmdViewMenuBar:
        menuBar()->setVisible(!checked);
        break;
    case kCmdViewToolBar:
        m_toolBar->setVisible(!checked);
        break;
    case kCmdViewStatusBar:
        statusBar()->setVisible(!checked);
        break;
    case kCmdViewChannelList:
        m_treePane->setVisible(!checked);
        break;
    case kCmdViewUserList:
        m_userPane->setVisible(!checked);
        break;
    case kCmdViewEventLog: {
        if (m_eventPane->isHidden()) {
            m_eventPane->show();
            break;
        }
        const ItemId mode = m_eventView->Mode();
        const ItemId next = mode == kEventLogAll   ? ItemId(kEventLogUrl)
                            : mode == kEventLogUrl ? m_tree.GetServerItem(m_tree.GetSelectedItem())
                                                   : ItemId(kEventLogAll);
        m_eventView->SwitchLog(mode, next != kNoItem ? next : ItemId(kEventLogAll));
        if (m_eventView->Mode() == kEventLogAll)
            m_eventPane->hide();
        break;
    }
    case kCmdViewAllLog:
    case kCmdViewUrlLog:
    case kCmdViewProtocolLog: {
        const ItemId to = id == kCmdViewAllLog   ? ItemId(kEventLogAll)
                          : id == kCmdViewUrlLog ? ItemId(kEventLogUrl)
                                                 : m_tree.GetServerItem(m_tree.GetSelectedItem());
        if (to != kNoItem)
            m_eventView->SwitchLog(m_eventView->Mode(), to);
        m_eventPane->setVisible(!checked);
        break;
    }
    case kCmdViewDccTask:
        if (m_context.dccWindow)
            m_context.dccWindow->ToggleShown();
        break;
    case kCmdViewBalloon:
        m_context.settings.unread.balloonOnNoActive = checked ? 0 : 1;
        m_context.settings.unread.balloonOnMinimize = checked ? 0 : 1;
        break;
    case kCmdViewGripper:
        m_paneGrippers = !m_paneGrippers;
        for (CDockingViewWindow* pane : {m_treePane, m_userPane, m_eventPane})
            m_docking->SetPaneStyle(pane, m_paneGrippers ? kPaneStyle : kPaneStyle & ~kPaneCaption);
        break;
    case kCmdViewTopMost: {
        const bool wasVisible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, !checked);
        if (wasVisible)
            show();
        break;
    }
    default:
        break;
    }
}

// The ring of the input edit, the user list and the server tree.
void CMainFrame::CyclePaneFocus(bool next)
{
    QLineEdit* input = m_mainView->InputEdit();
    if (input->hasFocus() && !input->text().isEmpty() && m_context.settings.action.nicknameCorrection) {
        m_mainView->CompleteNickname();
        return;
    }
    QWidget* ring[] = {input, m_userList->CurrentView(), m_serverList};
    const QWidget* focus = QApplication::focusWidget();
    int at = -1;
    for (int i = 0; i < 3; ++i) {
        if (WidgetContains(ring[i], focus))
            at = i;
    }
    const int to = at < 0 ? (next ? 0 : 2) : (at + (next ? 1 : 2)) % 3;
    ring[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
