#include "app/bars/find_bar.h"
#include "app/docking/dock_style.h"
#include "app/docking/docking_view_window.h"
#include "app/docking/docking_window.h"
#include "app/frame/main_frame.h"
#include "app/frame/main_window_state.h"
#include "app/frame/menus/main_menu_table.h"
#include "app/frame/system_commands.h"
#include "app/server_list/server_list.h"
#include "app/tray/tray_icon.h"
#include "app/tray/tray_icon_image.h"
#include "app/user_list/user_list.h"
#include "core/profile_paths.h"
#include "core/settings/hot_key_settings.h"
#include "core/settings/settings.h"
#include "core/util/key_code.h"
#include "core/util/key_names.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "log/event_sound.h"
#include "routing/engine.h"
#include "view/balloon.h"
#include "view/format_theme.h"
#include "view/log_view/beeper.h"
#include "view/log_view/log_view_widget.h"
#include "view/log_view/url_opener.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"
#include "view/theme.h"

#include "support/user_answer_fakes.h"
#include "support/event_wait.h"
#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <map>
#include <memory>
#include <vector>

namespace {

// The views the engine writes to are the frame's, as in the program.
struct FrameViewsSink final : IViewsSink
{
    bool AddLine(ItemId item, const QString& line) override { return frame && frame->MainView()->AddLine(item, line); }
    void AddEventLine(ItemId log, const QString& line, ItemId source) override
    {
        if (frame)
            frame->EventView()->AddLine(log, line, source);
    }
    void CloseLogFile(ItemId) override {}

    CMainFrame* frame = nullptr;
};

struct NoUrlOpener final : IUrlOpener
{
    bool OpenUrl(const QUrl&, bool) override { return true; }
};

struct NoBeeper final : IBeeper
{
    void Beep() override {}
};

struct RecordingTray final : IFrameTray
{
    bool IsAvailable() const override { return true; }
    void AddIcon() override { ++added; }
    void RemoveIcon() override { ++removed; }
    void RefreshIcon() override { ++refreshed; }
    int added = 0;
    int removed = 0;
    int refreshed = 0;
};

struct FixedTransferCounts final : ITransferCounts
{
    int RunningSends() const override { return sends; }
    int RunningReceives() const override { return receives; }
    int sends = 0;
    int receives = 0;
};

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

CSettings DefaultSettings(const TempFolder& folder)
{
    CSettings settings;
    LoadGeneralSettings(folder.Path(QStringLiteral("general.ini")), settings, folder.Path(QStringLiteral("docs")));
    return settings;
}

class MainFrameTest : public ::testing::Test
{
protected:
    MainFrameTest()
    {
        frame = MakeFrame();
        views.frame = frame.get();
    }
    ~MainFrameTest() override
    {
        views.frame = nullptr;
        frame.reset();
        engine.Tree().DeleteAllItems();
    }

    std::unique_ptr<CMainFrame> MakeFrame()
    {
        CFrameContext context{settings, paths, engine, formats, urlOpener, beeper};
        context.questions = &questions;
        context.transferCounts = &transfers;
        context.sounds = &sounds;
        context.tray = &tray;
        context.stopTransfers = [this] { ++transfersStopped; };
        return std::make_unique<CMainFrame>(context);
    }

