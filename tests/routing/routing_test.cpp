#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"
#include "res/string_table.h"
#include "routing/routing.h"
#include "support/recording_output.h"
#include "view/format_theme.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include <vector>

namespace {

// The formats the tests read: a record's text after its style switch, shown in both logs.
void SetFormat(CFormatTheme& formats, int record, const QString& text, int show = kShowMainLog | kShowEventLog)
{
    formats.records[record] = {text, (show & kShowMainLog) ? 1 : 0, (show & kShowEventLog) ? 1 : 0};
}

CFormatTheme TestFormats()
{
    CFormatTheme formats = DefaultFormatTheme();
    for (CEventFormat& record : formats.records)
        record = {QStringLiteral("%p"), 1, 1};
    SetFormat(formats, RecordTime, QStringLiteral("%H:%M "));
    SetFormat(formats, RecordPlace1, QStringLiteral("[%s] "));
    SetFormat(formats, RecordPlace2, QStringLiteral("[%s/%c] "));
    SetFormat(formats, RecordPrivmsg, QStringLiteral("%n > %m"));
    SetFormat(formats, RecordNotice, QStringLiteral("%n) %m"));
    SetFormat(formats, RecordAction, QStringLiteral("%n %m"));
    SetFormat(formats, RecordJoin, QStringLiteral("*%n Join (%l@%h)"));
    SetFormat(formats, RecordPart, QStringLiteral("*%n Part (%m)"));
    SetFormat(formats, RecordNick, QStringLiteral("*Nick %n -> %t"));
    SetFormat(formats, RecordQuit, QStringLiteral("*%n Quit (%m)"));
    SetFormat(formats, RecordErrorReply, QStringLiteral("*Error(%r) : %m"));
    return formats;
}

// The built-in lines of the own JOIN and PART.
QString Joined()
{
    return LoadResourceString(61666);
}
QString Parted()
{
    return LoadResourceString(61667);
}

class RoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.logView = {};
        settings.logView.channelLogMaxLines = 2000;
        settings.logView.outputActiveLog = 1;
        settings.logView.schemes = QStringList{QStringLiteral("http://"), QStringLiteral("https://")};
        settings.keyword.validKeys = QStringList{QStringLiteral("vesker")};

        router.SetClock([] {
            std::tm t{};
            t.tm_hour = 12;
            t.tm_min = 34;
            return t;
        });
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        a = Channel(QStringLiteral("#a"));
        b = Channel(QStringLiteral("#b"));
        CServerItem* record = tree.Records().FindServerItem(server);
        record->status.currentNick = QStringLiteral("me");
        record->status.userName = QStringLiteral("meuser");
        record->status.host = QStringLiteral("mehost");
        users.AddNames(a, u"me bob carol");
        users.AddNames(b, u"me bob");
    }
    ItemId Channel(const QString& name)
    {
        const ItemId item = tree.AddItem(server, name, kKindChannelJoined);
        tree.Records().FindChannelItem(item)->status.joinedName = name;
        return item;
    }

    CIrcMessage Received(const char* line) { return CIrcMessage(server, QString::fromUtf8(line)); }

    // A line as the connection echoes it: the own prefix filled in.
    CIrcMessage Sent(const char* line)
    {
        CIrcMessage message(server, QString::fromUtf8(line));
        message.nick = QStringLiteral("me");
        message.user = QStringLiteral("meuser");
        message.host = QStringLiteral("mehost");
        message.prefix = QStringLiteral("me!meuser@mehost");
        return message;
    }

    void PrintReceived(const char* line)
    {
        CIrcMessage message = Received(line);
        router.Print(message, true);
    }

    CSettings settings;
    CFormatTheme formats = TestFormats();
    CServerTree tree{settings};
    QStringList sent;
    CUserListModel users{tree, settings, [this](ItemId, const QString& line) {
                             sent << line;
                             return true;
                         }};
    RecordingViews views;
    RecordingNotifications notifications;
    COutputRouter router{tree, users, settings, formats, views, notifications};
    ItemId server = kNoItem;
    ItemId a = kNoItem;
    ItemId b = kNoItem;
};

