#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/members_query.h"
#include "irc/members/user_list.h"
#include "support/event_wait.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

namespace {

// Timers that only remember what runs; the test ends them.
class FakeTimers : public IUserListTimers
{
public:
    void Start(ItemId item, int milliseconds, Callback callback) override
    {
        running[item] = milliseconds;
        callbacks[item] = std::move(callback);
        ++starts;
    }
    void Stop(ItemId item) override { running.erase(item); }
    bool IsRunning(ItemId item) const override { return running.contains(item); }

    void Fire(ItemId item)
    {
        if (running.contains(item))
            callbacks[item](item);
    }

    std::map<ItemId, int> running;
    std::map<ItemId, Callback> callbacks;
    int starts = 0;
};

class RowListener : public IUserListListener
{
public:
    void OnRowsReset() override { events << "reset"; }
    void OnRowInserted(int row) override { events << QStringLiteral("insert %1").arg(row); }
    void OnRowRemoving(int row) override { events << QStringLiteral("remove %1").arg(row); }
    void OnRedrawEnabled(bool enabled) override { events << (enabled ? "redraw on" : "redraw off"); }
    QStringList events;
};

class UserListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.authority.autoOpDelay = 5;
        settings.channelList.sortType = 3;

        auto timerSet = std::make_unique<FakeTimers>();
        timers = timerSet.get();
        users = std::make_unique<CUserListModel>(
            tree, settings,
            [this](ItemId server, const QString& line) {
                sent << QStringLiteral("%1 %2").arg(server).arg(line);
                return true;
            },
            std::move(timerSet));
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        channel = tree.AddItem(server, QStringLiteral("#c"), kKindChannelJoined);
        tree.Records().FindServerItem(server)->status.currentNick = QStringLiteral("me");
        tree.Records().FindChannelItem(channel)->status.joinedName = QStringLiteral("#c");
    }
    void TearDown() override { users.reset(); }

    QStringList RowNicks() const
    {
        QStringList nicks;
        for (const CUserListRow& row : users->Rows())
            nicks << row.nick;
        return nicks;
    }

    QStringList Pending(ItemId item) const
    {
        QStringList nicks;
        if (const std::set<QString>* pending = users->PendingAutoOps(item))
            for (const QString& nick : *pending)
                nicks << nick;
        return nicks;
    }

    void AutoOpEveryone() { settings.userGroups[0].masks = QStringList{QStringLiteral("*!*@*")}; }

    CSettings settings;
    CServerTree tree{settings};
    FakeTimers* timers = nullptr;
    std::unique_ptr<CUserListModel> users;
    QStringList sent;
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
};

TEST_F(UserListTest, EntriesGiveLevelNickAndAddress)
{
    struct Case
    {
        const char16_t* entry;
        const char16_t* nick;
        const char16_t* address;
        int level;
    } cases[] = {{u"@op", u"op", u"", 3},       {u"+voice", u"voice", u"", 1},
                 {u"%half", u"half", u"", 2},   {u"&admin", u"admin", u"", 4},
                 {u"~owner", u"owner", u"", 5}, {u"joiner!user@host", u"joiner", u"user@host", 0},
                 {u"@a!b@c", u"a", u"b@c", 3},  {u"at@host", u"at", u"@host", 0},
                 {u"=eq", u"=eq", u"", 0}};
    for (const Case& c : cases) {
        const QString nick = QString::fromUtf16(c.nick);
        EXPECT_TRUE(users->AddUser(channel, QStringView(c.entry)));
        EXPECT_EQ(users->GetUserLevel(channel, nick), c.level) << nick.toStdString();
        EXPECT_EQ(users->GetUserAddress(channel, nick), QString::fromUtf16(c.address)) << nick.toStdString();
    }
    EXPECT_EQ(users->CountUsers(channel), 9);
    EXPECT_EQ(users->CountUsers(channel, kLevelOp), 4);
    // A member already there only takes the level; its address stays.
    EXPECT_FALSE(users->AddUser(channel, u"+joiner!other@else"));
    EXPECT_EQ(users->GetUserLevel(channel, QStringLiteral("joiner")), 1);
    EXPECT_EQ(users->GetUserAddress(channel, QStringLiteral("joiner")), u"user@host");
    EXPECT_FALSE(users->AddUser(channel, u"@"));
    // The tree counts the members for its labels.
    tree.SetLabelFormats(QStringLiteral("%c/%p"), QStringLiteral("%c"));
    tree.UpdateItemText(channel);
    EXPECT_EQ(tree.GetItemText(channel), u"#c/9");
}

