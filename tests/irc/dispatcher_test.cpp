// The frame of the dispatcher and its IRC commands, over parsed lines.

#include "dispatcher_test_bed.h"

#include "core/settings/notification_settings.h"
#include "irc/dispatch/dispatcher_names.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

class DispatcherTest : public ::testing::Test
{
protected:
    DispatcherTestBed bed;
};

} // namespace

TEST_F(DispatcherTest, PingIsAnsweredAtOnceAndNotShown)
{
    bed.Receive(QStringLiteral("PING :abc"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("PONG abc")});
    EXPECT_TRUE(bed.TakePrints().isEmpty());
    // Every line goes to the server's traffic log as received.
    EXPECT_EQ(bed.output.traffic, QStringList{QStringLiteral("30 PING :abc")});
}

TEST_F(DispatcherTest, NumericsAndUnknownWordsAreShownUnlistedCommandsAreNot)
{
    struct Case
    {
        const char* line;
        bool shown;
    };
    const Case cases[] = {
        {":srv 375 me :- Message of the day", true},
        {":srv 401 me nobody :No such nick", true},
        {":srv CAP * LS :multi-prefix", true},
        {":srv PONG srv :me", false},
        {":a!b@c WALLOPS :hello", false},
        {"ERROR :Closing link", true},
    };
    for (const Case& c : cases) {
        bed.Receive(QString::fromUtf8(c.line));
        EXPECT_EQ(!bed.TakePrints().isEmpty(), c.shown) << c.line;
    }
}

TEST_F(DispatcherTest, IgnoredSendersGetNoReplyTalkOrSoundButNumericsAreNeverIgnored)
{
    bed.settings.userGroups[1].policy = kPolicyIgnore;
    bed.settings.userGroups[1].masks = {QStringLiteral("pest!*@*")};
    bed.Receive(QStringLiteral(":pest!u@h PRIVMSG me :hello"));
    bed.Receive(QStringLiteral(":pest!u@h PRIVMSG me :\x01VERSION\x01"));
    bed.Receive(QStringLiteral(":pest!u@h INVITE me :#room"));
    EXPECT_TRUE(bed.TakePrints().isEmpty());
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    EXPECT_TRUE(bed.notifications.sounds.empty());
    EXPECT_TRUE(bed.ui.invites.isEmpty());
    EXPECT_EQ(bed.tree.FindChildItem(bed.server, QStringLiteral("pest")), kNoItem);

    bed.Receive(QStringLiteral(":pest 401 me x :No such nick"));
    EXPECT_EQ(bed.TakePrints().size(), 1);
}

TEST_F(DispatcherTest, OwnJoinOfASafeChannelMakesItsShortNameItem)
{
    const CIrcMessage join = bed.Receive(QStringLiteral(":me!mine@my.host JOIN :!ABCDEchan"));
    const ItemId item = bed.tree.FindChildItem(bed.server, QStringLiteral("!chan"));
    ASSERT_NE(item, kNoItem);
    EXPECT_EQ(bed.tree.GetItemText(item), QStringLiteral("!chan"));
    EXPECT_EQ(bed.Kind(item), kKindChannelJoined);
    EXPECT_EQ(bed.Channel(item).status.joinedName, QStringLiteral("!ABCDEchan"));
    EXPECT_TRUE(bed.tree.IsSelected(item)); // ActivateOnJoin, not an automatic join
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("JOIN !ABCDEchan :!ABCDEchan")});
    EXPECT_EQ(join.command, QStringLiteral("JOIN"));

    // Later lines find it under its full name.
    bed.Receive(QStringLiteral(":bob!b@h JOIN !ABCDEchan"));
    EXPECT_TRUE(bed.users->HasUser(item, QStringLiteral("bob")));
}

TEST_F(DispatcherTest, SafeChannelShortNames)
{
    EXPECT_EQ(SafeChannelShortName(QStringLiteral("!ABCDEchan")), QStringLiteral("!chan"));
    EXPECT_EQ(SafeChannelShortName(QStringLiteral("!ABCDEx")), QStringLiteral("!x"));
    EXPECT_EQ(SafeChannelShortName(QStringLiteral("!ABCDE")), QStringLiteral("!ABCDE"));
    EXPECT_EQ(SafeChannelShortName(QStringLiteral("#ABCDEchan")), QStringLiteral("#ABCDEchan"));

    // A line for a safe channel whose full name is not known yet finds the item by its short name.
    const ItemId item = bed.AddChannel(QStringLiteral("!chan"), kKindChannelJoinPending);
    bed.Receive(QStringLiteral(":srv 475 me !XYZ12chan :Cannot join channel (+k)"));
    EXPECT_EQ(bed.Kind(item), kKindChannelLeft);
}