    void ShowFrame()
    {
        frame->LoadDockLayout(folder.Path(QStringLiteral("none.ini")));
        frame->resize(1000, 700);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    ItemId AddServer(const QString& name, int kind = kKindServerDisconnected)
    {
        CServerItem server;
        server.name = name;
        server.nickname = QStringLiteral("cfgnick");
        return tree.AddItem(kTreeRoot, name, kind, &server);
    }
    ItemId AddChannel(ItemId server, const QString& name, int kind = kKindChannelNotJoined, int hotKey = 0)
    {
        CChannelItem channel;
        channel.name = name;
        channel.hotKey = hotKey;
        return tree.AddItem(server, name, kind, &channel);
    }

    // Records the commands that reach the group handlers.
    void RecordCommands()
    {
        for (FrameCommandGroup group :
             {FrameCommandGroup::Server, FrameCommandGroup::Channel, FrameCommandGroup::User, FrameCommandGroup::Edit})
            frame->SetCommandHandler(group, [this](std::uint16_t id) { commands.push_back(id); });
    }

    TempFolder folder;
    CProfilePaths paths =
        MakeProfilePaths(folder.Path(QStringLiteral("profile")), folder.Path(QStringLiteral("program")));
    CSettings settings = DefaultSettings(folder);
    CFormatTheme formats = DefaultFormatTheme();
    FrameViewsSink views;
    CNullNotifications notifications;
    CEngine engine{settings, formats, views, notifications};
    CServerTree& tree = engine.Tree();
    NoUrlOpener urlOpener;
    NoBeeper beeper;
    AnsweringQuestions questions{false};
    FixedTransferCounts transfers;
    RecordingTray tray;
    CRecordingSoundService soundService;
    CEventSoundPlayer sounds{tree, settings.sound, paths, soundService};
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::uint16_t> commands;
    int transfersStopped = 0;
};

void CollectIds(const QMenu& menu, std::map<std::uint16_t, int>& counts, std::map<std::uint16_t, QString>& texts)
{
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            CollectIds(*action->menu(), counts, texts);
            continue;
        }
        if (action->isSeparator())
            continue;
        const std::uint16_t id = std::uint16_t(action->property("commandId").toUInt());
        ++counts[id];
        texts[id] = action->text();
    }
}

TEST_F(MainFrameTest, MenuHoldsEveryCommandOnceWithItsKey)
{
    EXPECT_EQ(frame->objectName(), QStringLiteral("VeskerMainFrame"));
    std::map<std::uint16_t, int> counts;
    std::map<std::uint16_t, QString> texts;
    for (QMenu* popup : frame->Popups())
        CollectIds(*popup, counts, texts);
    for (const CCommandKeyRow& row : CommandKeyRows()) {
        const QString name = QString::fromUtf16(row.keyName);
        EXPECT_EQ(counts[std::uint16_t(row.commandId)], 1) << name.toStdString();
        QAction* action = frame->CommandAction(std::uint16_t(row.commandId));
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->objectName(), name);
        EXPECT_EQ(action->property("commandId").toUInt(), row.commandId);
        const QString text = texts[std::uint16_t(row.commandId)];
        if (row.defaultKey != 0)
            EXPECT_TRUE(text.endsWith(u'\t' + HotKeyToText(row.defaultKey, true))) << text.toStdString();
        else
            EXPECT_FALSE(text.contains(u'\t')) << text.toStdString();
    }
    for (const auto& [id, count] : counts)
        EXPECT_EQ(count, 1) << id;
    EXPECT_TRUE(texts[32772].startsWith(QStringLiteral("接続(&C)\t")));

    // The positions that the built-in popup menu names.
    const std::pair<const char*, int> paths[] = {
        {"0,0", 32772}, {"0,1", 32773},  {"0,5", 32776}, {"0,10", 32782}, {"0,11", 32783},
        {"1,0", 32810}, {"1,1", 32811},  {"1,4", 32813}, {"1,5", 32814},  {"3,3", 57634},
        {"3,4", 57637}, {"3,14", 32893}, {"0,4", 0},     {"9,0", 0},
    };
    for (const auto& [path, id] : paths)
        EXPECT_EQ(frame->MainMenuCommand(QString::fromLatin1(path)), id) << path;

    // Menus and the tool bar share the actions.
    const QList<QAction*> buttons = frame->ToolBar()->actions();
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.front(), frame->CommandAction(32772));
    EXPECT_EQ(frame->UserMenu(), frame->Popup(kMenuUser));
    EXPECT_EQ(frame->EditMenu(), frame->Popup(kMenuEdit));
}

TEST_F(MainFrameTest, GroupTextsFollowTheGroupNames)
{
    settings.userGroups[2].name = QStringLiteral("仲間");
    frame->UpdateGroupMenuTexts(*frame->Popup(kMenuOption));
    frame->UpdateGroupMenuTexts(*frame->Popup(kMenuUser));
    EXPECT_EQ(frame->CommandAction(kCmdOptionGroup1 + 2)->text(), QStringLiteral("仲間..."));
    EXPECT_EQ(frame->CommandAction(kCmdUserAddGroup1 + 2)->text(), QStringLiteral("仲間..."));
}

