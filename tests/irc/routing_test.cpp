#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"
#include "irc/routing/output_services.h"
#include "irc/routing/routing.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include <vector>

namespace {

// The parts of a format line that the tests look at, with the control codes spelled out.
QString Readable(QString line)
{
    line.replace(QChar(0x0D), QStringLiteral("\\r"));
    line.replace(QChar(0x0B), QStringLiteral("|"));
    line.replace(QChar(0x12), QStringLiteral("$"));
    line.replace(QChar(0x10), QStringLiteral("^"));
    return line;
}

class RecordingOutput : public IOutputServices
{
public:
    struct EventLine
    {
        ItemId log;
        QString line;
        ItemId source;
    };

    RecordingOutput()
    {
        formats[QStringLiteral("TIME")] = {QStringLiteral("\r00%H:%M "), 3};
        formats[QStringLiteral("PLACE1")] = {QStringLiteral("\r01[%s] "), 3};
        formats[QStringLiteral("PLACE2")] = {QStringLiteral("\r01[%s/%c] "), 3};
        formats[QStringLiteral("PRIVMSG")] = {QStringLiteral("%n > %m"), 3};
        formats[QStringLiteral("NOTICE")] = {QStringLiteral("%n) %m"), 3};
        formats[QStringLiteral("ACTION")] = {QStringLiteral("%n %m"), 3};
        formats[QStringLiteral("JOIN")] = {QStringLiteral("\r18*%n Join (%l@%h)"), 3};
        formats[QStringLiteral("PART")] = {QStringLiteral("\r19*%n Part (%m)"), 3};
        formats[QStringLiteral("NICK")] = {QStringLiteral("\r23*Nick %n -> %t"), 3};
        formats[QStringLiteral("QUIT")] = {QStringLiteral("\r20*%n Quit (%m)"), 3};
        formats[QStringLiteral("ERRORREPLY")] = {QStringLiteral("\r04*Error(%r) : %m"), 3};
        formats[QStringLiteral("SYSTEM_ALL")] = {QStringLiteral("\r02%m"), 3};
        formats[QStringLiteral("JOINED")] = {QStringLiteral("\r02joined"), 3};
        formats[QStringLiteral("PARTED")] = {QStringLiteral("\r02parted"), 3};
    }

    int GetEventFormat(QStringView eventName, QString& line) override
    {
        auto it = formats.constFind(eventName.toString());
        if (it == formats.constEnd()) {
            line = QStringLiteral("\r03%p");
            return 3;
        }
        line = it->first;
        return it->second;
    }
    bool AddLine(ItemId item, const QString& line) override
    {
        lines[item] << Readable(line);
        return shownItems.contains(item);
    }
    void AddEventLine(ItemId log, const QString& line, ItemId source) override
    {
        eventLines.push_back({log, Readable(line), source});
    }
    void CloseLogFile(ItemId item) override { closed.push_back(item); }
    bool CatchKeywords(QString& text) override
    {
        const qsizetype at = text.indexOf(QStringLiteral("vesker"));
        if (at < 0)
            return false;
        text.insert(at + 6, QStringLiteral("\r-1"));
        text.insert(at, QStringLiteral("\r17"));
        return true;
    }
    void PlayEventSound(ItemId item, int sound) override { sounds << QStringLiteral("%1:%2").arg(item).arg(sound); }
    void RefreshTrayIcon() override { ++trayRefreshes; }
    void ShowBalloon(ItemId item, const QString& title, const QString& text) override
    {
        balloons << QStringLiteral("%1 %2 %3").arg(item).arg(Readable(title), Readable(text));
    }
    void FlashMainWindow() override { ++flashes; }
    void RefreshCaption() override { ++captions; }
    bool IsApplicationActive() const override { return active; }
    bool IsMainWindowMinimized() const override { return minimized; }

    std::vector<EventLine> Log(ItemId log) const
    {
        std::vector<EventLine> result;
        for (const EventLine& line : eventLines)
            if (line.log == log)
                result.push_back(line);
        return result;
    }

    QHash<QString, std::pair<QString, int>> formats;
    QHash<ItemId, QStringList> lines;
    QSet<ItemId> shownItems;
    std::vector<EventLine> eventLines;
    std::vector<ItemId> closed;
    QStringList sounds;
    QStringList balloons;
    int trayRefreshes = 0;
    int flashes = 0;
    int captions = 0;
    bool active = true;
    bool minimized = false;
};

class RoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.logView = {};
        settings.logView.channelLogMaxLines = 2000;
        settings.logView.outputActiveLog = 1;
        settings.logView.schemes = QStringList{QStringLiteral("http://"), QStringLiteral("https://")};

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
    CServerTree tree{settings};
    QStringList sent;
    CUserListModel users{tree, settings, [this](ItemId, const QString& line) {
                             sent << line;
                             return true;
                         }};
    RecordingOutput output;
    COutputRouter router{tree, users, settings, output};
    ItemId server = kNoItem;
    ItemId a = kNoItem;
    ItemId b = kNoItem;
};