TEST_F(DispatcherTest, OwnJoinEmptiesTheLiveStateAndAutomaticJoinsStayUnselected)
{
    const ItemId item = bed.AddChannel(QStringLiteral("#c"), kKindChannelJoinPending, QString(), true);
    CChannelStatus& status = bed.Channel(item).status;
    status.modes = QStringLiteral("+nt");
    status.topic = QStringLiteral("old");
    status.queryFlags = kQueriedMode | kQueriedWho;
    bed.Receive(QStringLiteral(":me!mine@my.host JOIN #C"));
    EXPECT_EQ(bed.Kind(item), kKindChannelJoined);
    EXPECT_EQ(status.joinedName, QStringLiteral("#C"));
    EXPECT_TRUE(status.modes.isEmpty());
    EXPECT_TRUE(status.topic.isEmpty());
    EXPECT_EQ(status.queryFlags, 0);
    EXPECT_FALSE(bed.tree.IsSelected(item));
}

TEST_F(DispatcherTest, OthersJoiningAreAddedWithTheirAddressAndModesGrantedOnJoin)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("@me")});
    bed.Receive(QStringLiteral(":bob!b@host.b JOIN :#c"));
    bed.Receive(QStringLiteral(":ann!a@host.a JOIN :#c\x07ov"));
    EXPECT_EQ(bed.users->GetUserAddress(item, QStringLiteral("bob")), QStringLiteral("b@host.b"));
    EXPECT_EQ(bed.users->GetUserLevel(item, QStringLiteral("bob")), kLevelNone);
    EXPECT_EQ(bed.users->GetUserLevel(item, QStringLiteral("ann")), kLevelOp);
    EXPECT_EQ(bed.TakePrints(), (QStringList{QStringLiteral("JOIN #c :#c"), QStringLiteral("JOIN #c :#c\x07ov")}));
    EXPECT_EQ(bed.notifications.captions, 2);

    // A join to a channel one is not in changes nothing and shows nothing.
    const ItemId other = bed.AddChannel(QStringLiteral("#other"), kKindChannelNotJoined);
    bed.Receive(QStringLiteral(":bob!b@host.b JOIN #other"));
    EXPECT_FALSE(bed.users->HasUser(other, QStringLiteral("bob")));
    EXPECT_TRUE(bed.TakePrints().isEmpty());
}

TEST_F(DispatcherTest, BeingKickedShowsKickAndKickedAndMarksTheChannelLeft)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("me"), QStringLiteral("@op")});
    bed.Channel(item).password = QStringLiteral("key");
    bed.Channel(item).status.queryFlags = kQueriedMode | kQueriedWho;
    bed.settings.event.rejoinOnKick = 1;

    bed.Receive(QStringLiteral(":op!o@h KICK #c me :bye"));
    EXPECT_EQ(bed.TakePrints(), (QStringList{QStringLiteral("KICK #c :bye"), QStringLiteral("KICKED #c :bye")}));
    EXPECT_FALSE(bed.users->HasUser(item));
    EXPECT_TRUE(bed.Channel(item).status.joinedName.isEmpty());
    EXPECT_EQ(bed.Channel(item).status.queryFlags, 0);
    EXPECT_EQ(bed.notifications.SoundsOf(item), std::vector<int>{kSoundKicked});
    // The rejoin carries the key; its echo marks the channel to be joined.
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("JOIN #c key")});
    EXPECT_EQ(bed.Kind(item), kKindChannelJoinPending);
}