TEST_F(UserListTest, RowsFollowTheSelectedItem)
{
    users->AddNames(channel, u"@me bob carol");
    EXPECT_TRUE(users->Rows().empty());
    tree.SelectItem(channel);
    EXPECT_EQ(users->ShownItem(), channel);
    EXPECT_EQ(RowNicks(), QStringList({"bob", "carol", "me"}));
    EXPECT_EQ(users->Rows()[2].groupIcon, kIconMyself);

    RowListener listener;
    users->AddListener(&listener);
    users->AddUser(channel, u"dave!d@h", false);
    users->RemoveUser(channel, QStringLiteral("bob"));
    users->RemoveUser(channel, QStringLiteral("nobody"));
    EXPECT_EQ(RowNicks(), QStringList({"carol", "me", "dave"}));
    EXPECT_EQ(listener.events, QStringList({"insert 3", "remove 0"}));
    users->RemoveListener(&listener);

    const ItemId other = tree.AddItem(server, QStringLiteral("#other"), kKindChannelJoined);
    tree.SelectItem(other);
    EXPECT_TRUE(users->Rows().empty());
    tree.DeleteItem(channel);
    EXPECT_EQ(users->Members(channel), nullptr);
}

TEST_F(UserListTest, SortOrders)
{
    // Group 1 auto-ops, group 2 is ignored.
    settings.userGroups[0].masks = QStringList{QStringLiteral("g1*!*@*")};
    settings.userGroups[1].masks = QStringList{QStringLiteral("ig*!*@*")};
    users->AddNames(channel, u"+zed @me ig1 +g1voice @g1op @plainop alpha");
    struct Case
    {
        int sortType;
        QStringList order;
    } cases[] = {
        {0, {"alpha", "g1op", "g1voice", "ig1", "me", "plainop", "zed"}},
        {1, {"g1op", "me", "plainop", "g1voice", "zed", "alpha", "ig1"}},
        {2, {"me", "g1op", "g1voice", "alpha", "plainop", "zed", "ig1"}},
        {3, {"me", "g1op", "g1voice", "plainop", "zed", "alpha", "ig1"}},
    };
    for (const Case& c : cases) {
        settings.userList.sortType = c.sortType;
        users->Fill(channel);
        EXPECT_EQ(RowNicks(), c.order) << "SortType " << c.sortType;
    }
}

TEST_F(UserListTest, FirstMatchingGroupGivesTheIcon)
{
    settings.userGroups[2].masks = QStringList{QStringLiteral("*!*@host")};
    settings.userGroups[3].masks = QStringList{QStringLiteral("bob!*@*")};
    // The channel's own list counts too.
    tree.Records().FindChannelItem(channel)->groupMasks[4] = QStringList{QStringLiteral("carol!*@*")};
    users->AddNames(channel, u"bob!u@host carol dave");
    tree.SelectItem(channel);
    std::map<QString, int> icons;
    for (const CUserListRow& row : users->Rows())
        icons[row.nick] = row.groupIcon;
    EXPECT_EQ(icons[QStringLiteral("bob")], GroupIcon(2));
    EXPECT_EQ(icons[QStringLiteral("carol")], GroupIcon(4));
    EXPECT_EQ(icons[QStringLiteral("dave")], kIconNone);
    // An address that arrives later changes the icon, and SortType 2 re-sorts.
    settings.userList.sortType = 2;
    EXPECT_TRUE(users->SetUserAddress(server, QStringLiteral("dave"), QStringLiteral("d@host"), true));
    EXPECT_EQ(RowNicks(), QStringList({"bob", "dave", "carol"}));
    EXPECT_FALSE(users->SetUserAddress(server, QStringLiteral("nobody"), QStringLiteral("x@y"), true));
}