TEST_F(MainFrameTest, CommandsNeedAHandlerAndTheirRule)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    tree.SelectItem(server);
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdServerConnect)) << "no handler yet";
    EXPECT_FALSE(frame->ExecuteCommand(kCmdServerConnect));
    RecordCommands();
    EXPECT_TRUE(frame->IsCommandEnabled(kCmdServerConnect));
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdServerDisconnect));
    EXPECT_TRUE(frame->ExecuteCommand(kCmdServerConnect));
    EXPECT_FALSE(frame->ExecuteCommand(kCmdServerDisconnect));
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{kCmdServerConnect}));

    // The menu pass sets the actions, which the tool bar shares.
    emit frame->Popup(kMenuServer)->aboutToShow();
    EXPECT_TRUE(frame->CommandAction(kCmdServerConnect)->isEnabled());
    EXPECT_FALSE(frame->CommandAction(kCmdServerDisconnect)->isEnabled());
    emit frame->Popup(kMenuOption)->aboutToShow();
    EXPECT_FALSE(frame->CommandAction(kCmdOptionGeneral)->isEnabled()) << "options have no handler yet";
    emit frame->Popup(kMenuView)->aboutToShow();
    EXPECT_TRUE(frame->CommandAction(kCmdViewToolBar)->isChecked());
    EXPECT_FALSE(frame->CommandAction(kCmdEditEffectBar)->isChecked());
}

TEST_F(MainFrameTest, BarAndPaneCommandsShowAndHide)
{
    ShowFrame();
    EXPECT_TRUE(frame->FindBand()->isHidden());
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditFind));
    EXPECT_FALSE(frame->FindBand()->isHidden());
    EXPECT_TRUE(WaitUntil([&] { return frame->FindBar()->isAncestorOf(QApplication::focusWidget()); }));
    EXPECT_TRUE(frame->IsCommandChecked(kCmdEditFind));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditFind));
    EXPECT_TRUE(frame->FindBand()->isHidden());

    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewStatusBar));
    EXPECT_TRUE(frame->statusBar()->isHidden());
    // A hidden menu bar comes back from the bars' context menu.
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewMenuBar));
    EXPECT_TRUE(frame->menuBar()->isHidden());
    std::unique_ptr<QMenu> barsMenu(frame->createPopupMenu());
    ASSERT_EQ(barsMenu->actions().size(), 3);
    EXPECT_FALSE(barsMenu->actions()[0]->isChecked());
    EXPECT_TRUE(barsMenu->actions()[1]->isChecked());
    barsMenu->actions()[0]->trigger();
    EXPECT_FALSE(frame->menuBar()->isHidden());
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewUserList));
    EXPECT_TRUE(frame->UserPane()->isHidden());
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewUserList));
    EXPECT_FALSE(frame->UserPane()->isHidden());

    // View.EventLog steps the event log, the URL log, the server's traffic, then hides the pane.
    const ItemId server = AddServer(QStringLiteral("srv"));
    tree.SelectItem(server);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewEventLog));
    EXPECT_EQ(frame->EventView()->Mode(), ItemId(kEventLogUrl));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewEventLog));
    EXPECT_EQ(frame->EventView()->Mode(), server);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewEventLog));
    EXPECT_EQ(frame->EventView()->Mode(), ItemId(kEventLogAll));
    EXPECT_TRUE(frame->EventPane()->isHidden());
}