TEST_F(RoutingTest, ChannelMessageLineAndKeys)
{
    PrintReceived(":bob!bu@bh PRIVMSG #a :hello");
    EXPECT_EQ(views.lines[a], QStringList({"\\r0012:34 \\r06|bob| > ^\\r14hello$"}));
    ASSERT_EQ(views.Log(kEventLogAll).size(), 1u);
    EXPECT_EQ(views.Log(kEventLogAll)[0].line, "\\r0012:34 \\r01[net/#a] \\r06|bob| > ^\\r14hello$");
    EXPECT_EQ(views.Log(kEventLogAll)[0].source, a);

    // A member of a user group gets the group's nick style; a NOTICE its own text style.
    settings.userGroups[2].masks = QStringList{QStringLiteral("carol!*@*")};
    PrintReceived(":carol!cu@ch NOTICE #a :note");
    EXPECT_EQ(views.lines[a].last(), "\\r0012:34 \\r10|carol|) ^\\r15note$");
    // Values from the network are parameters, never patterns.
    PrintReceived(":bob!bu@bh PRIVMSG #a :100%m %s");
    EXPECT_EQ(views.lines[a].last(), "\\r0012:34 \\r06|bob| > ^\\r14100%m %s$");
}

TEST_F(RoutingTest, OwnMessageToTwoChannelsShowsInEach)
{
    CIrcMessage message = Sent("PRIVMSG #a,#b :hi both");
    router.EchoSent(message);
    EXPECT_EQ(views.lines[a], QStringList({"\\r0012:34 \\r07|me| > ^\\r14hi both$"}));
    EXPECT_EQ(views.lines[b], QStringList({"\\r0012:34 \\r07|me| > ^\\r14hi both$"}));
    EXPECT_FALSE(views.lines.contains(server));
    // The traffic log has the raw line once; the fields are given back; own lines stay out of the URL log.
    ASSERT_EQ(views.Log(server).size(), 1u);
    EXPECT_EQ(views.Log(server)[0].line, "\\r0012:34 \\r29PRIVMSG #a,#b :hi both");
    EXPECT_EQ(message.channel, u"#a,#b");

    // A list of a nick and a channel: the nick's talk, else the server item.
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    CIrcMessage mixed = Sent("PRIVMSG bob,#b :http://x");
    router.EchoSent(mixed);
    EXPECT_EQ(views.lines[talk].size(), 1);
    EXPECT_EQ(views.lines[b].size(), 2);
    EXPECT_TRUE(views.Log(kEventLogUrl).empty());
}

TEST_F(RoutingTest, StatusLinesNickAndQuitReachTheMembersChannels)
{
    CIrcMessage status(server, QStringLiteral("SYSTEM_ALL"));
    status.trailing = QStringLiteral("connected");
    router.Print(status, true);
    EXPECT_EQ(views.lines[a], QStringList({"\\r0012:34 \\r02connected$"}));
    EXPECT_EQ(views.lines[b], views.lines[a]);
    EXPECT_EQ(views.lines[server], views.lines[a]);

    // Carol is only in #a; one's own nick change is also shown in the server item.
    views.lines.clear();
    PrintReceived(":carol!cu@ch NICK :caroline");
    EXPECT_EQ(views.lines.keys(), QList<ItemId>({a}));
    EXPECT_EQ(views.lines[a].last(), "\\r0012:34 \\r23*Nick |carol| -> caroline");
    PrintReceived(":me!meuser@mehost NICK :me2");
    EXPECT_EQ(views.lines[a].size(), 2);
    EXPECT_EQ(views.lines[b].size(), 1);
    EXPECT_EQ(views.lines[server].size(), 1);

    // With the event log muted in one channel of the quitter, the QUIT stays out of the event log.
    views.eventLines.clear();
    tree.Records().FindChannelItem(b)->eventNotify = 0;
    PrintReceived(":bob!bu@bh QUIT :bye");
    EXPECT_EQ(views.lines[a].size(), 3);
    EXPECT_EQ(views.lines[b].size(), 2);
    EXPECT_TRUE(views.Log(kEventLogAll).empty());
}