// The address given as user and host is stored as "user@host" where it differs from the stored one.
TEST_F(UserListTest, AddressFromUserAndHost)
{
    struct Case
    {
        const char* stored;
        const char16_t* user;
        const char16_t* host;
        const char* expected;
    };
    const Case cases[] = {
        {"d@host", u"d", u"host", "d@host"}, {"d@host", u"e", u"host", "e@host"}, {"d@host", u"d", u"hosts", "d@hosts"},
        {"d@host", u"d", u"hos", "d@hos"},   {"a@b@c", u"a@b", u"c", "a@b@c"},    {"", u"u", u"h", "u@h"},
        {"dhost", u"d", u"ost", "d@ost"},
    };
    users->AddNames(channel, u"dave");
    for (const Case& c : cases) {
        users->SetUserAddress(server, QStringLiteral("dave"), QString::fromLatin1(c.stored), false);
        EXPECT_TRUE(
            users->SetUserAddress(server, QStringLiteral("dave"), QStringView(c.user), QStringView(c.host), false));
        EXPECT_EQ(users->GetUserAddress(channel, QStringLiteral("dave")), QString::fromLatin1(c.expected)) << c.stored;
    }
    EXPECT_FALSE(users->SetUserAddress(server, QStringLiteral("nobody"), u"x", u"y", false));
}

TEST_F(UserListTest, SevenPendingAutoOpsGoOutThreeALine)
{
    AutoOpEveryone();
    users->AddUser(channel, u"@me");
    for (const char16_t* joiner : {u"g!u@h", u"a!u@h", u"f!u@h", u"b!u@h", u"e!u@h", u"c!u@h", u"d!u@h"})
        users->AddUser(channel, QStringView(joiner));
    EXPECT_EQ(Pending(channel), QStringList({"a", "b", "c", "d", "e", "f", "g"}));
    // The delay starts for the first and second nick; later ones join it.
    EXPECT_EQ(timers->starts, 2);
    EXPECT_EQ(timers->running[channel], 5000);
    timers->Fire(channel);
    const QString s = QString::number(server);
    EXPECT_EQ(sent, QStringList({s + " MODE #c +ooo a b c", s + " MODE #c +ooo d e f", s + " MODE #c +o g"}));
    EXPECT_EQ(users->PendingAutoOps(channel), nullptr);
    EXPECT_FALSE(timers->IsRunning(channel));
}

TEST_F(UserListTest, AutoOpNeedsOpMatchAndJoinedChannel)
{
    settings.userGroups[0].masks = QStringList{QStringLiteral("friend*!*@*")};
    users->AddUser(channel, u"me");
    users->AddUser(channel, u"friend!u@h");
    EXPECT_EQ(users->PendingAutoOps(channel), nullptr); // not op myself

    users->SetUserLevel(channel, QStringLiteral("me"), kLevelOp, true);
    users->AddUser(channel, u"friend2!u@h");
    users->AddUser(channel, u"stranger!u@h");
    users->AddUser(channel, u"friend3");      // no address yet
    users->AddUser(channel, u"@friend4!u@h"); // op already
    EXPECT_EQ(Pending(channel), QStringList({"friend2"}));

    // Losing op cancels everything pending; DistributeOp queues every matching member on regaining it.
    users->SetUserLevel(channel, QStringLiteral("me"), kLevelVoice, true);
    EXPECT_EQ(users->PendingAutoOps(channel), nullptr);
    EXPECT_FALSE(timers->IsRunning(channel));
    settings.authority.distributeOp = 1;
    users->SetUserLevel(channel, QStringLiteral("me"), kLevelOp, true);
    EXPECT_EQ(Pending(channel), QStringList({"friend", "friend2", "friend3"}));

    // A member that becomes op, leaves or changes nick moves out of (or with) the queue.
    users->SetUserLevel(channel, QStringLiteral("friend3"), kLevelOp, true);
    users->RemoveUser(channel, QStringLiteral("friend2"));
    EXPECT_TRUE(users->RenameUser(server, QStringLiteral("friend"), QStringLiteral("friendly")));
    EXPECT_EQ(Pending(channel), QStringList({"friendly"}));

    // With "r" in the own modes nothing is queued; a channel no longer joined drops the queue.
    tree.SetItemKind(channel, kKindChannelLeft);
    timers->Fire(channel);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(users->PendingAutoOps(channel), nullptr);
    tree.SetItemKind(channel, kKindChannelJoined);
    tree.Records().FindServerItem(server)->status.userModes = QStringLiteral("+r");
    users->ScheduleAutoOp(channel, true);
    EXPECT_EQ(users->PendingAutoOps(channel), nullptr);
}

