#include "app/frame/main_frame.h"

#include "app/docking/dock_style.h"
#include "app/docking/docking_window.h"
#include "app/frame/main_window_state.h"
#include "app/keys/global_hot_key.h"
#include "app/server_list/server_list.h"
#include "app/user_list/user_list.h"
#include "app/util/modeless_windows.h"
#include "core/records/items_file.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/members/user_list.h"
#include "res/string_table.h"
#include "view/balloon.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"
#include "view/theme.h"
#include "view/theme_apply.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>

// Window state.

void CMainFrame::LoadMainWindowState(const QString& windowFile, int showCommand, bool deferShow)
{
    CMainWindowState state;
    ::LoadMainWindowState(windowFile, state);
    statusBar()->setVisible(state.showStatusBar);
    if (state.alwaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_restoreShow = showCommand;
    m_restoreToMaximized = false;
    bool placed = false;
    if (state.placement) {
        const CWindowRect& r = state.placement->normal;
        if (r.right > r.left && r.bottom > r.top) {
            setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
            placed = true;
        }
        m_restoreShow = PlacementShowCommand(state.placement->showCommand, showCommand);
        m_restoreToMaximized = (state.placement->flags & CWindowPlacement::kRestoreToMaximized) != 0;
    }
    // Without a stored rectangle the frame gets the size the desktop gives a new window, not the
    // least its contents need.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); !placed && screen)
        resize(DefaultFrameSize(screen->availableSize()));
    m_userList->SetColumnWidths(state.nickColumnWidth, state.addressColumnWidth);
    if (!deferShow)
        ShowRestored();
}

void CMainFrame::ShowRestored()
{
    const int show = m_restoreShow;
    const bool minimized = show == kShowMinimized || show == kShowMinimize || show == kShowMinNoActive;
    if (minimized && m_restoreToMaximized)
        setWindowState(Qt::WindowMaximized);
    switch (show) {
    case kShowHide:
        hide();
        break;
    case kShowMinimized:
    case kShowMinimize:
    case kShowMinNoActive:
        showMinimized();
        break;
    case kShowMaximized:
        showMaximized();
        break;
    default:
        showNormal();
        break;
    }
}

void CMainFrame::SaveMainWindowState(const QString& windowFile) const
{
    CMainWindowState state;
    state.showStatusBar = !statusBar()->isHidden();
    state.alwaysOnTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    CWindowPlacement placement;
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.normal = CWindowRect{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
    if (isMinimized()) {
        placement.showCommand = kShowMinimized;
        if (windowState() & Qt::WindowMaximized)
            placement.flags = CWindowPlacement::kRestoreToMaximized;
    } else {
        placement.showCommand = isMaximized() ? kShowMaximized : kShowNormal;
    }
    state.placement = placement;
    state.nickColumnWidth = m_userList->NickColumnWidth();
    state.addressColumnWidth = m_userList->AddressColumnWidth();
    ::SaveMainWindowState(windowFile, state);
}

void CMainFrame::LoadDockLayout(const QString& windowFile)
{
    // A file that does not place a pane (damaged, or written without the layout) leaves it to the
    // first-run place.
    std::vector<CDockingViewWindow*> unplaced{m_userPane, m_treePane, m_eventPane};
    if (QFileInfo::exists(windowFile))
        unplaced = m_docking->LoadLayout(windowFile);
    auto isUnplaced = [&unplaced](CDockingViewWindow* pane) {
        return std::find(unplaced.begin(), unplaced.end(), pane) != unplaced.end();
    };
    CDockingPaneWindow* right = isUnplaced(m_userPane) ? m_docking->DockPane(m_userPane, kDockRight) : nullptr;
    if (isUnplaced(m_treePane)) {
        if (right)
            m_docking->DockPane(m_treePane, right);
        else
            m_docking->DockPane(m_treePane, kDockRight);
    }
    if (isUnplaced(m_eventPane))
        m_docking->DockPane(m_eventPane, kDockBottom);
}

void CMainFrame::ApplyTheme(const CTheme& theme)
{
    const CSettings& settings = m_context.settings;
    ApplyMainViewTheme(*m_mainView, theme, settings.logView, m_context.paths);
    ApplyEventViewTheme(*m_eventView, theme, settings.logView, m_context.paths);
    m_serverList->ApplyTheme(theme.channelList);
    m_userList->ApplyTheme(theme.userList);
}

void CMainFrame::OnGroupsChanged()
{
    m_users.UpdateGroupIcons();
    SaveItems(m_tree, m_context.paths.itemsFile);
}

// Closing.

void CMainFrame::SaveOnExit()
{
    const CProfilePaths& paths = m_context.paths;
    SaveMainWindowState(paths.windowFile);
    m_docking->SaveLayout(paths.windowFile);
    CMiscSettings& misc = m_context.settings.misc;
    const ItemId mode = m_eventView->Mode();
    misc.eventViewType = mode == kEventLogAll || mode == kEventLogUrl ? int(mode) : 0;
    SaveMiscSettings(paths.generalFile, misc);
    if (m_context.recentLines)
        m_mainView->SaveLogs(*m_context.recentLines);
}

bool CMainFrame::CloseFrame(bool sessionEnd)
{
    if (m_closed)
        return true;
    if (!sessionEnd && m_context.settings.action.queryExit) {
        IFrameQuestions& questions = m_context.questions ? *m_context.questions : m_messageBoxes;
        if (!questions.AskYesNo(this, LoadResourceString(61515)))
            return false;
    }
    for (ItemId server : m_tree.GetRootItems()) {
        if (m_tree.GetItemKind(server) != kKindServerRegistered)
            continue;
        const CServerItem* record = m_tree.Records().FindServerItem(server);
        if (CIrcSocket* socket = FindIrcSocket(m_tree, server); socket && record)
            socket->Send(u"QUIT :%s", record->quitMessage);
    }
    SaveOnExit();
    if (m_context.stopTransfers)
        m_context.stopTransfers();
    m_globalHotKey->Unregister();
    if (m_context.tray)
        m_context.tray->RemoveIcon();
    m_keepAlive->Stop();
    m_balloon->Hide();
    m_tree.DeleteAllItems();
    if (m_context.modelessWindows)
        m_context.modelessWindows->Unregister(this);
    m_closed = true;
    return true;
}

bool CMainFrame::OnQueryEndSession()
{
    SaveOnExit();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (CloseFrame(false))
        event->accept();
    else
        event->ignore();
}

// Minimising and activation.

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimized = isMinimized();
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (minimized != bool(change->oldState() & Qt::WindowMinimized))
            OnMinimizedChanged(minimized);
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_balloon->Hide();
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::OnMinimizedChanged(bool minimized)
{
    m_tree.SetMainWindowMinimized(minimized);
    if (minimized) {
        if (m_context.settings.action.minimizeToTray && m_context.tray && m_context.tray->IsAvailable()) {
            m_context.tray->AddIcon();
            QTimer::singleShot(0, this, &QWidget::hide);
        }
        return;
    }
    if (m_context.tray)
        m_context.tray->RemoveIcon();
    m_tree.AddUnread(m_tree.GetSelectedItem(), 0);
}
