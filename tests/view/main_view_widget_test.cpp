#include "main_view_fakes.h"

#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "view/control_codes.h"
#include "view/main_view/input_submit.h"
#include "view/main_view/main_view.h"
#include "view/theme_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

namespace {

CLogViewAppearance Appearance()
{
    CLogViewAppearance appearance;
    appearance.fonts.fill(MakeThemeFont(12));
    appearance.colors.fill(0x000000);
    appearance.styleBits = ViewMarkUrls;
    appearance.backColor = 0xFFFFFF;
    appearance.linkColor = 0x00AA00;
    appearance.urlSchemes = {QStringLiteral("http://")};
    appearance.lineLimit = 1000;
    return appearance;
}

class MainViewTest : public testing::Test
{
protected:
    MainViewTest()
    {
        settings.channelList.sortType = 3;
        settings.action.maxRestoreLines = 100;
        settings.logView.channelLogMaxLines = 1000;
        server = tree.AddItem(kTreeRoot, QStringLiteral("Net"), kKindServerRegistered);
        channel = tree.AddItem(server, QStringLiteral("#chan"), kKindChannelJoined);
        other = tree.AddItem(server, QStringLiteral("#other"), kKindChannelJoined);
        talk = tree.AddItem(server, QStringLiteral("kaito"), kKindTalkOpen);
        tree.Records().FindChannelItem(channel)->status.joinedName = QStringLiteral("#chan");
        tree.Records().FindChannelItem(other)->status.joinedName = QStringLiteral("#other");
        users = std::make_unique<CUserListModel>(tree, settings, [](ItemId, const QString&) { return true; });
        view = std::make_unique<CMainView>(
            CMainView::Services{tree, settings, opener, beeper, &sender, &host, &writer, users.get()});
        view->ApplyAppearance(Appearance());
        view->resize(500, 300);
        view->show();
    }
    ~MainViewTest() override
    {
        view.reset();
        users.reset();
    }

    void Type(const QString& text) { view->InputEdit()->setText(text); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view->InputEdit(), &press);
    }
    void Enter(Qt::KeyboardModifiers modifiers = Qt::NoModifier) { Key(Qt::Key_Return, modifiers); }