TEST_F(UserListTest, ServerWideOperations)
{
    const ItemId second = tree.AddItem(server, QStringLiteral("#d"), kKindChannelJoined);
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    users->AddNames(channel, u"me +bob carol");
    users->AddNames(second, u"me @bob");
    users->AddNames(talk, u"me bob");

    EXPECT_TRUE(users->RenameUser(server, QStringLiteral("bob"), QStringLiteral("robert")));
    EXPECT_EQ(users->GetUserLevel(channel, QStringLiteral("robert")), 1);
    EXPECT_EQ(users->GetUserLevel(second, QStringLiteral("robert")), 3);
    EXPECT_TRUE(users->HasUser(talk, QStringLiteral("robert")));
    EXPECT_FALSE(users->HasUser(channel, QStringLiteral("bob")));
    EXPECT_FALSE(users->RenameUser(server, QStringLiteral("bob"), QStringLiteral("x")));

    EXPECT_TRUE(users->SetUserAddress(server, QStringLiteral("robert"), QStringLiteral("r@h"), false));
    EXPECT_EQ(users->GetUserAddress(second, QStringLiteral("robert")), u"r@h");

    // QUIT leaves the talks alone.
    EXPECT_TRUE(users->RemoveUserFromServer(server, QStringLiteral("robert")));
    EXPECT_FALSE(users->HasUser(channel, QStringLiteral("robert")));
    EXPECT_FALSE(users->HasUser(second, QStringLiteral("robert")));
    EXPECT_TRUE(users->HasUser(talk, QStringLiteral("robert")));
    EXPECT_FALSE(users->RemoveUserFromServer(server, QStringLiteral("robert")));

    EXPECT_TRUE(users->HasUser(channel));
    users->RemoveUser(channel);
    EXPECT_FALSE(users->HasUser(channel));
    EXPECT_EQ(users->CountUsers(channel), 0);
}

TEST_F(UserListTest, NamesBatchSortsOnceAtTheEnd)
{
    tree.SelectItem(channel);
    RowListener listener;
    users->AddListener(&listener);
    EXPECT_EQ(users->AddNames(channel, u"  zed @me  alpha "), 3);
    EXPECT_EQ(users->AddNames(channel, u"alpha +beta"), 1);
    EXPECT_EQ(RowNicks(), QStringList({"zed", "me", "alpha", "beta"}));
    users->AddNames(channel);
    EXPECT_EQ(RowNicks(), QStringList({"alpha", "beta", "me", "zed"}));
    EXPECT_EQ(listener.events.first(), "redraw off");
    EXPECT_EQ(listener.events.last(), "redraw on");
    users->RemoveListener(&listener);
}