TEST_F(DispatcherTest, KickedWithoutRejoinStaysLeftAndOthersKickedLeaveTheList)
{
    const ItemId item =
        bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("@me"), QStringLiteral("bob"), QStringLiteral("ann")});
    bed.Receive(QStringLiteral(":me!mine@my.host KICK #c bob :out"));
    EXPECT_FALSE(bed.users->HasUser(item, QStringLiteral("bob")));
    EXPECT_TRUE(bed.users->HasUser(item, QStringLiteral("ann")));
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("KICK #c :out")});

    bed.Receive(QStringLiteral(":ann!a@h KICK #c me"));
    EXPECT_EQ(bed.Kind(item), kKindChannelLeft);
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(DispatcherTest, PartsOfOthersAndOfOneself)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("@me"), QStringLiteral("bob")});
    bed.Receive(QStringLiteral(":bob!b@h PART #c :later"));
    EXPECT_FALSE(bed.users->HasUser(item, QStringLiteral("bob")));
    EXPECT_EQ(bed.Kind(item), kKindChannelJoined);

    // A part that the server made (the user's own PART echo would have left the channel already).
    bed.Receive(QStringLiteral(":me!mine@my.host PART #c"));
    EXPECT_EQ(bed.Kind(item), kKindChannelNotJoined);
    EXPECT_FALSE(bed.users->HasUser(item));
    EXPECT_EQ(bed.views.closed, std::vector<ItemId>{item});
    EXPECT_EQ(bed.TakePrints(), (QStringList{QStringLiteral("PART #c :later"), QStringLiteral("PART #c :")}));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(DispatcherTest, ThePartThatRestoresOpRejoinsOnceWhenTheServerConfirmsIt)
{
    bed.settings.authority.rejoinForRestoreOp = 1;
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("me"), QStringLiteral("bob")});
    bed.Channel(item).password = QStringLiteral("key");
    bed.Channel(item).status.topic = QStringLiteral("the topic");

    // The last other member leaves: the user list parts to be opped again, and the echo of that PART
    // leaves the channel at once.
    bed.Receive(QStringLiteral(":bob!b@h PART #c"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("PART #c")});
    EXPECT_EQ(bed.Kind(item), kKindChannelNotJoined);
    EXPECT_EQ(bed.Channel(item).status.restoreTopic, QStringLiteral("the topic"));

    // The server's PART comes back for a channel no longer joined: it is not shown again, and it rejoins.
    bed.TakePrints();
    bed.Receive(QStringLiteral(":me!mine@my.host PART #c"));
    EXPECT_TRUE(bed.TakePrints().isEmpty());
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("JOIN #c key")});
    EXPECT_EQ(bed.Kind(item), kKindChannelJoinPending);
    EXPECT_EQ(bed.Channel(item).status.queryFlags & kRejoinAfterPart, 0);

    // Only once.
    bed.Receive(QStringLiteral(":me!mine@my.host PART #c"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(DispatcherTest, OwnAddressLookupAnswersLaterAndNeverTouchesAGoneServer)
{
    bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("me")});
    bed.deferLookups = true;
    bed.addresses[QStringLiteral("me.example")] = QStringLiteral("192.0.2.7");

    // The host name serves until the answer comes.
    bed.Server().status.address.clear();
    bed.Receive(QStringLiteral(":me!u@me.example PRIVMSG #c :hi"));
    EXPECT_EQ(bed.Server().status.address, QStringLiteral("me.example"));
    ASSERT_EQ(bed.pendingLookups.size(), 1u);
    bed.pendingLookups.front()();
    bed.pendingLookups.clear();
    EXPECT_EQ(bed.Server().status.address, QStringLiteral("192.0.2.7"));

    // An answer for a server item deleted meanwhile is dropped.
    bed.Server().status.address.clear();
    bed.Receive(QStringLiteral(":me!u@me.example PRIVMSG #c :hi"));
    ASSERT_EQ(bed.pendingLookups.size(), 1u);
    bed.tree.DeleteItem(bed.server);
    bed.pendingLookups.front()();
    EXPECT_EQ(bed.tree.Records().FindServerItem(bed.server), nullptr);
}

TEST(DispatcherResolver, DefaultLookupAnswersThroughTheEventLoop)
{
    const CSettings settings;
    CServerTree tree{settings};
    CUserListModel users(tree, settings, {});
    CMessageDispatcher dispatcher(tree, users, settings, CDispatcherServices{});
    const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("srv"), kKindServerRegistered);
    CServerItem* record = tree.Records().FindServerItem(server);
    ASSERT_NE(record, nullptr);
    record->status.currentNick = QStringLiteral("me");
    CIrcMessage message(server, QStringLiteral(":me!u@localhost NOTICE me :hi"));
    dispatcher.Process(message);
    EXPECT_EQ(record->status.address, QStringLiteral("localhost"));
    const QDeadlineTimer deadline(10000);
    while (record->status.address == QStringLiteral("localhost") && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(record->status.address == QStringLiteral("127.0.0.1") ||
                record->status.address == QStringLiteral("::1"))
        << record->status.address.toStdString();
}