TEST_F(RoutingTest, EventNamesAndPlaces)
{
    PrintReceived(":srv 401 me nobody :No such nick/channel");
    EXPECT_EQ(views.lines[server], QStringList({"\\r0012:34 \\r04*Error(401) : nobody :No such nick/channel"}));
    EXPECT_EQ(views.Log(kEventLogAll).back().line,
              "\\r0012:34 \\r01[net] \\r04*Error(401) : nobody :No such nick/channel");

    // An error about a channel goes to the channel, with the trailing.
    PrintReceived(":srv 482 me #a :You're not channel operator");
    EXPECT_EQ(views.lines[a].last(), "\\r0012:34 \\r04*Error(482) : You're not channel operator$");

    // A reply that names a channel the tree does not have: the server item with PLACE2.
    PrintReceived(":srv 332 me #elsewhere :a topic");
    EXPECT_EQ(views.Log(kEventLogAll).back().line, "\\r0012:34 \\r01[net/#elsewhere] \\r25#elsewhere :a topic");

    PrintReceived(":me!meuser@mehost JOIN :#a");
    PrintReceived(":bob!bu@bh JOIN :#a");
    EXPECT_EQ(views.lines[a].mid(1), QStringList({"\\r0012:34 \\r02" + Joined(), "\\r0012:34 \\r18*|bob| Join (bu@bh)"}));
}

TEST_F(RoutingTest, PatternEndingInAPercentTakesTheNextCharacter)
{
    // The lines are expanded whole, so a "%" left at the end of the time stamp pairs with what follows
    // it: the style switch of the place or of the event, which stands as it is.
    SetFormat(formats, RecordTime, QStringLiteral("%H:%M %"));
    SetFormat(formats, RecordJoin, QStringLiteral("%n joined"));
    PrintReceived(":bob!bu@bh JOIN :#a");
    EXPECT_EQ(views.lines[a].last(), "\\r0012:34 \\r18|bob| joined");
    EXPECT_EQ(views.Log(kEventLogAll).back().line, "\\r0012:34 \\r01[net/#a] \\r18|bob| joined");

    // "%%" at the end is a "%" of its own.
    SetFormat(formats, RecordTime, QStringLiteral("%H:%M%%"));
    PrintReceived(":carol!cu@ch JOIN :#a");
    EXPECT_EQ(views.lines[a].last(), "\\r0012:34%\\r18|carol| joined");
}

TEST_F(RoutingTest, PrivateMessagesGoToTheTalkOfTheSender)
{
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    PrintReceived(":bob!bu@bh PRIVMSG me :psst");
    PrintReceived(":bob!bu@bh NOTICE me :\x01VERSION x\x01");
    PrintReceived(":dave!du@dh PRIVMSG me :no talk yet");
    EXPECT_EQ(views.lines[talk].size(), 2);
    EXPECT_EQ(views.lines[server].size(), 1);
}

TEST_F(RoutingTest, SeveralUrlsMakeOneUrlLogLine)
{
    PrintReceived(":bob!bu@bh PRIVMSG #a :see http://a.example and https://b.example/x");
    PrintReceived(":bob!bu@bh PRIVMSG #a :no link here");
    PrintReceived(":srv 372 me :- http://motd.example");
    const auto urls = views.Log(kEventLogUrl);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].source, a);
    EXPECT_TRUE(urls[0].line.contains(u"[net/#a]"));
}

