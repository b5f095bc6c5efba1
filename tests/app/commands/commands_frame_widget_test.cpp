// The frame with its command handlers: every way to a command passes its rule, and the edit, link,
// log and bar commands act on the frame's widgets.

#include "app/bars/find_bar.h"
#include "app/commands/frame_commands.h"
#include "app/commands/option_commands.h"
#include "app/frame/main_frame.h"
#include "app/server_list/server_list.h"
#include "app/user_list/user_list.h"
#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "routing/engine.h"
#include "view/format_theme.h"
#include "view/log_view/log_view_widget.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"
#include "view/theme.h"

#include "command_fakes.h"
#include "support/event_wait.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

namespace {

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

class FrameCommands : public ::testing::Test
{
protected:
    FrameCommands()
    {
        LoadGeneralSettings(folder.Path(QStringLiteral("general.ini")), settings, folder.Path(QStringLiteral("docs")));
        QDir().mkpath(paths.profileFolder);
        CFrameContext context{settings, paths, engine, formats, opener, beeper};
        context.questions = &questions;
        context.dialogs = &dialogs;
        frame = std::make_unique<CMainFrame>(context);
        views.frame = frame.get();
        CFrameCommandExtras extras;
        extras.theme = &theme;
        extras.send = [this](ItemId, const QString& line) {
            sent << line;
            return true;
        };
        RegisterFrameCommands(*frame, extras);
    }
    ~FrameCommands() override
    {
        views.frame = nullptr;
        frame.reset();
        engine.Tree().DeleteAllItems();
    }

    void ShowFrame()
    {
        frame->LoadDockLayout(folder.Path(QStringLiteral("none.ini")));
        frame->resize(1000, 700);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void Focus(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == widget; }));
    }

    ItemId AddServer(int kind)
    {
        CServerItem record;
        record.name = QStringLiteral("srv");
        record.nickname = QStringLiteral("me");
        record.status.currentNick = QStringLiteral("me");
        return tree.AddItem(kTreeRoot, record.name, kind, &record);
    }
    ItemId AddChannel(ItemId server, const QString& name, int kind)
    {
        CChannelItem record;
        record.name = name;
        const ItemId channel = tree.AddItem(server, name, kind, &record);
        tree.Records().FindChannelItem(channel)->status.joinedName = name;
        return channel;
    }
    void SelectAllUserRows()
    {
        QAbstractItemView* view = frame->UserList()->CurrentView();
        view->selectAll();
    }
    // A line of the shown log, selected whole.
    void SelectLogLine(CIrcView* log, const QString& text)
    {
        const int line = log->LineCount() - 1;
        log->SetSelection(0, line, int(text.size()), line);
        ASSERT_EQ(log->GetSelectedText(), text);
    }

    TempFolder folder;
    CProfilePaths paths =
        MakeProfilePaths(folder.Path(QStringLiteral("profile")), folder.Path(QStringLiteral("program")));
    CSettings settings;
    CTheme theme = DefaultTheme();
    CFormatTheme formats = DefaultFormatTheme();
    FrameViewsSink views;
    CNullNotifications notifications;
    CEngine engine{settings, formats, views, notifications};
    CServerTree& tree = engine.Tree();
    RecordingUrlOpener opener;
    CountingBeeper beeper;
    AnsweringQuestions questions;
    RecordingDialogs dialogs;
    std::unique_ptr<CMainFrame> frame;
    QStringList sent;
};