TEST_F(MainFrameTest, TypingGoesToTheInputBarUnlessInTheFindBar)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    tree.SelectItem(server);
    ShowFrame();
    QLineEdit* input = frame->MainView()->InputEdit();
    frame->ServerList()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == frame->ServerList(); }));

    QTest::keyClick(frame->ServerList(), Qt::Key_A);
    EXPECT_EQ(input->text(), QStringLiteral("a"));
    EXPECT_EQ(QApplication::focusWidget(), input);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    EXPECT_EQ(input->text(), QStringLiteral("ab"));
    EXPECT_EQ(tree.GetSelectedItem(), server) << "the tree's own key search did not run";

    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditFind));
    QLineEdit* findEdit = frame->FindBar()->Combo()->lineEdit();
    ASSERT_TRUE(WaitUntil([&] { return frame->FindBar()->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    EXPECT_EQ(findEdit->text(), QStringLiteral("x"));
    EXPECT_EQ(input->text(), QStringLiteral("ab"));
}

TEST_F(MainFrameTest, WheelGoesToTheViewUnderThePointer)
{
    const ItemId server = AddServer(QStringLiteral("srv"), kKindServerRegistered);
    const ItemId channel = AddChannel(server, QStringLiteral("#many"), kKindChannelJoined);
    for (int i = 0; i < 300; ++i)
        engine.Users().AddUser(channel, QStringLiteral("user%1").arg(i, 3, 10, QLatin1Char('0')));
    frame->LoadDockLayout(folder.Path(QStringLiteral("none.ini")));
    tree.SelectItem(channel);
    ShowFrame();
    QLineEdit* input = frame->MainView()->InputEdit();
    input->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));

    QAbstractItemView* list = frame->UserList()->CurrentView();
    ASSERT_TRUE(WaitUntil([&] { return list->verticalScrollBar()->maximum() > 0; }));
    ASSERT_EQ(list->verticalScrollBar()->value(), 0);
    const QPoint over = list->viewport()->mapToGlobal(list->viewport()->rect().center());
    // The wheel arrives at the input edit, as with a focus-following wheel.
    QWheelEvent wheel(QPointF(input->mapFromGlobal(over)), QPointF(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(input, &wheel);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
}

TEST_F(MainFrameTest, ChannelHotKeyCyclesItsChannels)
{
    const int key = kKeyAlt | '1';
    const ItemId server = AddServer(QStringLiteral("srv"));
    const ItemId first = AddChannel(server, QStringLiteral("#a"), kKindChannelNotJoined, key);
    AddChannel(server, QStringLiteral("#b"));
    const ItemId second = AddChannel(server, QStringLiteral("#c"), kKindChannelNotJoined, key);
    tree.SelectItem(first);
    ShowFrame();
    QLineEdit* input = frame->MainView()->InputEdit();
    input->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));

    QTest::keyClick(input, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(tree.GetSelectedItem(), second);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(tree.GetSelectedItem(), first);
    EXPECT_TRUE(input->text().isEmpty());
}

TEST_F(MainFrameTest, CommandKeysComeBeforeMenuMnemonics)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    tree.SelectItem(server);
    ShowFrame();
    QLineEdit* input = frame->MainView()->InputEdit();
    input->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));
    RecordCommands();

    // Alt+C is Server.Connect, and the Channel menu's mnemonic.
    QTest::keyClick(input, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{kCmdServerConnect}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A disabled command's key is still the frame's: Alt+Q (disconnect) does nothing here.
    QTest::keyClick(input, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_TRUE(input->text().isEmpty()) << input->text().toStdString();
    // A fixed key whose command is disabled is the edit's own: Ctrl+A selects, Ctrl+C copies.
    input->setText(QStringLiteral("abc"));
    frame->SetCommandHandler(FrameCommandGroup::Edit, nullptr);
    input->selectAll();
    QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    input->clear();
    // Shift+F3 (find previous) is the frame's own.
    QTest::keyClick(input, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(input->text().isEmpty()) << input->text().toStdString();
}

TEST_F(MainFrameTest, DeleteInTheTreeRunsTheDeleteOfItsKind)
{
    RecordCommands();
    const ItemId server = AddServer(QStringLiteral("srv"));
    const ItemId channel = AddChannel(server, QStringLiteral("#a"));
    ShowFrame();
    frame->ServerList()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == frame->ServerList(); }));

    tree.SelectItem(server);
    QTest::keyClick(frame->ServerList(), Qt::Key_Delete);
    tree.SelectItem(channel);
    QTest::keyClick(frame->ServerList(), Qt::Key_Delete);
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{kCmdServerDelete, kCmdChannelDelete}));
    EXPECT_TRUE(tree.Contains(channel)) << "the handlers decide";
}

TEST_F(MainFrameTest, CaptionOfAServerAndOfAChannel)
{
    formats.records[RecordCaption].format = QStringLiteral("%n|%c|%m|%t|%p|%@");
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vesker"));
    const ItemId server = AddServer(QStringLiteral("srv"), kKindServerRegistered);
    const ItemId channel = AddChannel(server, QStringLiteral("#chan"), kKindChannelJoined);
    CServerItem& record = *tree.Records().FindServerItem(server);
    record.status.userModes = QStringLiteral("+i");

    tree.SelectItem(server);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("cfgnick|srv|+i||0|")) << "the configured nick stands in";

    record.status.currentNick = QStringLiteral("me");
    CChannelItem& chan = *tree.Records().FindChannelItem(channel);
    chan.status.modes = QStringLiteral("+nt");
    chan.status.topic = QStringLiteral("話題");
    engine.Users().AddUser(channel, QStringLiteral("@me"));
    engine.Users().AddUser(channel, QStringLiteral("other"));
    tree.SelectItem(channel);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("me|#chan|+nt|話題|2|@"));

    engine.Users().SetUserLevel(channel, QStringLiteral("me"), kLevelVoice, true);
    frame->UpdateCaption();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("me|#chan|+nt|話題|2|"));
}

