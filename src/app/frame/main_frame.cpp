#include "app/frame/main_frame.h"

#include "app/bars/effect_bar.h"
#include "app/bars/find_bar.h"
#include "app/controls/tool_bar_creator.h"
#include "app/controls/tool_bar_resources.h"
#include "app/docking/dock_style.h"
#include "app/docking/docking_view_window.h"
#include "app/docking/docking_window.h"
#include "app/frame/frame_caption.h"
#include "app/frame/main_window_state.h"
#include "app/frame/keys/channel_hot_keys.h"
#include "app/frame/menus/main_menu_table.h"
#include "app/keys/global_hot_key.h"
#include "app/keys/menu_key_texts.h"
#include "app/server_list/server_list.h"
#include "app/ui_update/update_ui_targets.h"
#include "app/user_list/user_list.h"
#include "app/util/clipboard.h"
#include "app/util/modeless_windows.h"
#include "core/records/items_file.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatch/dispatcher.h"
#include "irc/members/user_list.h"
#include "log/event_sound.h"
#include "platform/wide_format.h"
#include "res/string_table.h"
#include "routing/engine.h"
#include "view/balloon.h"
#include "view/control_codes.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"
#include "view/theme.h"
#include "view/theme_apply.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

namespace {

constexpr int kPaneStyle = kPaneAllStyles;
constexpr int kToolBarHeight = 30;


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

bool IsInside(const QWidget* widget, const QWidget* ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

QString TransferText(int sends, int receives)
{
    return FormatString(LoadResourceString(61462), sends, receives);
}

} // namespace

const CUpdateUiRange<CMainFrame>* CMainFrame::GetUpdateUiMap()
{
    // Every range applies to menu pop-ups, the menu bar and the tool bar.
    static const CUpdateUiRange<CMainFrame> kUpdateUiMap[] = {
        {32772, 32785, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {32810, 32823, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {32840, 32861, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {57632, 57643, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {32880, 32895, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {59392, 59393, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {32980, 32991, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {32950, 32958, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {33010, 33024, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {57664, 57681, kUpdUiMenu, &CMainFrame::OnUpdateCommand},
        {kUpdUiEndId, 0, 0, nullptr},
    };
    return kUpdateUiMap;
}

CMainFrame::CMainFrame(const CFrameContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_tree(context.engine.Tree()), m_users(context.engine.Users())
{
    setObjectName(QStringLiteral("VeskerMainFrame"));
    setWindowTitle(LoadResourceString(128));
    setAttribute(Qt::WA_DeleteOnClose, false);

    CreateActions();
    CreateMenus();
    CreateBars();
    CreateStatusBar();
    CreatePanes();
    m_balloon = new CBalloon(m_context.settings.unread, this);

    m_toolBarTarget = std::make_unique<CToolBarUpdateTarget>(*m_toolBar);
    UIAddToolBar(m_toolBarTarget.get());
    UISetBlockAccelerators(true);
    m_idleHook = new CUpdateUiIdleHook([this] { OnIdle(); }, this);

    SetUpKeys();
    m_keepAlive = std::make_unique<CKeepAliveTimer>(m_tree, m_context.settings.connect);
    m_keepAlive->Start();

    if (m_context.modelessWindows)
        m_context.modelessWindows->Register(this);
    m_tree.AddListener(this);
    m_shownServer = m_tree.GetServerItem(m_tree.GetSelectedItem());
    UpdateCaption();
    m_mainView->InputEdit()->setFocus(Qt::OtherFocusReason);
}

CMainFrame::~CMainFrame()
{
    if (m_context.modelessWindows)
        m_context.modelessWindows->Unregister(this);
    qApp->removeEventFilter(m_keyFilter.get());
    m_tree.RemoveListener(this);
    UIRemoveToolBar(m_toolBarTarget.get());
}

// Creation.

QAction* CMainFrame::MakeAction(std::uint16_t id)
{
    if (auto found = m_actions.find(id); found != m_actions.end())
        return found->second;
    auto* action = new QAction(this);
    action->setObjectName(CommandName(id));
    action->setProperty("commandId", unsigned(id));
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

void CMainFrame::CreateActions()
{
    for (const CMainMenuRow& row : MainMenuRows()) {
        if (row.id != 0)
            MakeAction(row.id)->setText(QString::fromUtf16(row.text));
    }
}

void CMainFrame::CreateMenus()
{
    m_popups = BuildMainMenu(*menuBar(), *this);
    for (QMenu* popup : m_popups) {
        PrepareMenu(*popup);
        ConnectUpdateUiMenu(*this, popup);
    }
    m_treeMenu = new QMenu(this);
    m_treeMenu->addAction(MakeAction(kCmdServerNewServer));
    PrepareMenu(*m_treeMenu);
    ConnectUpdateUiMenu(*this, m_treeMenu);
    for (QMenu* popup : m_popups) {
        SetMenuKeyTexts(*popup, m_context.settings.hotKey);
        UpdateGroupMenuTexts(*popup);
    }
}

// Before the update pass of a menu: the state, the group names and the keys.
void CMainFrame::PrepareMenu(QMenu& menu)
{
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        m_state = GatherUiState(true);
        UpdateGroupMenuTexts(menu);
        SetMenuKeyTexts(menu, m_context.settings.hotKey);
    });
    for (QAction* action : menu.actions()) {
        if (action->menu())
            PrepareMenu(*action->menu());
    }
}

void CMainFrame::CreateBars()
{
    m_toolBar = CreateToolBarFromResource(this, kMainToolBarResource, false, Qt::ToolButtonIconOnly, 59392, this);
    m_toolBar->setMovable(false);
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->setWindowTitle(QString());
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    m_findBar = new CFindBar(nullptr, this);
    m_findBand = new QToolBar(this);
    m_findBand->setObjectName(QStringLiteral("60162"));
    m_findBand->setMovable(false);
    m_findBand->addWidget(m_findBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_findBand);
    m_findBand->hide();

    m_effectBar = new CEffectBar(nullptr, this);
    m_effectBand = new QToolBar(this);
    m_effectBand->setObjectName(QStringLiteral("60163"));
    m_effectBand->setMovable(false);
    m_effectBand->addWidget(m_effectBar);
    addToolBar(Qt::TopToolBarArea, m_effectBand);
    m_effectBand->hide();
}

void CMainFrame::CreateStatusBar()
{
    m_statusPane = new QLabel(this);
    m_transferPane = new QLabel(TransferText(0, 0), this);
    m_transferPane->setObjectName(QStringLiteral("61462"));
    statusBar()->addWidget(m_statusPane, 1);
    statusBar()->addPermanentWidget(m_transferPane);
}

void CMainFrame::CreatePanes()
{
    CSettings& settings = m_context.settings;
    m_mainView = new CMainView(CMainView::Services{m_tree, settings, m_context.urlOpener, m_context.beeper,
                                                   m_context.inputSender, this, m_context.logWriter, &m_users});
    m_eventView = new CEventView(
        CEventView::Services{m_tree, settings.logView, m_context.urlOpener, m_context.beeper, this, m_context.logWriter});
    m_eventView->setWindowTitle(LoadResourceString(61406));
    CServerTree& tree = m_tree;
    m_serverList = new CServerList(
        m_tree, settings, *this,
        [&tree](ItemId server, const QString& line) { return SendOnServerConnection(tree, server, line); },
        m_context.paths.itemsFile);
    m_serverList->setWindowTitle(LoadResourceString(61404));
    m_serverList->installEventFilter(this);
    m_userList = new CUserList(m_tree, m_users, settings, *this,
                               m_context.dccSendTasks ? *m_context.dccSendTasks : static_cast<IDccSendTasks&>(*this));
    m_userList->setWindowTitle(LoadResourceString(61403));

    m_findBar->SetView(m_mainView->LogView());
    m_effectBar->SetInputEdit(m_mainView->InputEdit());

    m_docking = new CDockingWindow(this);
    m_docking->SetCentreWindow(m_mainView);
    setCentralWidget(m_docking);
    m_treePane = m_docking->AddPane(m_serverList, kPaneStyle);
    m_userPane = m_docking->AddPane(m_userList, kPaneStyle);
    m_eventPane = m_docking->AddPane(m_eventView, kPaneStyle);
}

void CMainFrame::SetUpKeys()
{
    m_globalHotKey = std::make_unique<CGlobalHotKey>();
    connect(m_globalHotKey.get(), &CGlobalHotKey::Activated, this, [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
    CreateAccelerators();
    IFrameKeyTarget& keyTarget = *this;
    m_keyFilter = std::make_unique<CFrameKeyFilter>(keyTarget);
    qApp->installEventFilter(m_keyFilter.get());
}

void CMainFrame::CreateAccelerators()
{
    m_accelerators = CAcceleratorTable(m_context.settings.hotKey);
    m_globalHotKey->Unregister();
    if (m_context.settings.action.useHotKey)
        m_globalHotKey->Register(m_context.settings.action.hotKey);
}

QMenu* CMainFrame::Popup(int position) const
{
    return position >= 0 && position < m_popups.size() ? m_popups[position] : nullptr;
}

// Commands.

void CMainFrame::SetCommandHandler(FrameCommandGroup group, CommandHandler handler)
{
    m_handlers[std::size_t(group)] = std::move(handler);
}

bool CMainFrame::HasCommandHandler(std::uint16_t id) const
{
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
    if (IsInside(focus, m_mainView->LogView()))
        s.focusedViewHasSelection = !m_mainView->LogView()->GetSelectedText().isEmpty();
    else if (IsInside(focus, m_eventView))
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
    s.eventViewMode = m_eventView->Mode();
    s.balloonOn = m_context.settings.unread.balloonOnNoActive || m_context.settings.unread.balloonOnMinimize;
    s.paneGrippers = m_paneGrippers;
    s.topMost = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    return s;
}

QLineEdit* CMainFrame::TargetEdit() const
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focus); edit && IsInside(edit, m_findBar))
        return edit;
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
    if (find && visible && !IsInside(QApplication::focusWidget(), m_findBar))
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
    }
    else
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
        if (IsInside(focus, ring[i]))
            at = i;
    }
    const int to = at < 0 ? (next ? 0 : 2) : (at + (next ? 1 : 2)) % 3;
    ring[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Caption, menus, idle.

void CMainFrame::UpdateCaption()
{
    const QString caption = FrameCaption(m_tree, m_users, m_context.formats);
    if (caption != windowTitle())
        setWindowTitle(caption);
}

void CMainFrame::UpdateGroupMenuTexts(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            UpdateGroupMenuTexts(*sub);
            continue;
        }
        const std::uint16_t id = ActionCommandId(action);
        int group = -1;
        if (id >= kCmdUserAddGroup1 && id < kCmdUserAddGroup1 + kUserGroupCount)
            group = id - kCmdUserAddGroup1;
        else if (id >= kCmdOptionGroup1 && id <= kCmdOptionGroup6)
            group = id - kCmdOptionGroup1;
        if (group < 0)
            continue;
        const QString text = m_context.settings.userGroups[std::size_t(group)].name + QStringLiteral("...");
        if (action->text() != text)
            action->setText(text);
    }
}

void CMainFrame::OnIdle()
{
    if (m_context.transferCounts) {
        const int sends = m_context.transferCounts->RunningSends();
        const int receives = m_context.transferCounts->RunningReceives();
        if (sends != m_shownSends || receives != m_shownReceives) {
            m_transferPane->setText(TransferText(sends, receives));
            m_shownSends = sends;
            m_shownReceives = receives;
        }
    }
    m_state = GatherUiState();
    UIUpdateToolBar();
    UIUpdateStatusBar();
}

// The tree.

void CMainFrame::OnSelectionChanged(ItemId, ItemId current)
{
    m_tree.AddUnread(current, 0);
    // The main view and the user list follow the tree themselves; the event view's traffic log follows
    // the server of the selection.
    const ItemId server = m_tree.GetServerItem(current);
    if (server != m_shownServer) {
        if (m_shownServer != kNoItem && server != kNoItem)
            m_eventView->SwitchLog(m_shownServer, server);
        m_shownServer = server;
    }
    UpdateCaption();
}

void CMainFrame::OnItemChanged(ItemId item)
{
    if (item == m_tree.GetSelectedItem() || item == m_tree.GetServerItem(m_tree.GetSelectedItem()))
        UpdateCaption();
}

void CMainFrame::OnTreeDeleteKey()
{
    const ItemId selected = m_tree.GetSelectedItem();
    ExecuteCommand(m_tree.IsServerItem(selected) ? kCmdServerDelete : kCmdChannelDelete);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_serverList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            OnTreeDeleteKey();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keys.

// A key of the command table is the frame's even while its command is disabled; a fixed key only
// while its command runs, so the edits keep their own copy, cut, paste and undo until then.
bool CMainFrame::RunKeyCommand(int keyCode)
{
    if (const unsigned command = m_accelerators.CommandForKey(keyCode); command != 0) {
        ExecuteCommand(std::uint16_t(command));
        return true;
    }
    const unsigned fixed = FixedKeyCommand(keyCode);
    return fixed != 0 && ExecuteCommand(std::uint16_t(fixed));
}

bool CMainFrame::TakesKey(int keyCode)
{
    if (m_accelerators.CommandForKey(keyCode) != 0)
        return true;
    if (const unsigned fixed = FixedKeyCommand(keyCode); fixed != 0 && IsCommandEnabled(std::uint16_t(fixed)))
        return true;
    return NextItemForChannelHotKey(m_tree, CAcceleratorTable::MatchPart(keyCode)) != kNoItem;
}

bool CMainFrame::SelectHotKeyChannel(int keyCode)
{
    const ItemId next = NextItemForChannelHotKey(m_tree, keyCode);
    if (next == kNoItem)
        return false;
    m_tree.SelectItem(next);
    return true;
}

QLineEdit* CMainFrame::TypingTarget()
{
    return m_mainView->InputEdit();
}

bool CMainFrame::KeepsTyping(const QWidget* widget)
{
    return IsInside(widget, m_findBar);
}

QList<QWidget*> CMainFrame::WheelTargets()
{
    return {m_mainView->LogView(), m_eventView, m_userList->CurrentView(), m_serverList};
}

// Window state.

void CMainFrame::LoadMainWindowState(const QString& windowFile, int showCommand)
{
    CMainWindowState state;
    ::LoadMainWindowState(windowFile, state);
    statusBar()->setVisible(state.showStatusBar);
    if (state.alwaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    int show = showCommand;
    if (state.placement) {
        const CWindowRect& r = state.placement->normal;
        if (r.right > r.left && r.bottom > r.top) {
            setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        show = PlacementShowCommand(state.placement->showCommand, showCommand);
        if (show == kShowMinimized || show == kShowMinimize || show == kShowMinNoActive) {
            if (state.placement->flags & CWindowPlacement::kRestoreToMaximized)
                setWindowState(Qt::WindowMaximized);
        }
    }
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
    m_userList->SetColumnWidths(state.nickColumnWidth, state.addressColumnWidth);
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
    if (QFileInfo::exists(windowFile)) {
        m_docking->LoadLayout(windowFile);
        return;
    }
    CDockingPaneWindow* right = m_docking->DockPane(m_userPane, kDockRight);
    if (right)
        m_docking->DockPane(m_treePane, right);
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

QMenu* CMainFrame::createPopupMenu()
{
    auto* menu = new QMenu(this);
    for (std::uint16_t id : {kCmdViewMenuBar, kCmdViewToolBar, kCmdViewStatusBar})
        menu->addAction(CommandAction(id));
    m_state = GatherUiState();
    CMenuUpdateTarget target(*menu);
    UIUpdateMenu(target);
    return menu;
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

// IMainViewHost.

void CMainFrame::PostCommand(int commandId)
{
    QTimer::singleShot(0, this, [this, commandId] { ExecuteCommand(std::uint16_t(commandId)); });
}

void CMainFrame::CopyToClipboard(const QString& text)
{
    CopySelectionToClipboard(text);
}

QMenu* CMainFrame::UserMenu()
{
    return Popup(kMenuUser);
}

QMenu* CMainFrame::EditMenu()
{
    return Popup(kMenuEdit);
}

int CMainFrame::MainMenuCommand(const QString& path)
{
    return MenuCommandAtPath(m_popups, path);
}

void CMainFrame::SelectUserRow(int row)
{
    QAbstractItemView* view = m_userList->CurrentView();
    if (!view || !view->model())
        return;
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->clearSelection();
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::MinimizeMainWindow()
{
    showMinimized();
}

// The tree's and the user list's requests.

void CMainFrame::RunCommand(unsigned commandId)
{
    ExecuteCommand(std::uint16_t(commandId));
}

void CMainFrame::TrackContextMenu(TreeContextMenu menu, QPoint globalPoint, QRect)
{
    QMenu* popup = menu == TreeContextMenu::Server    ? Popup(kMenuServer)
                   : menu == TreeContextMenu::Channel ? Popup(kMenuChannel)
                                                      : m_treeMenu;
    if (popup)
        popup->exec(globalPoint);
}

void CMainFrame::TrackUserMenu(QPoint globalPoint, QRect)
{
    if (QMenu* popup = Popup(kMenuUser))
        popup->exec(globalPoint);
}

QAction* CMainFrame::CommandAction(std::uint16_t commandId)
{
    const auto found = m_actions.find(commandId);
    return found != m_actions.end() ? found->second : nullptr;
}

// Attention.

void CMainFrame::ShowAttentionBalloon(ItemId item, const QString& title, const QString& text)
{
    if (m_balloon->ShowNotification(StripControlCodes(title), StripControlCodes(text)) && m_context.sounds)
        m_context.sounds->Play(item, kSoundBalloon);
}

void CMainFrame::FlashWindow()
{
    QApplication::alert(this);
}