TEST_F(DispatcherTest, NickChangesFollowChannelsTalksAndTheDccLists)
{
    const ItemId channel = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("@me"), QStringLiteral("+bob")});
    const ItemId talk = bed.tree.AddItem(bed.server, QStringLiteral("bob"), kKindTalkOpen);
    const ItemId chat = bed.tree.AddItem(bed.server, QStringLiteral("@bob"), kKindDccChatClosed);

    bed.Receive(QStringLiteral(":bob!b@h NICK :robert"));
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("NICK robert :robert")});
    EXPECT_EQ(bed.users->GetUserLevel(channel, QStringLiteral("robert")), kLevelVoice);
    EXPECT_FALSE(bed.users->HasUser(channel, QStringLiteral("bob")));
    EXPECT_EQ(bed.Channel(talk).name, QStringLiteral("robert"));
    EXPECT_EQ(bed.tree.GetItemText(talk), QStringLiteral("robert"));
    EXPECT_EQ(bed.Channel(chat).name, QStringLiteral("@robert"));
    EXPECT_EQ(bed.dcc.renames, QStringList{QStringLiteral("bob robert")});
    EXPECT_EQ(bed.Server().status.currentNick, QStringLiteral("me"));

    bed.Receive(QStringLiteral(":me!mine@my.host NICK newme"));
    EXPECT_EQ(bed.Server().status.currentNick, QStringLiteral("newme"));
    EXPECT_TRUE(bed.users->HasUser(channel, QStringLiteral("newme")));
}

TEST_F(DispatcherTest, QuitIsShownBeforeTheNickLeavesEveryChannel)
{
    const ItemId a = bed.JoinedChannel(QStringLiteral("#a"), {QStringLiteral("me"), QStringLiteral("bob")});
    const ItemId b = bed.JoinedChannel(QStringLiteral("#b"), {QStringLiteral("me"), QStringLiteral("bob")});
    bool memberWhenShown = false;
    bed.output.onPrint = [&](const CIrcMessage&) {
        memberWhenShown = bed.users->HasUser(a, QStringLiteral("bob")) && bed.users->HasUser(b, QStringLiteral("bob"));
    };
    bed.Receive(QStringLiteral(":bob!b@h QUIT :gone"));
    EXPECT_TRUE(memberWhenShown);
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("QUIT  :gone")});
    EXPECT_FALSE(bed.users->HasUser(a, QStringLiteral("bob")));
    EXPECT_FALSE(bed.users->HasUser(b, QStringLiteral("bob")));
}

TEST_F(DispatcherTest, TopicAndModeChangesOfAJoinedChannelAndOfOneself)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("@me"), QStringLiteral("bob")});
    bed.Receive(QStringLiteral(":bob!b@h TOPIC #c :new topic"));
    EXPECT_EQ(bed.Channel(item).status.topic, QStringLiteral("new topic"));

    bed.Receive(QStringLiteral(":me!mine@my.host MODE #c +ok bob :secret"));
    EXPECT_EQ(bed.users->GetUserLevel(item, QStringLiteral("bob")), kLevelOp);
    EXPECT_EQ(bed.Channel(item).status.modes, QStringLiteral("+k secret"));

    bed.Receive(QStringLiteral(":me MODE me :+iw"));
    EXPECT_EQ(bed.Server().status.userModes, QStringLiteral("+iw"));
    EXPECT_EQ(bed.TakePrints().size(), 3);

    // Not joined: shown, nothing changes.
    const ItemId left = bed.AddChannel(QStringLiteral("#left"), kKindChannelLeft);
    bed.Receive(QStringLiteral(":x!x@x TOPIC #left :t"));
    bed.Receive(QStringLiteral(":x!x@x MODE #left +m"));
    EXPECT_TRUE(bed.Channel(left).status.topic.isEmpty());
    EXPECT_TRUE(bed.Channel(left).status.modes.isEmpty());
    EXPECT_EQ(bed.TakePrints().size(), 2);
}