TEST_F(MainFrameTest, SelectingAnItemClearsItsUnreadCountAndFollowsTheServer)
{
    const ItemId first = AddServer(QStringLiteral("one"));
    const ItemId second = AddServer(QStringLiteral("two"));
    const ItemId channel = AddChannel(second, QStringLiteral("#a"));
    tree.SelectItem(first);
    tree.AddUnread(channel, 5);
    ASSERT_EQ(tree.GetUnreadState(channel) & 0xFFFF, 5u);

    // The event view shows the first server's traffic, and goes with the selection to the second's.
    frame->EventView()->AddLine(first, QStringLiteral("PING"), first);
    frame->EventView()->SwitchLog(kEventLogAll, first);
    tree.SelectItem(channel);
    EXPECT_EQ(tree.GetUnreadState(channel), 0u);
    EXPECT_EQ(frame->EventView()->Mode(), second);
    EXPECT_EQ(frame->MainView()->ShownItem(), channel);
}

TEST_F(MainFrameTest, WindowStateIsSavedAndRestored)
{
    ShowFrame();
    frame->setGeometry(120, 80, 900, 640);
    frame->statusBar()->hide();
    frame->UserList()->SetColumnWidths(90, 160);
    const QString path = folder.Path(QStringLiteral("window.ini"));
    frame->SaveMainWindowState(path);
    const QString text = QString::fromUtf8(folder.ReadBytes(QStringLiteral("window.ini")));
    for (const char* key : {"[MainWindow]", "ShowStatusBar=0", "AlwaysOnTop=0",
                            "Placement=", "UserList.ColumnWidth.00=90", "UserList.ColumnWidth.01=160"})
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key;

    views.frame = nullptr;
    frame = MakeFrame();
    views.frame = frame.get();
    frame->LoadMainWindowState(path, kShowNormal);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->statusBar()->isHidden());
    EXPECT_EQ(frame->geometry(), QRect(120, 80, 900, 640));
    EXPECT_EQ(frame->UserList()->NickColumnWidth(), 90);
    EXPECT_EQ(frame->UserList()->AddressColumnWidth(), 160);

    // A maximised placement comes back maximised with the normal show command, and follows another.
    frame->showMaximized();
    ASSERT_TRUE(WaitUntil([&] { return frame->isMaximized(); }));
    frame->SaveMainWindowState(path);
    for (int show : {kShowNormal, kShowMinimized}) {
        views.frame = nullptr;
        frame = MakeFrame();
        views.frame = frame.get();
        frame->LoadMainWindowState(path, show, true);
        EXPECT_FALSE(frame->isVisible()) << "kept hidden until it is restored";
        frame->ShowRestored();
        if (show == kShowNormal) {
            EXPECT_TRUE(WaitUntil([&] { return frame->isMaximized(); }));
        } else {
            EXPECT_TRUE(WaitUntil([&] { return frame->isMinimized(); }));
        }
        EXPECT_EQ(frame->normalGeometry(), QRect(120, 80, 900, 640)) << show;
    }
}

TEST_F(MainFrameTest, FirstRunDockLayoutThenTheSavedOne)
{
    const QString path = folder.Path(QStringLiteral("window.ini"));
    frame->LoadDockLayout(path);
    const CDockLayoutModel& model = frame->Docking()->Model();
    auto containerOf = [&](CDockingViewWindow* pane) { return model.Container(model.Pane(pane->Id())->container); };
    const CDockContainer* right = containerOf(frame->UserPane());
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->side, kDockRight);
    EXPECT_EQ(containerOf(frame->TreePane()), right) << "the tree shares the user list's column";
    EXPECT_EQ(right->panes.front(), frame->UserPane()->Id());
    const CDockContainer* bottom = containerOf(frame->EventPane());
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->side, kDockBottom);

    // A saved layout is loaded as it was saved.
    frame->Docking()->DockPane(frame->EventPane(), kDockLeft);
    ASSERT_TRUE(frame->Docking()->SaveLayout(path));
    views.frame = nullptr;
    frame = MakeFrame();
    views.frame = frame.get();
    frame->LoadDockLayout(path);
    const CDockLayoutModel& loaded = frame->Docking()->Model();
    const CDockContainer* left = loaded.Container(loaded.Pane(frame->EventPane()->Id())->container);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->side, kDockLeft);
}