TEST_F(RoutingTest, KeywordTurnsTheEventIntoKeywordButKeepsTheFormat)
{
    settings.keyword.blinkOnKeyword = 1;
    notifications.active = false;
    CIrcMessage message = Received(":bob!bu@bh PRIVMSG #a :hi vesker");
    router.Print(message, true);
    EXPECT_EQ(message.command, u"KEYWORD");
    EXPECT_EQ(views.lines[a].last(), "\\r0012:34 \\r06|bob| > ^\\r14hi \\r17vesker\\r-1$");
    EXPECT_EQ(notifications.SoundsOf(a), std::vector<int>{kSoundKeyword});
    EXPECT_EQ(UnreadFlags(tree.GetUnreadState(a)), kUnreadKeywordFlag);
    EXPECT_GE(notifications.flashes, 1);

    // Not for own lines, not with CatchKeyword off, and not for NOTICE with ExcludeNotice.
    settings.keyword.excludeNotice = 1;
    CIrcMessage notice = Received(":bob!bu@bh NOTICE #b :vesker");
    router.Print(notice, true);
    EXPECT_EQ(notice.command, u"NOTICE");
    tree.Records().FindChannelItem(b)->catchKeyword = 0;
    CIrcMessage plain = Received(":bob!bu@bh PRIVMSG #b :vesker");
    router.Print(plain, true);
    EXPECT_EQ(plain.command, u"PRIVMSG");
    CIrcMessage own = Sent("PRIVMSG #a :vesker");
    router.EchoSent(own);
    EXPECT_EQ(own.command, u"PRIVMSG");
    EXPECT_EQ(UnreadFlags(tree.GetUnreadState(b)), 0u);
}

TEST_F(RoutingTest, UnreadCountsBalloonAndBlink)
{
    // Shown in the active window: nothing counts.
    views.shownItems.insert(a);
    tree.SelectItem(a);
    PrintReceived(":bob!bu@bh PRIVMSG #a :seen");
    EXPECT_EQ(tree.GetUnreadState(a), 0u);

    // Another channel counts; a NOTICE only with CountUnreadNotice; UnreadNotify off counts nothing.
    PrintReceived(":bob!bu@bh PRIVMSG #b :one");
    PrintReceived(":bob!bu@bh NOTICE #b :two");
    EXPECT_EQ(tree.GetUnreadState(b), 1u);
    settings.unread.countUnreadNotice = 1;
    PrintReceived(":bob!bu@bh NOTICE #b :three");
    EXPECT_EQ(tree.GetUnreadState(b), 2u);
    tree.Records().FindChannelItem(b)->unreadNotify = 0;
    PrintReceived(":bob!bu@bh PRIVMSG #b :four");
    EXPECT_EQ(tree.GetUnreadState(b), 2u);
    EXPECT_EQ(notifications.trayRefreshes, 2);
    EXPECT_TRUE(notifications.balloons.isEmpty());

    // Minimised with BalloonOnMinimize: the talk counts, a balloon shows the place and the line.
    settings.unread.balloonOnMinimize = 1;
    settings.unread.blinkOnUnread = 1;
    notifications.minimized = true;
    tree.SetMainWindowMinimized(true);
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    PrintReceived(":bob!bu@bh PRIVMSG me :are you there");
    EXPECT_EQ(tree.GetUnreadState(talk), 1u);
    EXPECT_EQ(notifications.balloons,
              QStringList({QStringLiteral("%1 \\r01[net/bob]  \\r06|bob| > ^\\r14are you there$").arg(talk)}));
    EXPECT_EQ(notifications.flashes, 1);
}

TEST_F(RoutingTest, OwnMessageOnAnotherConnectionCountsNoFurther)
{
    const ItemId other = tree.AddItem(kTreeRoot, QStringLiteral("other"), kKindServerRegistered);
    CServerItem* record = tree.Records().FindServerItem(other);
    record->status.currentNick = QStringLiteral("me2");
    record->status.userName = QStringLiteral("u2");
    record->status.host = QStringLiteral("h2");
    PrintReceived(":me2!u2@h2 PRIVMSG #b :from my other client");
    EXPECT_EQ(views.lines[b].size(), 1);
    EXPECT_EQ(tree.GetUnreadState(b), 0u);
    EXPECT_TRUE(views.Log(kEventLogAll).empty());
}