    // A point of the log viewport over the first run in the first row that carries the mark.
    std::optional<QPoint> PointWithMark(int mark)
    {
        CIrcView& log = *view->LogView();
        for (int y = 0; y < 40; y += 2) {
            for (int x = 0; x < 300; x += 2) {
                CTextPosition position;
                if (log.HitTest(QPoint(x, y), position) & mark)
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    CSettings settings;
    CServerTree tree{settings};
    ItemId server = 0, channel = 0, other = 0, talk = 0;
    CNoUrlOpener opener;
    CNoBeeper beeper;
    CRecordingSender sender;
    CRecordingHost host;
    CRecordingLogWriter writer;
    std::unique_ptr<CUserListModel> users;
    std::unique_ptr<CMainView> view;
};

TEST_F(MainViewTest, AddLineKeepsEveryItemsBufferAndShowsTheSelectedOne)
{
    tree.SelectItem(channel);
    EXPECT_TRUE(view->AddLine(channel, QStringLiteral("one")));
    EXPECT_FALSE(view->AddLine(other, QStringLiteral("two")));
    EXPECT_EQ(view->LogView()->Lines(), QStringList{QStringLiteral("one")});
    ASSERT_NE(view->Buffer(other), nullptr);
    EXPECT_EQ(view->Buffer(other)->lines, QStringList{QStringLiteral("two")});
    ASSERT_EQ(writer.written.size(), 2u);
    EXPECT_EQ(writer.written[1], std::pair(other, QStringLiteral("two")));
}

TEST_F(MainViewTest, OutputUnvisibleLogTellsWhetherTheNewestLineIsInView)
{
    tree.SelectItem(channel);
    for (int i = 0; i < 60; ++i)
        view->AddLine(channel, QStringLiteral("line %1").arg(i));
    view->LogView()->ScrollTo(0, 0);
    EXPECT_TRUE(view->AddLine(channel, QStringLiteral("scrolled up")));
    settings.logView.outputUnvisibleLog = 1;
    EXPECT_FALSE(view->AddLine(channel, QStringLiteral("not seen")));
    view->LogView()->ScrollToBottomRow(view->LogView()->LineCount() - 1, -1);
    EXPECT_TRUE(view->AddLine(channel, QStringLiteral("seen")));
}

TEST_F(MainViewTest, BuffersKeepChannelLogMaxLines)
{
    settings.logView.channelLogMaxLines = 3;
    for (int i = 0; i < 5; ++i)
        view->AddLine(other, QString::number(i));
    EXPECT_EQ(view->Buffer(other)->lines, (QStringList{"2", "3", "4"}));
}

TEST_F(MainViewTest, SwitchingFromAnEmptyLogErasesItsBuffer)
{
    tree.SelectItem(channel);
    view->AddLine(other, QStringLiteral("x"));
    EXPECT_EQ(view->Buffer(channel), nullptr);
    tree.SelectItem(other);
    EXPECT_EQ(view->LogView()->Lines(), QStringList{QStringLiteral("x")});
    view->DropLog(other);
    EXPECT_EQ(view->LogView()->LineCount(), 0);
    tree.SelectItem(channel);
    EXPECT_EQ(view->Buffer(other), nullptr);
    tree.SelectItem(other);
    EXPECT_EQ(view->LogView()->LineCount(), 0);
}

TEST_F(MainViewTest, KeepBottomShowsTheLinesAddedMeanwhile)
{
    settings.logView.memorizePosition = 1;
    settings.logView.keepBottom = 1;
    tree.SelectItem(channel);
    for (int i = 0; i < 60; ++i)
        view->AddLine(channel, QStringLiteral("line %1").arg(i));
    ASSERT_TRUE(view->LogView()->IsAtBottom());
    tree.SelectItem(other);
    EXPECT_TRUE(view->Buffer(channel)->atBottom);
    for (int i = 60; i < 80; ++i)
        view->AddLine(channel, QStringLiteral("line %1").arg(i));
    tree.SelectItem(channel);
    EXPECT_EQ(view->LogView()->LineCount(), 80);
    EXPECT_TRUE(view->LogView()->IsAtBottom());
}

TEST_F(MainViewTest, MemorizePositionGoesBackToTheStoredTop)
{
    settings.logView.memorizePosition = 1;
    tree.SelectItem(channel);
    for (int i = 0; i < 60; ++i)
        view->AddLine(channel, QStringLiteral("line %1").arg(i));
    view->LogView()->ScrollTo(10, 0);
    tree.SelectItem(other);
    EXPECT_EQ(view->Buffer(channel)->firstVisibleLine, 10);
    EXPECT_FALSE(view->Buffer(channel)->atBottom);
    tree.SelectItem(channel);
    EXPECT_EQ(view->LogView()->GetTopPosition().line, 10);
}

TEST_F(MainViewTest, DeletingAnItemDropsItsBuffer)
{
    view->AddLine(other, QStringLiteral("x"));
    tree.DeleteItem(other);
    EXPECT_EQ(view->Buffer(other), nullptr);
}

TEST_F(MainViewTest, EnterSendsByTheKeysHeld)
{
    tree.SelectItem(channel);
    Type(QStringLiteral("hello"));
    Enter();
    Type(QStringLiteral("quiet"));
    Enter(Qt::ControlModifier);
    Type(QStringLiteral("waves"));
    Enter(Qt::ControlModifier | Qt::ShiftModifier);
    Type(QStringLiteral("all"));
    Enter(Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(sender.Lines(), (QStringList{"PRIVMSG #chan :hello", "NOTICE #chan :quiet",
                                           "PRIVMSG #chan :\x01"
                                           "ACTION waves\x01",
                                           "PRIVMSG #chan,#other :all"}));
    for (const auto& sent : sender.sent) {
        EXPECT_EQ(sent.item, server);
        EXPECT_TRUE(sent.runMacros);
    }
    EXPECT_TRUE(view->InputEdit()->text().isEmpty());
}

TEST_F(MainViewTest, RawLinesAndTalks)
{
    tree.SelectItem(talk);
    Type(QStringLiteral("/join #x"));
    Enter();
    Type(QStringLiteral("//me"));
    Enter();
    EXPECT_EQ(sender.Lines(), (QStringList{"join #x", "PRIVMSG kaito :/me"}));
    EXPECT_FALSE(sender.sent[0].runMacros);
}

TEST_F(MainViewTest, PlainTextOnAServerStaysInTheEdit)
{
    tree.SelectItem(server);
    Type(QStringLiteral("hello"));
    Enter();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(view->InputEdit()->text(), QStringLiteral("hello"));
    EXPECT_EQ(view->History().Entries().size(), 1);
}

TEST_F(MainViewTest, EmptyEnterMinimisesOnlyWhenAsked)
{
    tree.SelectItem(channel);
    Enter();
    EXPECT_EQ(host.minimized, 0);
    settings.action.minimizeOnSendEmpty = 1;
    Enter();
    EXPECT_EQ(host.minimized, 1);
    EXPECT_TRUE(sender.sent.empty());
}

TEST_F(MainViewTest, TheInputTakes450Characters)
{
    Type(QString(500, u'x'));
    EXPECT_EQ(view->InputEdit()->text().size(), CMainView::kInputMaxLength);
}

TEST_F(MainViewTest, HistoryKeepsThirtyAsTypedAndWalksWithUpAndDown)
{
    tree.SelectItem(channel);
    for (int i = 1; i <= 31; ++i) {
        Type(QStringLiteral("<B>%1").arg(i));
        Enter();
    }
    EXPECT_EQ(sender.sent.back().line, QStringLiteral("PRIVMSG #chan :\x02"
                                                      "31"));
    ASSERT_EQ(view->History().Entries().size(), 30);
    EXPECT_EQ(view->History().Entries().first(), QStringLiteral("<B>2"));
    Type(QStringLiteral("draft"));
    Key(Qt::Key_Up);
    EXPECT_EQ(view->InputEdit()->text(), QStringLiteral("<B>31"));
    EXPECT_EQ(view->InputEdit()->selectedText(), QStringLiteral("<B>31"));
    Key(Qt::Key_Up);
    EXPECT_EQ(view->InputEdit()->text(), QStringLiteral("<B>30"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(view->InputEdit()->text(), QStringLiteral("draft"));
    Key(Qt::Key_Down);
    EXPECT_EQ(view->InputEdit()->text(), QStringLiteral("<B>3"));
}

TEST_F(MainViewTest, UpWithModifiersIsNotTheHistory)
{
    Type(QStringLiteral("keep"));
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(view->InputEdit()->text(), QStringLiteral("keep"));
}

TEST_F(MainViewTest, CompletionCyclesThroughTheUserList)
{
    tree.SelectItem(channel);
    users->Fill(channel);
    for (const char* nick : {"kaito", "Kana", "bob"})
        users->AddUser(channel, QString::fromLatin1(nick));
    QStringList rows;
    for (const CUserListRow& row : users->Rows())
        rows.append(row.nick);
    QStringList expected;
    for (const QString& nick : rows)
        if (nick.startsWith(u"ka", Qt::CaseInsensitive))
            expected.append(nick);
    ASSERT_EQ(expected.size(), 2);

    Type(QStringLiteral("hi ka"));
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        view->CompleteNickname();
        seen.append(view->InputEdit()->text().mid(3));
    }
    EXPECT_EQ(seen, (QStringList{expected[0], expected[1], expected[0]}));
    view->InputEdit()->undo();
    EXPECT_EQ(view->InputEdit()->text().mid(3), expected[1]);
}

TEST_F(MainViewTest, PopupMenuFromTheEntries)
{
    auto entry = [](const char* caption, int depth, const char* command = "Void", const char* param2 = "") {
        CPopupMenuItem item;
        item.caption = QString::fromUtf8(caption);
        item.depth = depth;
        item.action.command = QString::fromLatin1(command);
        item.action.param2 = QString::fromLatin1(param2);
        return item;
    };
    settings.popupMenu = {entry("P", 0),
                          entry("Q", 1),
                          entry("R", 1),
                          entry("-", 0),
                          entry("S", 0),
                          entry("Paste", 0, "Menu", "3,3"),
                          entry("T", 0, "menu", "3,3")};
    QMenu* menu = view->LogContextMenuAt(QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuShape(*menu), QStringLiteral("P{Q,R},-,S,Paste,T"));
    EXPECT_EQ(MenuCommandIds(*menu), (std::vector<int>{33769, 33770, 33772, 57637, 33774}));
    menu->actions()[2]->trigger();
    EXPECT_EQ(host.commands, std::vector<int>{33772});
}

TEST_F(MainViewTest, PopupMenuNestsDeeperRuns)
{
    auto entry = [](const char* caption, int depth) {
        CPopupMenuItem item;
        item.caption = QString::fromLatin1(caption);
        item.depth = depth;
        return item;
    };
    settings.popupMenu = {entry("P", 0), entry("Q", 1), entry("R", 2), entry("T", 1)};
    EXPECT_EQ(MenuShape(*view->LogContextMenuAt(QPoint(5, 5))), QStringLiteral("P{Q{R},T}"));
    settings.popupMenu = {entry("A", 1), entry("B", 1)};
    EXPECT_EQ(MenuShape(*view->LogContextMenuAt(QPoint(5, 5))), QStringLiteral("A,B"));

    // A run that climbs back to a depth still above the level turns the submenu just made into
    // another one; the one it replaces goes, with nothing left of it in the menu.
    settings.popupMenu = {entry("A", 0), entry("B", 2), entry("C", 1), entry("D", 0)};
    QMenu* menu = view->LogContextMenuAt(QPoint(5, 5));
    EXPECT_EQ(MenuShape(*menu), QStringLiteral("B{C},D"));
    const QList<QMenu*> submenus = menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(submenus.size(), 1);
    EXPECT_EQ(submenus[0]->title(), QStringLiteral("B"));
}

TEST_F(MainViewTest, NickAndLinkMenus)
{
    tree.SelectItem(channel);
    users->Fill(channel);
    users->AddUser(channel, QStringLiteral("kaito"));
    view->AddLine(channel, QStringLiteral("\x0Bkaito\x0B > see http://example.org/ now"));
    QApplication::processEvents();

    const std::optional<QPoint> nick = PointWithMark(MarkNickSpan);
    ASSERT_TRUE(nick);
    EXPECT_EQ(view->LogContextMenuAt(*nick), &host.userMenu);
    EXPECT_EQ(host.selectedRows, std::vector<int>{0});
    EXPECT_EQ(view->LogView()->GetSelectedText(), QStringLiteral("kaito"));

    const std::optional<QPoint> link = PointWithMark(MarkLink);
    ASSERT_TRUE(link);
    QMenu* menu = view->LogContextMenuAt(*link);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuCommandIds(*menu), (std::vector<int>{kCommandOpenLink, kCommandOpenLinkNew}));
    EXPECT_EQ(view->LogView()->GetSelectedText(), QStringLiteral("http://example.org/"));

    EXPECT_EQ(view->InputContextMenu(), &host.editMenu);
}

TEST_F(MainViewTest, ANickOutsideTheUserListGetsThePopupMenu)
{
    tree.SelectItem(channel);
    users->Fill(channel);
    CPopupMenuItem item;
    item.caption = QStringLiteral("P");
    settings.popupMenu = {item};
    view->AddLine(channel, QStringLiteral("\x0Bstranger\x0B > hi"));
    QApplication::processEvents();
    const std::optional<QPoint> nick = PointWithMark(MarkNickSpan);
    ASSERT_TRUE(nick);
    QMenu* menu = view->LogContextMenuAt(*nick);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuShape(*menu), QStringLiteral("P"));
    EXPECT_TRUE(host.selectedRows.empty());
}

class MainViewRecentLines : public MainViewTest
{
};

TEST_F(MainViewRecentLines, OnlyChannelsWithTheirNewestLines)
{
    settings.action.maxRestoreLines = 3;
    settings.logView.memorizePosition = 1;
    for (int i = 0; i < 5; ++i)
        view->AddLine(channel, QStringLiteral("c%1").arg(i));
    view->AddLine(talk, QStringLiteral("talk line"));
    view->AddLine(server, QStringLiteral("server line"));
    tree.SelectItem(other);
    for (int i = 0; i < 60; ++i)
        view->AddLine(other, QStringLiteral("o%1").arg(i));
    view->LogView()->ScrollTo(58, 0);
    tree.AddUnread(channel, 0x80000002u);

    CMemoryRecentLines store;
    ASSERT_TRUE(view->SaveLogs(store));
    ASSERT_EQ(store.records.size(), 2u);
    const CRecentLinesRecord& first = store.records[0];
    EXPECT_EQ(first.server, QStringLiteral("Net"));
    EXPECT_EQ(first.channel, QStringLiteral("#chan"));
    EXPECT_EQ(first.lines, (QStringList{"c2", "c3", "c4"}));
    EXPECT_FALSE(first.selected);
    EXPECT_EQ(first.unread, 0x80000002u);
    const CRecentLinesRecord& second = store.records[1];
    EXPECT_TRUE(second.selected);
    EXPECT_EQ(second.lines, (QStringList{"o57", "o58", "o59"}));
    // The position the user sees, less the lines left out.
    const int shownTop = view->LogView()->GetTopPosition().line;
    EXPECT_EQ(int(second.firstVisibleLine), std::max(0, shownTop - 57));
}

TEST_F(MainViewRecentLines, RestoreMatchesNamesWithoutCase)
{
    CMemoryRecentLines store;
    CRecentLinesRecord record;
    record.server = QStringLiteral("NET");
    record.channel = QStringLiteral("#CHAN");
    record.lines = {"a", "", "b"};
    record.unread = 0x80000001u;
    record.selected = true;
    CRecentLinesRecord missing = record;
    missing.channel = QStringLiteral("#gone");
    CRecentLinesRecord talkRecord = record;
    talkRecord.channel = QStringLiteral("kaito");
    talkRecord.selected = false;
    store.records = {missing, record, talkRecord};

    ASSERT_TRUE(view->RestoreLogs(store));
    ASSERT_NE(view->Buffer(channel), nullptr);
    EXPECT_EQ(view->Buffer(channel)->lines, (QStringList{"a", "b"}));
    EXPECT_EQ(view->Buffer(talk), nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), channel);
    EXPECT_EQ(view->ShownItem(), channel);
    EXPECT_EQ(view->LogView()->Lines(), (QStringList{"a", "b"}));
    EXPECT_EQ(tree.GetUnreadState(channel) & kUnreadKeywordFlag, kUnreadKeywordFlag);
}

TEST_F(MainViewRecentLines, NothingHeldRestoresNothing)
{
    CMemoryRecentLines store;
    store.held = false;
    EXPECT_FALSE(view->RestoreLogs(store));
}

TEST_F(MainViewRecentLines, SaveAndRestoreRoundTrip)
{
    view->AddLine(channel, QStringLiteral("\x02"
                                          "bold"));
    view->AddLine(other, QStringLiteral("plain"));
    CMemoryRecentLines store;
    ASSERT_TRUE(view->SaveLogs(store));

    CMainView fresh(CMainView::Services{tree, settings, opener, beeper, &sender, &host, nullptr, nullptr});
    ASSERT_TRUE(fresh.RestoreLogs(store));
    ASSERT_NE(fresh.Buffer(channel), nullptr);
    EXPECT_EQ(fresh.Buffer(channel)->lines, QStringList{QStringLiteral("\x02"
                                                                       "bold")});
    EXPECT_EQ(fresh.Buffer(other)->lines, QStringList{QStringLiteral("plain")});
}

} // namespace