TEST_F(MainFrameTest, CloseAsksSavesAndEmptiesTheTree)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    AddChannel(server, QStringLiteral("#a"));
    ASSERT_TRUE(QDir().mkpath(paths.profileFolder));
    ShowFrame();
    ASSERT_EQ(settings.action.queryExit, 1);

    questions.answer = false;
    EXPECT_FALSE(frame->CloseFrame(false));
    EXPECT_EQ(questions.asked, QStringList{QStringLiteral("Veskerを終了します")});
    EXPECT_TRUE(tree.Contains(server));

    // A session end saves without asking and leaves the tree.
    EXPECT_TRUE(frame->OnQueryEndSession());
    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(tree.Contains(server));
    EXPECT_TRUE(QFile::exists(paths.windowFile));

    QFile::remove(paths.windowFile);
    frame->EventView()->SwitchLog(kEventLogAll, kEventLogUrl);
    questions.answer = true;
    EXPECT_EQ(transfersStopped, 0);
    EXPECT_TRUE(frame->CloseFrame(false));
    EXPECT_EQ(transfersStopped, 1);
    EXPECT_FALSE(tree.Contains(server));
    const QString window = ReadText(paths.windowFile);
    EXPECT_TRUE(window.contains(QStringLiteral("[MainWindow]")));
    EXPECT_TRUE(window.contains(QStringLiteral("[DockWindow.00]")));
    const QString misc = ReadText(paths.generalFile);
    EXPECT_TRUE(misc.contains(QStringLiteral("[Misc]")));
    EXPECT_TRUE(misc.contains(QStringLiteral("EventViewType=2")));
}

TEST_F(MainFrameTest, StatusPaneShowsTheTransferCounts)
{
    EXPECT_EQ(frame->TransferPane()->text(), QStringLiteral("ファイル送信: 0 / ファイル受信: 0 "));
    transfers.sends = 2;
    transfers.receives = 1;
    frame->OnIdle();
    EXPECT_EQ(frame->TransferPane()->text(), QStringLiteral("ファイル送信: 2 / ファイル受信: 1 "));
}

TEST_F(MainFrameTest, AttentionBalloonWithItsSoundAndBlinking)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    settings.sound.files[kSoundBalloon] = QStringLiteral("*Notification");
    frame->ShowAttentionBalloon(server, QStringLiteral("\x02#chan\x02"),
                                QStringLiteral("\x03"
                                               "4hello"));
    ASSERT_TRUE(frame->Balloon()->IsShown());
    EXPECT_EQ(frame->Balloon()->Title(), QStringLiteral("#chan"));
    EXPECT_EQ(frame->Balloon()->Text(), QStringLiteral("hello"));
    EXPECT_EQ(soundService.played,
              (std::vector<CRecordingSoundService::Played>{{true, QStringLiteral("Notification")}}));
    frame->FlashWindow(); // nothing to see offscreen; it must not fail

    // Activating the frame hides the balloon.
    ShowFrame();
    EXPECT_TRUE(WaitUntil([&] { return !frame->Balloon()->IsShown(); }));
}