TEST_F(FrameCommands, EveryWayToACommandPassesItsRule)
{
    ShowFrame();
    const ItemId server = AddServer(kKindServerRegistered);
    const ItemId channel = AddChannel(server, QStringLiteral("#c"), kKindChannelJoined);
    tree.SelectItem(channel);

    // A posted command (menus, the popup menu's Menu entries, the macros' MENU word) and a key.
    dialogs.message = QStringLiteral("hello");
    frame->PostCommand(kCmdChannelTopic);
    ASSERT_TRUE(WaitUntil([&] { return sent.size() == 1; }));
    EXPECT_EQ(sent.last(), QStringLiteral("TOPIC #c :hello"));
    Focus(frame->MainView()->InputEdit());
    QTest::keyClick(frame->MainView()->InputEdit(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(sent.size(), 2);

    // Without its dialog the command is disabled, whichever way it comes.
    dialogs.missing = {FrameDialog::Message};
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdChannelTopic));
    QTest::keyClick(frame->MainView()->InputEdit(), Qt::Key_T, Qt::AltModifier);
    frame->PostCommand(kCmdChannelTopic);
    frame->CommandAction(kCmdChannelTopic)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(sent.size(), 2);
    emit frame->Popup(1)->aboutToShow();
    EXPECT_FALSE(frame->CommandAction(kCmdChannelTopic)->isEnabled());
    dialogs.missing.clear();

    // The op commands need selected rows and the own op.
    engine.Users().AddUser(channel, QStringLiteral("me"));
    engine.Users().AddUser(channel, QStringLiteral("friend"));
    SelectAllUserRows();
    EXPECT_FALSE(frame->ExecuteCommand(kCmdUserGiveOp)) << "not an operator";
    engine.Users().SetUserLevel(channel, QStringLiteral("me"), kLevelOp, true);
    SelectAllUserRows();
    EXPECT_TRUE(frame->ExecuteCommand(kCmdUserGiveOp));
    EXPECT_EQ(sent.last(), QStringLiteral("MODE #c +o friend")) << "the own op is not given again";
    frame->UserList()->CurrentView()->clearSelection();
    EXPECT_FALSE(frame->ExecuteCommand(kCmdUserGiveOp)) << "no rows";

    // Delete in the tree asks only where the delete is enabled.
    Focus(frame->ServerList());
    tree.SelectItem(server);
    QTest::keyClick(frame->ServerList(), Qt::Key_Delete);
    EXPECT_TRUE(questions.asked.isEmpty()) << "a registered server is not deleted";
    questions.answer = false;
    tree.SetItemKind(server, kKindServerDisconnected);
    QTest::keyClick(frame->ServerList(), Qt::Key_Delete);
    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(tree.Contains(server));
}

TEST_F(FrameCommands, PastingSeveralLinesIntoAJoinedChannelOpensTheEditor)
{
    ShowFrame();
    const ItemId server = AddServer(kKindServerRegistered);
    const ItemId channel = AddChannel(server, QStringLiteral("#c"), kKindChannelJoined);
    const ItemId offline = AddChannel(server, QStringLiteral("#off"), kKindChannelNotJoined);
    tree.SelectItem(channel);
    QLineEdit* input = frame->MainView()->InputEdit();
    Focus(input);
    QGuiApplication::clipboard()->setText(QStringLiteral("one\tx\r\ntwo\r\n\r\nthree"));

    dialogs.multiline = QStringLiteral("one    x\r\ntwo\r\n\r\nthree");
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditPaste));
    EXPECT_EQ(dialogs.multilineOpened, QStringList({QStringLiteral("one    x\r\ntwo\r\n\r\nthree")}));
    EXPECT_EQ(sent, QStringList({QStringLiteral("PRIVMSG #c :one    x"), QStringLiteral("PRIVMSG #c :two"),
                                 QStringLiteral("PRIVMSG #c :three")}));
    EXPECT_TRUE(input->text().isEmpty());

    // Not a joined channel: the first line goes into the edit.
    tree.SelectItem(offline);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditPaste));
    EXPECT_EQ(input->text(), QStringLiteral("one    x"));
    input->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\n"));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditQuotePaste));
    EXPECT_EQ(input->text(), QStringLiteral(">a"));

    // The find bar takes only the first line.
    tree.SelectItem(channel);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditFind));
    QLineEdit* findEdit = frame->FindBar()->Combo()->lineEdit();
    ASSERT_TRUE(WaitUntil([&] { return frame->FindBar()->isAncestorOf(QApplication::focusWidget()); }));
    findEdit->clear();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditPaste));
    EXPECT_EQ(findEdit->text(), QStringLiteral("a"));
    EXPECT_EQ(dialogs.multilineOpened.size(), 1);
}