TEST_F(DispatcherTest, InvitationsByActionOnInvite)
{
    bed.Receive(QStringLiteral(":bob!b@h INVITE me :#room"));
    EXPECT_EQ(bed.ui.invites, QStringList{QStringLiteral("bob #room")});
    EXPECT_EQ(bed.notifications.SoundsOf(bed.server), std::vector<int>{kSoundInvited});
    EXPECT_EQ(bed.TakePrints().size(), 1);
    bed.ui.openDialogs = 10; // InviteDialogLimit
    bed.Receive(QStringLiteral(":bob!b@h INVITE me :#more"));
    EXPECT_EQ(bed.ui.invites.size(), 1);

    bed.settings.event.actionOnInvite = 1;
    bed.Receive(QStringLiteral(":bob!b@h INVITE me :#room"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("JOIN #room")});
    // Only one channel name: never "JOIN 0" (leave every channel) or a list.
    for (const char* channel : {"0", "#a,#b", "#a #b", "#a\x07x", "nochannel", "#"}) {
        bed.Receive(QStringLiteral(":bob!b@h INVITE me :") + QString::fromUtf8(channel));
        EXPECT_TRUE(bed.TakeSent().isEmpty()) << channel;
    }

    bed.settings.event.actionOnInvite = 2;
    bed.Receive(QStringLiteral(":bob!b@h INVITE me :#room"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    bed.settings.userGroups[2].policy = kPolicyAcceptInvite;
    bed.settings.userGroups[2].masks = {QStringLiteral("bob!*@*")};
    bed.Receive(QStringLiteral(":bob!b@h INVITE me :#room"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("JOIN #room")});

    bed.settings.event.actionOnInvite = 3;
    bed.Receive(QStringLiteral(":bob!b@h INVITE me :#room"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(DispatcherTest, PrivateMessagesOpenTalksAndChannelMessagesSound)
{
    const ItemId channel = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("me"), QStringLiteral("bob")});
    bed.Receive(QStringLiteral(":bob!b@h PRIVMSG #c :hi all"));
    EXPECT_EQ(bed.notifications.SoundsOf(channel), std::vector<int>{kSoundMessage});

    bed.Receive(QStringLiteral(":bob!b@h PRIVMSG me :hi you"));
    const ItemId talk = bed.tree.FindChildItem(bed.server, QStringLiteral("bob"));
    ASSERT_NE(talk, kNoItem);
    EXPECT_EQ(bed.Kind(talk), kKindTalkOpen);
    EXPECT_TRUE(bed.users->HasUser(talk, QStringLiteral("bob")));
    EXPECT_TRUE(bed.users->HasUser(talk, QStringLiteral("me")));
    EXPECT_TRUE(bed.tree.IsSelected(talk));
    EXPECT_EQ(bed.notifications.SoundsOf(talk), std::vector<int>{kSoundNewTalk});

    bed.Receive(QStringLiteral(":bob!b@h PRIVMSG me :\x01"
                               "ACTION waves\x01"));
    EXPECT_EQ(bed.notifications.SoundsOf(talk), (std::vector<int>{kSoundNewTalk, kSoundTalk}));
    EXPECT_EQ(bed.TakePrints(), (QStringList{QStringLiteral("PRIVMSG #c :hi all"), QStringLiteral("PRIVMSG me :hi you"),
                                             QStringLiteral("ACTION me :waves")}));
}

TEST_F(DispatcherTest, NoticesToOneselfOpenNoTalkWithIgnoreNoticeTalk)
{
    bed.Receive(QStringLiteral(":bob!b@h NOTICE me :psst"));
    EXPECT_EQ(bed.tree.FindChildItem(bed.server, QStringLiteral("bob")), kNoItem);
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("NOTICE me :psst")});
    EXPECT_TRUE(bed.notifications.sounds.empty());

    bed.settings.event.ignoreNoticeTalk = 0;
    bed.settings.event.activateOnTalk = 0;
    bed.Receive(QStringLiteral(":bob!b@h NOTICE me :psst"));
    const ItemId talk = bed.tree.FindChildItem(bed.server, QStringLiteral("bob"));
    EXPECT_EQ(bed.Kind(talk), kKindTalkOpen);
    EXPECT_FALSE(bed.tree.IsSelected(talk));
}

TEST_F(DispatcherTest, AddressesOfSendersAndOfOneselfAreRemembered)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("me"), QStringLiteral("bob")});
    bed.Receive(QStringLiteral(":bob!b@host.b PRIVMSG #c :hi"));
    EXPECT_EQ(bed.users->GetUserAddress(item, QStringLiteral("bob")), QStringLiteral("b@host.b"));

    // The own user name, host and, once, the address: the host's numeric form when it resolves.
    bed.Server().status.address.clear();
    bed.addresses[QStringLiteral("me.example")] = QStringLiteral("192.0.2.7");
    bed.Receive(QStringLiteral(":me!newuser@me.example PRIVMSG #c :hi"));
    EXPECT_EQ(bed.Server().status.userName, QStringLiteral("newuser"));
    EXPECT_EQ(bed.Server().status.host, QStringLiteral("me.example"));
    EXPECT_EQ(bed.Server().status.address, QStringLiteral("192.0.2.7"));
    bed.Receive(QStringLiteral(":me!newuser@other.example PRIVMSG #c :hi"));
    EXPECT_EQ(bed.Server().status.host, QStringLiteral("other.example"));
    EXPECT_EQ(bed.Server().status.address, QStringLiteral("192.0.2.7"));

    // A host that does not resolve is kept as the address text.
    bed.Server().status.address.clear();
    bed.Receive(QStringLiteral(":me!u@cloaked/host PRIVMSG #c :hi"));
    EXPECT_EQ(bed.Server().status.address, QStringLiteral("cloaked/host"));
}