TEST_F(RoutingTest, EventLogFollowsOutputActiveLogAndEventNotify)
{
    views.shownItems.insert(a);
    settings.logView.outputActiveLog = 0;
    PrintReceived(":bob!bu@bh PRIVMSG #a :shown in the view");
    PrintReceived(":bob!bu@bh PRIVMSG #b :not shown");
    tree.Records().FindChannelItem(b)->eventNotify = 0;
    PrintReceived(":bob!bu@bh PRIVMSG #b :muted");
    const auto events = views.Log(kEventLogAll);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].line.endsWith(u"not shown$"));
    // A format that shows in neither log puts nothing anywhere.
    SetFormat(formats, RecordTopic, QStringLiteral("%m"), 0);
    PrintReceived(":bob!bu@bh TOPIC #a :http://topic.example");
    EXPECT_EQ(views.lines[a].size(), 1);
    EXPECT_TRUE(views.Log(kEventLogUrl).empty());
}

TEST_F(RoutingTest, EchoedJoinAndPartChangeTheChannels)
{
    const ItemId left = Channel(QStringLiteral("#left"));
    const ItemId off = Channel(QStringLiteral("!safe"));
    tree.SetItemKind(left, kKindChannelLeft);
    tree.SetItemKind(off, kKindChannelNotJoined);
    CIrcMessage join = Sent("JOIN #left,!!safe,#a");
    router.EchoSent(join);
    EXPECT_EQ(tree.GetItemKind(left), kKindChannelJoinPending);
    EXPECT_EQ(tree.GetItemKind(off), kKindChannelJoinPending);
    EXPECT_EQ(tree.GetItemKind(a), kKindChannelJoined);
    EXPECT_FALSE(views.lines.contains(left));

    tree.Records().FindChannelItem(a)->status.queryFlags = kQueriedMode | kQueriedWho | kRejoinAfterPart;
    CIrcMessage part = Sent("PART #a,#nowhere :bye");
    router.EchoSent(part);
    EXPECT_EQ(views.lines[a], QStringList({"\\r0012:34 \\r02" + Parted()}));
    EXPECT_EQ(tree.GetItemKind(a), kKindChannelNotJoined);
    EXPECT_FALSE(users.HasUser(a));
    EXPECT_EQ(tree.Records().FindChannelItem(a)->status.queryFlags, int(kRejoinAfterPart));
    EXPECT_EQ(views.closed, std::vector<ItemId>({a}));
    EXPECT_EQ(notifications.captions, 1);
    EXPECT_EQ(part.channel, u"#a,#nowhere");
    // The server's own PART that follows finds the channel left already.
    CIrcMessage again = Sent("PART #a :bye");
    router.EchoSent(again);
    EXPECT_EQ(views.lines[a].size(), 1);
}

TEST_F(RoutingTest, ConnectionsReachItThroughTheirInterface)
{
    IIrcEventOutput& events = router;
    events.AddTrafficLog(server, 2, QStringLiteral("connected %s"));
    EXPECT_EQ(views.Log(server).back().line, "\\r0012:34 \\r02connected %s");
    CIrcMessage message = Received(":bob!bu@bh PRIVMSG #a :through the interface");
    events.Print(message, true);
    EXPECT_EQ(views.lines[a].size(), 1);
}

TEST_F(RoutingTest, TheKeywordCatcherFollowsTheSettings)
{
    settings.keyword.excludeUrl = 1;
    settings.keyword.validKeys = {QStringLiteral("hello")};
    auto caught = [&](const char* line) {
        CIrcMessage message = Received(line);
        router.Print(message, true);
        return message.command == u"KEYWORD" ? views.lines[a].last() : QString();
    };
    EXPECT_TRUE(caught(":bob!bu@bh PRIVMSG #a :hello http://hello").endsWith("\\r17hello\\r-1 http://hello$"));

    settings.keyword.validKeys = {QStringLiteral("bye")};
    EXPECT_TRUE(caught(":bob!bu@bh PRIVMSG #a :hello bye").endsWith("hello \\r17bye\\r-1$"));

    settings.logView.schemes = {QStringLiteral("bye")};
    EXPECT_TRUE(caught(":bob!bu@bh PRIVMSG #a :bye-bye").isEmpty());

    settings.keyword.checkCase = 1;
    settings.logView.schemes = {QStringLiteral("http://")};
    EXPECT_TRUE(caught(":bob!bu@bh PRIVMSG #a :BYE").isEmpty());
}

} // namespace