TEST_F(FrameCommands, TheMultilineEditorTakesTheInputBarsTextAndSendsNoticesWhenAsked)
{
    ShowFrame();
    const ItemId server = AddServer(kKindServerRegistered);
    tree.SelectItem(AddChannel(server, QStringLiteral("#c"), kKindChannelJoined));
    QLineEdit* input = frame->MainView()->InputEdit();
    input->setText(QStringLiteral("hello there  "));
    settings.misc.textEditorSendNotice = 1;
    dialogs.multiline = QStringLiteral("hello there\nsecond");
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditMultiLine));
    EXPECT_EQ(dialogs.multilineOpened, QStringList({QStringLiteral("hello there")}));
    EXPECT_EQ(sent, QStringList({QStringLiteral("NOTICE #c :hello there"), QStringLiteral("NOTICE #c :second")}));
    EXPECT_TRUE(input->text().isEmpty());

    input->setText(QStringLiteral("kept"));
    dialogs.multiline.reset();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditMultiLine));
    EXPECT_EQ(input->text(), QStringLiteral("kept")) << "cancelled";
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(FrameCommands, ClearCutAndUndoActOnTheTargetEdit)
{
    ShowFrame();
    QLineEdit* input = frame->MainView()->InputEdit();
    Focus(input);
    input->setText(QStringLiteral("some text"));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditClear));
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdEditClear)) << "nothing left to clear";
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditUndo));
    EXPECT_EQ(input->text(), QStringLiteral("some text")) << "the clear is undoable";
    input->setSelection(5, 4);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditCut));
    EXPECT_EQ(input->text(), QStringLiteral("some "));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("text"));
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdEditCut)) << "no selection";

    // In the find bar they act on its edit.
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditFind));
    ASSERT_TRUE(WaitUntil([&] { return frame->FindBar()->isAncestorOf(QApplication::focusWidget()); }));
    QLineEdit* findEdit = frame->FindBar()->Combo()->lineEdit();
    findEdit->setText(QStringLiteral("needle"));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditClear));
    EXPECT_TRUE(findEdit->text().isEmpty());
    EXPECT_EQ(input->text(), QStringLiteral("some "));
}

struct LinkCase
{
    const char* text;
    bool opened;
};

// The selected text is opened only as an http, https or ftp address, through the opener (the desktop's,
// never a shell).
TEST_F(FrameCommands, OpeningTheSelectedTextTakesOnlyWebAddresses)
{
    ShowFrame();
    const ItemId server = AddServer(kKindServerRegistered);
    tree.SelectItem(AddChannel(server, QStringLiteral("#c"), kKindChannelJoined));
    CIrcView* log = frame->MainView()->LogView();
    const LinkCase cases[] = {
        {"http://example.org/page", true},
        {"https://example.org/a?b=c", true},
        {"ftp://files.example.org/f.txt", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"http://example.org/$(rm -rf ~)", false},
        {"`touch /tmp/x`", false},
        {"http:///nohost", false},
    };
    for (const LinkCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        frame->MainView()->AddLine(tree.GetSelectedItem(), text);
        SelectLogLine(log, text);
        Focus(log);
        opener.opened.clear();
        ASSERT_TRUE(frame->ExecuteCommand(kCmdOpenLink)) << c.text;
        EXPECT_EQ(opener.opened.size(), c.opened ? 1u : 0u) << c.text;
        if (c.opened) {
            EXPECT_EQ(opener.opened[0].url.toString(), text);
            EXPECT_FALSE(opener.opened[0].newWindow);
        }
        EXPECT_TRUE(log->GetSelectedText().isEmpty()) << "the selection is cleared";
    }
    frame->MainView()->AddLine(tree.GetSelectedItem(), QStringLiteral("http://example.org/new"));
    SelectLogLine(log, QStringLiteral("http://example.org/new"));
    opener.opened.clear();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdOpenLinkNew));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(opener.opened[0].newWindow);

    // A link selected in the event view while the focus is in the input bar.
    CEventView* events = frame->EventView();
    events->AddLine(kEventLogAll, QStringLiteral("https://example.org/event"), kNoItem);
    SelectLogLine(events, QStringLiteral("https://example.org/event"));
    Focus(frame->MainView()->InputEdit());
    opener.opened.clear();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdOpenLink));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].url.toString(), QStringLiteral("https://example.org/event"));
}

TEST_F(FrameCommands, CopyFromALogAndTheOwnAddress)
{
    ShowFrame();
    const ItemId server = AddServer(kKindServerRegistered);
    tree.SelectItem(AddChannel(server, QStringLiteral("#c"), kKindChannelJoined));
    CIrcView* log = frame->MainView()->LogView();
    frame->MainView()->AddLine(tree.GetSelectedItem(), QStringLiteral("copy me"));
    SelectLogLine(log, QStringLiteral("copy me"));
    Focus(log);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditCopy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copy me"));
    EXPECT_TRUE(log->GetSelectedText().isEmpty());

    QLineEdit* input = frame->MainView()->InputEdit();
    EXPECT_FALSE(frame->IsCommandEnabled(kCmdEditPasteMyIp)) << "the own host is not known";
    tree.Records().FindServerItem(server)->status.host = QStringLiteral("me.example.org");
    input->setText(QStringLiteral("at "));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditPasteMyIp));
    EXPECT_EQ(input->text(), QStringLiteral("at me.example.org"));
    settings.dccCtcp.myAddress = QStringLiteral("198.51.100.7");
    input->selectAll();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditPasteMyIp));
    EXPECT_EQ(input->text(), QStringLiteral("198.51.100.7"));
    input->undo();
    EXPECT_EQ(input->text(), QStringLiteral("at me.example.org")) << "undoable";
    EXPECT_EQ(QApplication::focusWidget(), input);
}