TEST_F(UserListTest, LosingTheLastOtherUserRejoinsForOp)
{
    settings.authority.rejoinForRestoreOp = 1;
    tree.Records().FindChannelItem(channel)->status.topic = QStringLiteral("the topic");
    users->AddNames(channel, u"me bob");
    users->RemoveUser(channel, QStringLiteral("bob"));
    EXPECT_EQ(sent, QStringList({QStringLiteral("%1 PART #c").arg(server)}));
    EXPECT_EQ(tree.Records().FindChannelItem(channel)->status.restoreTopic, u"the topic");
    EXPECT_TRUE(tree.Records().FindChannelItem(channel)->status.queryFlags & kRejoinAfterPart);

    // Not in channels without modes or safe channels, nor when op already.
    sent.clear();
    for (const char* name : {"+plus", "!safe", "#opped"}) {
        const ItemId item = tree.AddItem(server, QString::fromLatin1(name), kKindChannelJoined);
        users->AddNames(item, QString::fromLatin1(name) == u"#opped" ? u"@me bob" : u"me bob");
        users->RemoveUser(item, QStringLiteral("bob"));
    }
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(UserListTest, QueryNewChannelsBatchesAndWaitsForPendingJoins)
{
    tree.Records().FindChannelItem(channel)->status.queryFlags = kQueriedMode | kQueriedWho;
    const ItemId pending = tree.AddItem(server, QStringLiteral("#later"), kKindChannelJoinPending);
    std::vector<ItemId> joined;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("#channel-with-a-long-name-%1").arg(i, 2, 10, QChar(u'0'));
        joined.push_back(tree.AddItem(server, name, kKindChannelJoined));
        tree.Records().FindChannelItem(joined.back())->status.joinedName = name;
    }
    const ItemId plus = tree.AddItem(server, QStringLiteral("+nomodes"), kKindChannelJoined);
    tree.Records().FindChannelItem(plus)->status.joinedName = QStringLiteral("+nomodes");

    auto send = [this](ItemId, const QString& line) {
        sent << line;
        return true;
    };
    EXPECT_FALSE(QueryNewChannels(tree, server, send));
    EXPECT_TRUE(sent.isEmpty());
    tree.SetItemKind(pending, kKindChannelLeft);
    EXPECT_TRUE(QueryNewChannels(tree, server, send));

    // A WHO list is sent once it passes 450 bytes: 16 names of 28 bytes and their commas.
    ASSERT_EQ(sent.size(), 6);
    EXPECT_TRUE(sent[0].startsWith(u"MODE #channel-with-a-long-name-00,"));
    EXPECT_TRUE(sent[1].startsWith(u"WHO #channel-with-a-long-name-00,"));
    EXPECT_EQ(sent[1].size(), 4 + 16 * 29 - 1);
    EXPECT_TRUE(sent[2].startsWith(u"MODE #channel-with-a-long-name-16,"));
    EXPECT_TRUE(sent[4].endsWith(u",#channel-with-a-long-name-39"));
    EXPECT_TRUE(sent[5].endsWith(u",#channel-with-a-long-name-39,+nomodes"));
    for (const QString& line : sent)
        EXPECT_FALSE(line.contains(u"#c,") || line.endsWith(u",#c") || line.contains(u"#later"));
    for (ItemId item : joined)
        EXPECT_EQ(tree.Records().FindChannelItem(item)->status.queryFlags, kQueriedMode | kQueriedWho);

    sent.clear();
    EXPECT_TRUE(QueryNewChannels(tree, server, send));
    EXPECT_TRUE(sent.isEmpty());
}

TEST(QtUserListTimers, EndOnceRestartAndStop)
{
    CQtUserListTimers timers;
    QStringList ended;
    auto record = [&](ItemId item) { ended << QString::number(item); };
    timers.Start(1, 20, record);
    timers.Start(2, 10, [&](ItemId item) {
        record(item);
        // Stopping from inside the callback, as the auto-op timer does.
        timers.Stop(item);
    });
    timers.Start(3, 10, record);
    timers.Stop(3);
    EXPECT_TRUE(timers.IsRunning(1));
    EXPECT_FALSE(timers.IsRunning(3));
    ASSERT_TRUE(WaitUntil([&] { return ended.size() == 2; }));
    EXPECT_EQ(ended, QStringList({"2", "1"}));
    RunEventsFor(50);
    EXPECT_EQ(ended.size(), 2);
    EXPECT_FALSE(timers.IsRunning(1));
}

} // namespace
