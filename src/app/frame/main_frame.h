#pragma once

#include "app/controls/command_actions.h"
#include "app/docking/dock_style.h"
#include "app/frame/attention_window.h"
#include "app/frame/commands/frame_command_ids.h"
#include "app/frame/commands/frame_update_rules.h"
#include "app/frame/frame_context.h"
#include "app/frame/frame_services.h"
#include "app/frame/keys/frame_key_filter.h"
#include "app/keys/accelerator_table.h"
#include "app/server_list/server_list_commands.h"
#include "app/tray/tray_icon.h"
#include "app/ui_update/update_ui.h"
#include "app/user_list/user_list_commands.h"
#include "core/server_tree/server_tree.h"
#include "view/main_view/view_commands.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>

class CBalloon;
class CDockingViewWindow;
class CDockingWindow;
class CEffectBar;
class CEventView;
class CFindBar;
class CGlobalHotKey;
class CKeepAliveTimer;
class CMainView;
class CServerList;
class CToolBarUpdateTarget;
class CUpdateUiIdleHook;
class CUserList;
class CUserListModel;
struct CTheme;
class QLabel;
class QMenu;
class QToolBar;

// The one top-level window: the menu bar (menu 128) and the tool bar over one action per command,
// the find and effect bars, the status bar with the transfer counts, and the docking window holding
// the main view in its centre and the server tree, the user list and the event view as panes. It
// keeps the caption and the menus up to date, decides which commands are enabled and checked, routes
// commands to the handler of their group, and takes the keys through one application event filter.
//
// Settings read when used: [Action] QueryExit, MinimizeToTray, UseHotKey, HotKey, NicknameCorrection;
// [Connect] PongInterval; [HotKey]; [Unread] balloon switches; the user groups' names. UI thread only.
class CMainFrame : public QMainWindow,
                   public CUpdateUIEx<CMainFrame>,
                   public IMainViewHost,
                   public IServerListCommands,
                   public IUserListCommands,
                   public ICommandActions,
                   public IAttentionWindow,
                   public ITrayIconOwner,
                   private IServerTreeListener,
                   private IFrameKeyTarget,
                   private IDccSendTasks
{
public:
    using CommandHandler = std::function<void(std::uint16_t id)>;

    explicit CMainFrame(const CFrameContext& context, QWidget* parent = nullptr);
    ~CMainFrame() override;

    static const CUpdateUiRange<CMainFrame>* GetUpdateUiMap();

    // What the frame was built from.
    const CFrameContext& Context() const { return m_context; }

    // The children.
    CMainView* MainView() const { return m_mainView; }
    CEventView* EventView() const { return m_eventView; }
    CServerList* ServerList() const { return m_serverList; }
    CUserList* UserList() const { return m_userList; }
    CFindBar* FindBar() const { return m_findBar; }
    CEffectBar* EffectBar() const { return m_effectBar; }
    CDockingWindow* Docking() const { return m_docking; }
    CBalloon* Balloon() const { return m_balloon; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QToolBar* FindBand() const { return m_findBand; }
    QToolBar* EffectBand() const { return m_effectBand; }
    QLabel* TransferPane() const { return m_transferPane; }
    CDockingViewWindow* TreePane() const { return m_treePane; }
    CDockingViewWindow* UserPane() const { return m_userPane; }
    CDockingViewWindow* EventPane() const { return m_eventPane; }
    // The pop-ups of the menu bar by position (MainMenuPopup), null when out of range.
    QMenu* Popup(int position) const;
    const QList<QMenu*>& Popups() const { return m_popups; }

    // Commands. A group's handler runs the commands of its group that the frame does not run itself; a
    // command with neither is disabled.
    void SetCommandHandler(FrameCommandGroup group, CommandHandler handler);
    bool HasCommandHandler(std::uint16_t id) const;
    // Runs an enabled command; a disabled one is refused. True when it ran.
    bool ExecuteCommand(std::uint16_t id);
    bool IsCommandEnabled(std::uint16_t id);
    bool IsCommandChecked(std::uint16_t id);
    // The state the rules decide from, as it is now.
    CFrameUiState GatherUiState(bool withClipboard = false) const;

    // The edit that edit commands act on: the find bar's edit when the focus is in the find bar, else
    // the input edit.
    QLineEdit* TargetEdit() const;

    // The caption from the selected item (CAPTION format).
    void UpdateCaption();
    // Group names followed by "..." into User.AddGroup1-6 and Option.Group1-6 of the menu.
    void UpdateGroupMenuTexts(QMenu& menu);
    // The status pane's transfer counts when they changed, then the tool-bar and status-bar passes.
    void OnIdle();
    // The command keys again from [HotKey] (after the settings changed); the global hot key too.
    void CreateAccelerators();

    // The tray icon the frame goes to when minimised (null: none), and its picture drawn again for the
    // unread counts as they are now.
    void SetTray(IFrameTray* tray) { m_context.tray = tray; }
    void RefreshTrayIcon();
    // The global hot key: the frame in front, restored when it is minimised.
    void OnHotKey();
    // The window menu: Restore, Minimise, Maximise, View.MenuBar and Close (Alt+Space shows it).
    QMenu* SystemMenu() const { return m_systemMenu; }
    void ShowSystemMenu();

    // ITrayIconOwner. A window-menu command: View.MenuBar runs as the command; Restore, Minimise,
    // Maximise and Close as the window's own (Close with the close's question).
    void OnSysCommand(int command) override;
    void RestoreFromTray() override;
    QString WindowMenuText(int command) const override;

    // Start-up and shutdown.
    // [MainWindow]: the status bar, always on top, the placement applied with the process's show
    // command (or shown with it when there is none), the user list's column widths. With deferShow the
    // frame stays hidden until ShowRestored, so that start-up can restore the rest first.
    void LoadMainWindowState(const QString& windowFile, int showCommand, bool deferShow = false);
    void ShowRestored();
    void SaveMainWindowState(const QString& windowFile) const;
    // The saved docking layout when the file exists, else the first-run layout: the user list in a new
    // container on the right, the server tree in the same one, the event view at the bottom. A pane
    // that the file does not place gets its first-run place.
    void LoadDockLayout(const QString& windowFile);
    // The user groups changed: the user list's group icons again, then items.ini written.
    void OnGroupsChanged();
    // The theme into the main view, the event view, the server tree and the user list.
    void ApplyTheme(const CTheme& theme);
    // The close: with a desktop session end no question; else, with QueryExit, Yes or nothing happens.
    // Then QUIT to every registered server, the saves, the keys and timers stopped and every tree item
    // deleted. False when the user said No.
    bool CloseFrame(bool sessionEnd);
    // The desktop asks whether its session may end: the saves of a close, nothing sent; true.
    bool OnQueryEndSession();

    // IMainViewHost.
    void PostCommand(int commandId) override;
    void CopyToClipboard(const QString& text) override;
    QMenu* UserMenu() override;
    QMenu* EditMenu() override;
    int MainMenuCommand(const QString& path) override;
    void SelectUserRow(int row) override;
    void MinimizeMainWindow() override;

    // IServerListCommands, IUserListCommands.
    void RunCommand(unsigned commandId) override;
    void TrackContextMenu(TreeContextMenu menu, QPoint globalPoint, QRect avoid) override;
    void TrackUserMenu(QPoint globalPoint, QRect avoid) override;

    // ICommandActions.
    QAction* CommandAction(std::uint16_t commandId) override;

    // IAttentionWindow.
    void ShowAttentionBalloon(ItemId item, const QString& title, const QString& text) override;
    void FlashWindow() override;

    // The menu of the bars' context menu: the menu bar, the tool bar and the status bar, so that a
    // hidden menu bar can be shown again.
    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kPaneStyle = kPaneAllStyles;

    void CreateActions();
    void CreateMenus();
    void CreateSystemMenu();
    void RestoreWindow();
    void CreateBars();
    void CreateStatusBar();
    void CreatePanes();
    void SetUpKeys();
    QAction* MakeAction(std::uint16_t id);
    void PrepareMenu(QMenu& menu);

    void OnUpdateCommand(std::uint16_t id);
    bool RunOwnCommand(std::uint16_t id);
    void ToggleBar(std::uint16_t id);
    void OnViewCommand(std::uint16_t id);
    void CyclePaneFocus(bool next);
    void OnTreeDeleteKey();
    void OnMinimizedChanged(bool minimized);
    void SaveOnExit();

    // IServerTreeListener.
    void OnSelectionChanged(ItemId previous, ItemId current) override;
    void OnItemChanged(ItemId item) override;

    // IFrameKeyTarget.
    QWidget* KeyWindow() override { return this; }
    bool RunKeyCommand(int keyCode) override;
    bool TakesKey(int keyCode) override;
    bool SelectHotKeyChannel(int keyCode) override;
    QLineEdit* TypingTarget() override;
    bool KeepsTyping(const QWidget* widget) override;
    QList<QWidget*> WheelTargets() override;

    // IDccSendTasks, while the DCC side gives none.
    void AddSendTask(ItemId, const QString&, const QString&) override {}

    CFrameContext m_context;
    CServerTree& m_tree;
    CUserListModel& m_users;
    CMessageBoxQuestions m_messageBoxes;

    std::map<std::uint16_t, QAction*> m_actions;
    std::array<CommandHandler, 9> m_handlers;
    CFrameUiState m_state; // gathered at the start of each update pass
    CAcceleratorTable m_accelerators;

    QList<QMenu*> m_popups;
    QMenu* m_treeMenu = nullptr;
    QMenu* m_systemMenu = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolBar* m_findBand = nullptr;
    QToolBar* m_effectBand = nullptr;
    CFindBar* m_findBar = nullptr;
    CEffectBar* m_effectBar = nullptr;
    QLabel* m_statusPane = nullptr;
    QLabel* m_transferPane = nullptr;
    CDockingWindow* m_docking = nullptr;
    CMainView* m_mainView = nullptr;
    CEventView* m_eventView = nullptr;
    CServerList* m_serverList = nullptr;
    CUserList* m_userList = nullptr;
    CDockingViewWindow* m_treePane = nullptr;
    CDockingViewWindow* m_userPane = nullptr;
    CDockingViewWindow* m_eventPane = nullptr;
    CBalloon* m_balloon = nullptr;
    std::unique_ptr<CToolBarUpdateTarget> m_toolBarTarget;
    std::unique_ptr<CGlobalHotKey> m_globalHotKey;
    std::unique_ptr<CKeepAliveTimer> m_keepAlive;
    std::unique_ptr<CFrameKeyFilter> m_keyFilter;
    CUpdateUiIdleHook* m_idleHook = nullptr;

    int m_shownSends = 0;
    int m_shownReceives = 0;
    ItemId m_shownServer = kNoItem; // the server of the selected item, whose traffic the event view may show
    bool m_paneGrippers = true;
    int m_restoreShow = 1;             // the show command of the restored placement
    bool m_restoreToMaximized = false; // minimised, it comes back maximised
    bool m_closed = false;
};