TEST_F(FrameCommands, ClearingTheLogsAsksFirst)
{
    ShowFrame();
    const ItemId server = AddServer(kKindServerRegistered);
    const ItemId channel = AddChannel(server, QStringLiteral("#c"), kKindChannelJoined);
    tree.SelectItem(channel);
    frame->MainView()->AddLine(channel, QStringLiteral("a line"));
    frame->EventView()->AddLine(kEventLogAll, QStringLiteral("an event"), channel);
    questions.answer = false;
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditClearMainLog));
    EXPECT_EQ(frame->MainView()->LogView()->LineCount(), 1);
    questions.answer = true;
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditClearMainLog));
    EXPECT_EQ(frame->MainView()->LogView()->LineCount(), 0);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdEditClearEventLog));
    EXPECT_EQ(frame->EventView()->LineCount(), 0);
    EXPECT_EQ(questions.asked, QStringList(3, QStringLiteral("ログを消去します。よろしいですか？")));
}

TEST_F(FrameCommands, ScrollingAndSteppingThroughTheTree)
{
    ShowFrame();
    const ItemId server = AddServer(kKindServerRegistered);
    const ItemId channel = AddChannel(server, QStringLiteral("#c"), kKindChannelJoined);
    tree.SelectItem(channel);
    for (int i = 0; i < 300; ++i)
        frame->MainView()->AddLine(channel, QStringLiteral("line %1").arg(i));
    CIrcView* log = frame->MainView()->LogView();
    ASSERT_TRUE(WaitUntil([&] { return log->IsAtBottom(); }));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdMainLogTop));
    EXPECT_EQ(log->GetTopPosition().line, 0);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdMainLogPageDown));
    EXPECT_GT(log->GetTopPosition().line, 0);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdMainLogBottom));
    EXPECT_TRUE(log->IsAtBottom());

    ASSERT_TRUE(frame->ExecuteCommand(kCmdMiscPrevItem));
    EXPECT_EQ(tree.GetSelectedItem(), server);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdMiscPrevItem));
    EXPECT_EQ(tree.GetSelectedItem(), channel) << "wraps to the last";
}

TEST_F(FrameCommands, LockingTheBarsTogglesTheirGrippers)
{
    EXPECT_TRUE(frame->IsCommandChecked(kCmdViewLockReBar)) << "the bars start locked";
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewLockReBar));
    EXPECT_TRUE(frame->ToolBar()->isMovable());
    EXPECT_TRUE(frame->FindBand()->isMovable());
    EXPECT_FALSE(frame->IsCommandChecked(kCmdViewLockReBar));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdViewLockReBar));
    EXPECT_FALSE(frame->EffectBand()->isMovable());
    EXPECT_TRUE(frame->IsCommandChecked(kCmdViewLockReBar));
}

TEST_F(FrameCommands, TheOptionDialogsAndTheSettingsSheetsOk)
{
    ASSERT_TRUE(frame->ExecuteCommand(kCmdOptionGroup1 + 2));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdOptionMacro));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdHelpAbout));
    EXPECT_EQ(dialogs.shown,
              QStringList({QStringLiteral("group 2 0 "), QStringLiteral("macro selector"), QStringLiteral("about")}));

    // Cancel leaves the views as they were; OK (the sheet has written its pages and its sections) puts
    // the theme into the views. The frame writes nothing itself.
    theme.inputBar.backColor = 0x00FFFF;
    const QColor before = frame->MainView()->InputEdit()->palette().color(QPalette::Base);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdOptionGeneral));
    EXPECT_EQ(frame->MainView()->InputEdit()->palette().color(QPalette::Base), before);
    dialogs.settingsOk = true;
    ASSERT_TRUE(frame->ExecuteCommand(kCmdOptionGeneral));
    EXPECT_EQ(frame->MainView()->InputEdit()->palette().color(QPalette::Base), ToQColor(0x00FFFF));
    EXPECT_FALSE(QFile::exists(paths.generalFile));
}

} // namespace