TEST_F(RoutingTest, ChannelMessageLineAndKeys)
{
    PrintReceived(":bob!bu@bh PRIVMSG #a :hello");
    EXPECT_EQ(output.lines[a], QStringList({"\\r0012:34 \\r06|bob| > ^\\r14hello$"}));
    ASSERT_EQ(output.Log(kEventLogAll).size(), 1u);
    EXPECT_EQ(output.Log(kEventLogAll)[0].line, "\\r0012:34 \\r01[net/#a] \\r06|bob| > ^\\r14hello$");
    EXPECT_EQ(output.Log(kEventLogAll)[0].source, a);

    // A member of a user group gets the group's nick style; a NOTICE its own text style.
    settings.userGroups[2].masks = QStringList{QStringLiteral("carol!*@*")};
    PrintReceived(":carol!cu@ch NOTICE #a :note");
    EXPECT_EQ(output.lines[a].last(), "\\r0012:34 \\r10|carol|) ^\\r15note$");
    // Values from the network are parameters, never patterns.
    PrintReceived(":bob!bu@bh PRIVMSG #a :100%m %s");
    EXPECT_EQ(output.lines[a].last(), "\\r0012:34 \\r06|bob| > ^\\r14100%m %s$");
}

TEST_F(RoutingTest, OwnMessageToTwoChannelsShowsInEach)
{
    CIrcMessage message = Sent("PRIVMSG #a,#b :hi both");
    router.EchoSent(message);
    EXPECT_EQ(output.lines[a], QStringList({"\\r0012:34 \\r07|me| > ^\\r14hi both$"}));
    EXPECT_EQ(output.lines[b], QStringList({"\\r0012:34 \\r07|me| > ^\\r14hi both$"}));
    EXPECT_FALSE(output.lines.contains(server));
    // The traffic log has the raw line once; the fields are given back; own lines stay out of the URL log.
    ASSERT_EQ(output.Log(server).size(), 1u);
    EXPECT_EQ(output.Log(server)[0].line, "\\r0012:34 \\r29PRIVMSG #a,#b :hi both");
    EXPECT_EQ(message.channel, u"#a,#b");

    // A list of a nick and a channel: the nick's talk, else the server item.
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    CIrcMessage mixed = Sent("PRIVMSG bob,#b :http://x");
    router.EchoSent(mixed);
    EXPECT_EQ(output.lines[talk].size(), 1);
    EXPECT_EQ(output.lines[b].size(), 2);
    EXPECT_TRUE(output.Log(kEventLogUrl).empty());
}

TEST_F(RoutingTest, StatusLinesNickAndQuitReachTheMembersChannels)
{
    CIrcMessage status(server, QStringLiteral("SYSTEM_ALL"));
    status.trailing = QStringLiteral("connected");
    router.Print(status, true);
    EXPECT_EQ(output.lines[a], QStringList({"\\r0012:34 \\r02connected$"}));
    EXPECT_EQ(output.lines[b], output.lines[a]);
    EXPECT_EQ(output.lines[server], output.lines[a]);

    // Carol is only in #a; one's own nick change is also shown in the server item.
    output.lines.clear();
    PrintReceived(":carol!cu@ch NICK :caroline");
    EXPECT_EQ(output.lines.keys(), QList<ItemId>({a}));
    EXPECT_EQ(output.lines[a].last(), "\\r0012:34 \\r23*Nick |carol| -> caroline");
    PrintReceived(":me!meuser@mehost NICK :me2");
    EXPECT_EQ(output.lines[a].size(), 2);
    EXPECT_EQ(output.lines[b].size(), 1);
    EXPECT_EQ(output.lines[server].size(), 1);

    // With the event log muted in one channel of the quitter, the QUIT stays out of the event log.
    output.eventLines.clear();
    tree.Records().FindChannelItem(b)->eventNotify = 0;
    PrintReceived(":bob!bu@bh QUIT :bye");
    EXPECT_EQ(output.lines[a].size(), 3);
    EXPECT_EQ(output.lines[b].size(), 2);
    EXPECT_TRUE(output.Log(kEventLogAll).empty());
}