TEST_F(MainFrameTest, MinimisingGoesToTheTrayWhereThereIsOne)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    const ItemId channel = AddChannel(server, QStringLiteral("#a"));
    tree.SelectItem(channel);
    ShowFrame();
    settings.action.minimizeToTray = 1;

    frame->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return tray.added == 1 && !frame->isVisible(); }));
    // While minimised, the selected item counts its unread lines; restoring clears them.
    tree.AddUnread(channel, 3);
    EXPECT_EQ(tree.GetUnreadState(channel) & 0xFFFF, 3u);
    frame->showNormal();
    ASSERT_TRUE(WaitUntil([&] { return !frame->isMinimized() && frame->isVisible(); }));
    EXPECT_GE(tray.removed, 1);
    EXPECT_EQ(tree.GetUnreadState(channel), 0u);

    // Without MinimizeToTray the frame stays on the task bar.
    settings.action.minimizeToTray = 0;
    frame->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return frame->isMinimized(); }));
    EXPECT_EQ(tray.added, 1);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameTest, ChangedCommandKeysTakeEffectAtOnce)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    tree.SelectItem(server);
    ShowFrame();
    QLineEdit* input = frame->MainView()->InputEdit();
    input->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));
    RecordCommands();

    settings.hotKey.keys[std::size_t(FindCommandKeyRow(u"Server.Connect"))] = 'K' | kKeyCtrl | kKeyShift;
    frame->CreateAccelerators();
    QTest::keyClick(input, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(commands.empty());
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close(); // Alt+C is the Channel menu's mnemonic again
    input->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));
    QTest::keyClick(input, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{kCmdServerConnect}));

    // The menu shows the key it now has when it opens.
    QMenu* serverMenu = frame->Popup(kMenuServer);
    emit serverMenu->aboutToShow();
    EXPECT_EQ(frame->CommandAction(kCmdServerConnect)->text(), QStringLiteral("接続(&C)\tCtrl+Shift+K"));
    // A key of 0 takes the command's key away.
    settings.hotKey.keys[std::size_t(FindCommandKeyRow(u"Server.Connect"))] = 0;
    frame->CreateAccelerators();
    emit serverMenu->aboutToShow();
    EXPECT_EQ(frame->CommandAction(kCmdServerConnect)->text(), QStringLiteral("接続(&C)"));
    QTest::keyClick(input, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(MainFrameTest, WindowMenuShowsTheMenuBarAgainAndClosesWithTheQuestion)
{
    ShowFrame();
    QMenu* menu = frame->SystemMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("元のサイズに戻す(&R)"), QStringLiteral("最小化(&N)"),
                                  QStringLiteral("最大化(&X)"), QStringLiteral("-"), QStringLiteral("メニューバー(&M)"),
                                  QStringLiteral("-"), QStringLiteral("閉じる(&C)\tAlt+F4")}));
    QAction* menuBarItem = menu->actions()[4];

    // Hidden by View.MenuBar, the menu bar comes back from the window menu, which Alt+Space opens.
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewMenuBar));
    ASSERT_TRUE(frame->menuBar()->isHidden());
    QLineEdit* input = frame->MainView()->InputEdit();
    input->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));
    QTest::keyClick(input, Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() == menu; }));
    EXPECT_FALSE(menuBarItem->isChecked());
    EXPECT_TRUE(input->text().isEmpty());
    menuBarItem->trigger();
    menu->close();
    EXPECT_FALSE(frame->menuBar()->isHidden());

    // Close (Alt+F4 too) asks first; No keeps the frame.
    settings.action.queryExit = 1;
    input->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == input; }));
    QTest::keyClick(input, Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(questions.asked, QStringList{QStringLiteral("Veskerを終了します")});
    EXPECT_TRUE(frame->isVisible());
    frame->OnSysCommand(kSysClose);
    EXPECT_EQ(questions.asked.size(), 2);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(transfersStopped, 0);
    questions.answer = true;
    frame->OnSysCommand(kSysClose);
    EXPECT_EQ(questions.asked.size(), 3);
    EXPECT_EQ(transfersStopped, 1);
}

