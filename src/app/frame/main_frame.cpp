#include "app/frame/main_frame.h"

#include "app/bars/effect_bar.h"
#include "app/bars/find_bar.h"
#include "app/controls/tool_bar_creator.h"
#include "app/controls/tool_bar_resources.h"
#include "app/docking/dock_style.h"
#include "app/docking/docking_view_window.h"
#include "app/docking/docking_window.h"
#include "app/frame/frame_caption.h"
#include "app/frame/keys/channel_hot_keys.h"
#include "app/frame/main_window_state.h"
#include "app/frame/menus/main_menu_table.h"
#include "app/frame/system_commands.h"
#include "app/frame/widget_contains.h"
#include "app/keys/global_hot_key.h"
#include "app/keys/menu_key_texts.h"
#include "app/server_list/server_list.h"
#include "app/ui_update/update_ui_targets.h"
#include "app/user_list/user_list.h"
#include "app/util/clipboard.h"
#include "app/util/modeless_windows.h"
#include "core/records/items_file.h"
#include "core/settings/settings.h"
#include "core/util/key_code.h"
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

constexpr int kToolBarHeight = 30;
// The window menu's keys, after the command keys: Alt+Space opens it, Alt+F4 is its Close (where
// the desktop does not take the key first).
constexpr int kWindowMenuKey = kKeyAlt | 0x20;
constexpr int kCloseKey = kKeyAlt | 0x73;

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
    CreateSystemMenu();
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
    m_eventView = new CEventView(CEventView::Services{m_tree, settings.logView, m_context.urlOpener, m_context.beeper,
                                                      this, m_context.logWriter});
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
    connect(m_globalHotKey.get(), &CGlobalHotKey::Activated, this, &CMainFrame::OnHotKey);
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
    if (const int key = CAcceleratorTable::MatchPart(keyCode); key == kWindowMenuKey || key == kCloseKey) {
        if (key == kWindowMenuKey)
            ShowSystemMenu();
        else
            OnSysCommand(kSysClose);
        return true;
    }
    const unsigned fixed = FixedKeyCommand(keyCode);
    return fixed != 0 && ExecuteCommand(std::uint16_t(fixed));
}

bool CMainFrame::TakesKey(int keyCode)
{
    if (const int key = CAcceleratorTable::MatchPart(keyCode);
        m_accelerators.CommandForKey(keyCode) != 0 || key == kWindowMenuKey || key == kCloseKey)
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
    return WidgetContains(m_findBar, widget);
}

QList<QWidget*> CMainFrame::WheelTargets()
{
    return {m_mainView->LogView(), m_eventView, m_userList->CurrentView(), m_serverList};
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