TEST_F(RoutingTest, EventNamesAndPlaces)
{
    PrintReceived(":srv 401 me nobody :No such nick/channel");
    EXPECT_EQ(output.lines[server], QStringList({"\\r0012:34 \\r04*Error(401) : nobody :No such nick/channel"}));
    EXPECT_EQ(output.Log(kEventLogAll).back().line,
              "\\r0012:34 \\r01[net] \\r04*Error(401) : nobody :No such nick/channel");

    // An error about a channel goes to the channel, with the trailing.
    PrintReceived(":srv 482 me #a :You're not channel operator");
    EXPECT_EQ(output.lines[a].last(), "\\r0012:34 \\r04*Error(482) : You're not channel operator$");

    // A reply that names a channel the tree does not have: the server item with PLACE2.
    PrintReceived(":srv 332 me #elsewhere :a topic");
    EXPECT_EQ(output.Log(kEventLogAll).back().line, "\\r0012:34 \\r01[net/#elsewhere] \\r03#elsewhere :a topic");

    PrintReceived(":me!meuser@mehost JOIN :#a");
    PrintReceived(":bob!bu@bh JOIN :#a");
    EXPECT_EQ(output.lines[a].mid(1), QStringList({"\\r0012:34 \\r02joined", "\\r0012:34 \\r18*|bob| Join (bu@bh)"}));
}

TEST_F(RoutingTest, PatternEndingInAPercentTakesTheNextCharacter)
{
    // The lines are expanded whole, so a "%" left at the end of the time stamp pairs with the format's
    // first character; the event log's line puts the place between them.
    output.formats[QStringLiteral("TIME")] = {QStringLiteral("\r00%H:%M %"), 3};
    output.formats[QStringLiteral("JOIN")] = {QStringLiteral("%n joined"), 3};
    PrintReceived(":bob!bu@bh JOIN :#a");
    EXPECT_EQ(output.lines[a].last(), "\\r0012:34 %n joined");
    EXPECT_EQ(output.Log(kEventLogAll).back().line, "\\r0012:34 \\r01[net/#a] |bob| joined");

    // "%%" at the end is a "%" of its own.
    output.formats[QStringLiteral("TIME")] = {QStringLiteral("%H:%M%%"), 3};
    PrintReceived(":carol!cu@ch JOIN :#a");
    EXPECT_EQ(output.lines[a].last(), "12:34%|carol| joined");
}

TEST_F(RoutingTest, PrivateMessagesGoToTheTalkOfTheSender)
{
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    PrintReceived(":bob!bu@bh PRIVMSG me :psst");
    PrintReceived(":bob!bu@bh NOTICE me :\x01VERSION x\x01");
    PrintReceived(":dave!du@dh PRIVMSG me :no talk yet");
    EXPECT_EQ(output.lines[talk].size(), 2);
    EXPECT_EQ(output.lines[server].size(), 1);
}

TEST_F(RoutingTest, SeveralUrlsMakeOneUrlLogLine)
{
    PrintReceived(":bob!bu@bh PRIVMSG #a :see http://a.example and https://b.example/x");
    PrintReceived(":bob!bu@bh PRIVMSG #a :no link here");
    PrintReceived(":srv 372 me :- http://motd.example");
    const auto urls = output.Log(kEventLogUrl);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].source, a);
    EXPECT_TRUE(urls[0].line.contains(u"[net/#a]"));
}

TEST_F(RoutingTest, KeywordTurnsTheEventIntoKeywordButKeepsTheFormat)
{
    settings.keyword.blinkOnKeyword = 1;
    output.active = false;
    CIrcMessage message = Received(":bob!bu@bh PRIVMSG #a :hi vesker");
    router.Print(message, true);
    EXPECT_EQ(message.command, u"KEYWORD");
    EXPECT_EQ(output.lines[a].last(), "\\r0012:34 \\r06|bob| > ^\\r14hi \\r17vesker\\r-1$");
    EXPECT_TRUE(output.sounds.contains(QStringLiteral("%1:%2").arg(a).arg(kSoundKeyword)));
    EXPECT_EQ(UnreadFlags(tree.GetUnreadState(a)), kUnreadKeywordFlag);
    EXPECT_GE(output.flashes, 1);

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
    output.shownItems.insert(a);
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
    EXPECT_EQ(output.trayRefreshes, 2);
    EXPECT_TRUE(output.balloons.isEmpty());

    // Minimised with BalloonOnMinimize: the talk counts, a balloon shows the place and the line.
    settings.unread.balloonOnMinimize = 1;
    settings.unread.blinkOnUnread = 1;
    output.minimized = true;
    tree.SetMainWindowMinimized(true);
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    PrintReceived(":bob!bu@bh PRIVMSG me :are you there");
    EXPECT_EQ(tree.GetUnreadState(talk), 1u);
    EXPECT_EQ(output.balloons,
              QStringList({QStringLiteral("%1 \\r01[net/bob]  \\r06|bob| > ^\\r14are you there$").arg(talk)}));
    EXPECT_EQ(output.flashes, 1);
}