TEST_F(MainFrameTest, TrayIconRestoresTheFrameAndItsMenuCloses)
{
    const ItemId server = AddServer(QStringLiteral("srv"));
    const ItemId shown = AddChannel(server, QStringLiteral("#a"));
    const ItemId other = AddChannel(server, QStringLiteral("#b"));
    tree.SelectItem(shown);
    CTrayIcon trayIcon(tree, settings.action, [] { return true; });
    trayIcon.SetOwner(frame.get());
    frame->SetTray(&trayIcon);
    settings.action.minimizeToTray = 1;
    settings.action.clickTypeForRestore = 1;
    settings.logView.channelLogMaxLines = 1000;
    ShowFrame();
    EXPECT_FALSE(trayIcon.IsShown());

    frame->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return trayIcon.IsShown() && !frame->isVisible(); }));
    EXPECT_EQ(trayIcon.Picture(), TrayIconImage(0));
    tree.AddUnread(other, 7);
    frame->RefreshTrayIcon();
    EXPECT_EQ(trayIcon.Picture(), TrayIconImage(7));

    // With ClickTypeForRestore 1 a single click does nothing, a double click restores.
    trayIcon.OnTrayNotify(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(frame->isVisible());
    trayIcon.OnTrayNotify(QSystemTrayIcon::DoubleClick);
    ASSERT_TRUE(WaitUntil([&] { return frame->isVisible() && !frame->isMinimized(); }));
    EXPECT_FALSE(trayIcon.IsShown());

    // The tray menu's Close is the close with its question, also while the frame is in the tray.
    frame->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return trayIcon.IsShown() && !frame->isVisible(); }));
    settings.action.queryExit = 1;
    QAction* close = trayIcon.Menu()->actions().back();
    emit trayIcon.Menu()->aboutToShow();
    EXPECT_EQ(close->text(), QStringLiteral("閉じる(&C)\tAlt+F4"));
    close->trigger();
    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(transfersStopped, 0);
    EXPECT_TRUE(trayIcon.IsShown());
    questions.answer = true;
    close->trigger();
    EXPECT_EQ(transfersStopped, 1);
    EXPECT_FALSE(trayIcon.IsShown());
    frame->SetTray(&tray);
}

TEST_F(MainFrameTest, GlobalHotKeyBringsTheMinimisedFrameBack)
{
    settings.action.minimizeToTray = 0;
    ShowFrame();
    frame->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return frame->isMinimized(); }));
    frame->OnHotKey();
    ASSERT_TRUE(WaitUntil([&] { return !frame->isMinimized() && frame->isVisible(); }));

    // Out of the tray too, and the icon goes.
    EXPECT_EQ(tray.added, 0);
    settings.action.minimizeToTray = 1;
    frame->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return tray.added >= 1 && !frame->isVisible(); }));
    const int removed = tray.removed;
    frame->OnHotKey();
    ASSERT_TRUE(WaitUntil([&] { return !frame->isMinimized() && frame->isVisible(); }));
    EXPECT_GT(tray.removed, removed);
}

TEST_F(MainFrameTest, Screenshot)
{
    const ItemId server = AddServer(QStringLiteral("ircnet"), kKindServerRegistered);
    const ItemId channel = AddChannel(server, QStringLiteral("#vesker"), kKindChannelJoined);
    AddChannel(server, QStringLiteral("#雑談"));
    CServerItem& record = *tree.Records().FindServerItem(server);
    record.status.currentNick = QStringLiteral("vesk");
    record.status.userModes = QStringLiteral("+i");
    CChannelItem& chan = *tree.Records().FindChannelItem(channel);
    chan.status.modes = QStringLiteral("+nt");
    chan.status.topic = QStringLiteral("Vesker の開発");
    for (const char* nick : {"@vesk", "+alice", "bob", "carol", "山田"})
        engine.Users().AddUser(channel, QString::fromUtf8(nick));
    frame->ApplyTheme(DefaultTheme());
    frame->LoadDockLayout(folder.Path(QStringLiteral("none.ini")));
    tree.SelectItem(channel);
    const QStringList lines = {
        QStringLiteral("12:00 *** vesk が #vesker に参加しました"),
        QStringLiteral("12:01 <alice> こんにちは、みなさん"),
        QStringLiteral("12:01 <bob> hello, how is the build going?"),
        QStringLiteral("12:02 <vesk> 順調です。フレームができました"),
        QStringLiteral("12:03 <山田> 日本語の表示も大丈夫そうですね"),
    };
    for (const QString& line : lines)
        frame->MainView()->AddLine(channel, line);
    frame->EventView()->AddLine(kEventLogAll, QStringLiteral("12:00 [ircnet] 接続しました"), server);
    frame->EventView()->AddLine(kEventLogAll, QStringLiteral("12:00 [#vesker] vesk が参加しました"), channel);
    ShowFrame();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditEffectBar));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditFind));
    RunEventsFor(100);

    const QImage shot = frame->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(frame->windowTitle().contains(QStringLiteral("#vesker")), true);
    const QString file = QDir::current().filePath(QStringLiteral("main_frame_screenshot.png"));
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

} // namespace