TEST_F(RoutingTest, OwnMessageOnAnotherConnectionCountsNoFurther)
{
    const ItemId other = tree.AddItem(kTreeRoot, QStringLiteral("other"), kKindServerRegistered);
    CServerItem* record = tree.Records().FindServerItem(other);
    record->status.currentNick = QStringLiteral("me2");
    record->status.userName = QStringLiteral("u2");
    record->status.host = QStringLiteral("h2");
    PrintReceived(":me2!u2@h2 PRIVMSG #b :from my other client");
    EXPECT_EQ(output.lines[b].size(), 1);
    EXPECT_EQ(tree.GetUnreadState(b), 0u);
    EXPECT_TRUE(output.Log(kEventLogAll).empty());
}

TEST_F(RoutingTest, EventLogFollowsOutputActiveLogAndEventNotify)
{
    output.shownItems.insert(a);
    settings.logView.outputActiveLog = 0;
    PrintReceived(":bob!bu@bh PRIVMSG #a :shown in the view");
    PrintReceived(":bob!bu@bh PRIVMSG #b :not shown");
    tree.Records().FindChannelItem(b)->eventNotify = 0;
    PrintReceived(":bob!bu@bh PRIVMSG #b :muted");
    const auto events = output.Log(kEventLogAll);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].line.endsWith(u"not shown$"));
    // A format that shows in neither log puts nothing anywhere.
    output.formats[QStringLiteral("TOPIC")] = {QStringLiteral("\r25%m"), 0};
    PrintReceived(":bob!bu@bh TOPIC #a :http://topic.example");
    EXPECT_EQ(output.lines[a].size(), 1);
    EXPECT_TRUE(output.Log(kEventLogUrl).empty());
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
    EXPECT_FALSE(output.lines.contains(left));

    tree.Records().FindChannelItem(a)->status.queryFlags = kQueriedMode | kQueriedWho | kRejoinAfterPart;
    CIrcMessage part = Sent("PART #a,#nowhere :bye");
    router.EchoSent(part);
    EXPECT_EQ(output.lines[a], QStringList({"\\r0012:34 \\r02parted"}));
    EXPECT_EQ(tree.GetItemKind(a), kKindChannelNotJoined);
    EXPECT_FALSE(users.HasUser(a));
    EXPECT_EQ(tree.Records().FindChannelItem(a)->status.queryFlags, int(kRejoinAfterPart));
    EXPECT_EQ(output.closed, std::vector<ItemId>({a}));
    EXPECT_EQ(output.captions, 1);
    EXPECT_EQ(part.channel, u"#a,#nowhere");
    // The server's own PART that follows finds the channel left already.
    CIrcMessage again = Sent("PART #a :bye");
    router.EchoSent(again);
    EXPECT_EQ(output.lines[a].size(), 1);
}

TEST_F(RoutingTest, ConnectionsReachItThroughTheirInterfaces)
{
    IIrcEventOutput& events = router;
    events.AddTrafficLog(server, 2, QStringLiteral("connected %s"));
    EXPECT_EQ(output.Log(server).back().line, "\\r0012:34 \\r02connected %s");
    events.PlayEventSound(server, 1);
    EXPECT_EQ(output.sounds, QStringList({QStringLiteral("%1:1").arg(server)}));

    IIrcSessionView& session = router;
    session.RemoveMember(a, QStringLiteral("bob"));
    EXPECT_FALSE(users.HasUser(a, QStringLiteral("bob")));
    EXPECT_TRUE(users.HasUser(a, QStringLiteral("carol")));
    session.ClearMembers(b);
    EXPECT_FALSE(users.HasUser(b));
    session.CloseLogFile(a);
    session.RefreshCaption();
    EXPECT_EQ(output.closed, std::vector<ItemId>({a}));
    EXPECT_EQ(output.captions, 1);
    tree.SelectItem(a);
    settings.userGroups[3].masks = QStringList{QStringLiteral("carol!*@*")};
    session.RefreshGroupIcons();
    EXPECT_EQ(users.Rows()[0].groupIcon, GroupIcon(3));
}

} // namespace
