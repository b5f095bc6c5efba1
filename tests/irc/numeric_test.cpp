// The numeric replies of channels, lists and whois: what they change and whether they are shown.

#include "dispatcher_test_bed.h"
#include "irc/protocol/numerics.h"

#include <gtest/gtest.h>

namespace {

class NumericTest : public ::testing::Test
{
protected:
    // A channel just joined, with oneself as its member at the level of the prefix ("@" op).
    ItemId NewChannel(const QString& name, const QString& ownEntry)
    {
        const ItemId item = bed.AddChannel(name, kKindChannelJoinPending);
        bed.Receive(QStringLiteral(":me!mine@my.host JOIN ") + name);
        bed.Receive(QStringLiteral(":srv 353 me = ") + name + QStringLiteral(" :") + ownEntry);
        bed.TakePrints();
        return item;
    }

    DispatcherTestBed bed;
};

} // namespace

TEST_F(NumericTest, EndOfNamesOnANewChannelSetsItsModesThenAsksWho)
{
    const ItemId item = NewChannel(QStringLiteral("#c"), QStringLiteral("@me"));
    bed.Channel(item).mode = QStringLiteral(" +sn");
    bed.Receive(QStringLiteral(":srv 366 me #c :End of NAMES list"));
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("MODE #c +sn"), QStringLiteral("WHO #c")}));
    EXPECT_EQ(bed.Channel(item).status.queryFlags, kQueriedMode | kQueriedWho);
    EXPECT_TRUE(bed.TakePrints().isEmpty());
}

TEST_F(NumericTest, EndOfNamesQueriesTheModesOfAChannelOneDidNotMake)
{
    // Not op, or not alone, or registered (+r): the modes are asked for instead.
    NewChannel(QStringLiteral("#a"), QStringLiteral("me"));
    bed.Receive(QStringLiteral(":srv 366 me #a :End"));
    const ItemId b = NewChannel(QStringLiteral("#b"), QStringLiteral("@me"));
    bed.users->AddUser(b, QStringLiteral("other"));
    bed.Receive(QStringLiteral(":srv 366 me #b :End"));
    NewChannel(QStringLiteral("#r"), QStringLiteral("@me"));
    bed.Server().status.userModes = QStringLiteral("+r");
    bed.Receive(QStringLiteral(":srv 366 me #r :End"));
    EXPECT_EQ(bed.TakeSent(),
              (QStringList{QStringLiteral("MODE #a"), QStringLiteral("WHO #a"), QStringLiteral("MODE #b"),
                           QStringLiteral("WHO #b"), QStringLiteral("MODE #r"), QStringLiteral("WHO #r")}));

    // A channel without modes ("+") is taken as "+t" without asking.
    const ItemId plus = NewChannel(QStringLiteral("+plain"), QStringLiteral("me"));
    bed.Receive(QStringLiteral(":srv 366 me +plain :End"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("WHO +plain")});
    EXPECT_EQ(bed.Channel(plus).status.modes, QStringLiteral("+t"));
}

TEST_F(NumericTest, FastQueryBatchesTheQueriesOnceNoChannelWaits)
{
    bed.Server().fastQuery = 1;
    const ItemId waiting = bed.AddChannel(QStringLiteral("#later"), kKindChannelJoinPending);
    NewChannel(QStringLiteral("#a"), QStringLiteral("me"));
    bed.Receive(QStringLiteral(":srv 366 me #a :End"));
    EXPECT_TRUE(bed.TakeSent().isEmpty()); // #later is still to be joined

    // The join of #later fails: the queries go out for what is joined.
    bed.Receive(QStringLiteral(":srv 474 me #later :Cannot join channel (+b)"));
    EXPECT_EQ(bed.Kind(waiting), kKindChannelLeft);
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("MODE #a"), QStringLiteral("WHO #a")}));
    EXPECT_EQ(bed.TakePrints().size(), 1);
}

TEST_F(NumericTest, TheTopicIsRestoredOnAChannelOneIsAloneIn)
{
    const ItemId item = NewChannel(QStringLiteral("#c"), QStringLiteral("@me"));
    bed.Channel(item).mode.clear();
    bed.Channel(item).topic = QStringLiteral("stored topic");
    bed.Channel(item).status.restoreTopic = QStringLiteral("kept topic");
    bed.Receive(QStringLiteral(":srv 366 me #c :End"));
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("MODE #c"), QStringLiteral("WHO #c"),
                                           QStringLiteral("TOPIC #c :kept topic")}));
    EXPECT_TRUE(bed.Channel(item).status.restoreTopic.isEmpty());

    // With a topic already there, nothing is set.
    const ItemId other = NewChannel(QStringLiteral("#d"), QStringLiteral("@me"));
    bed.Channel(other).mode.clear();
    bed.Channel(other).topic = QStringLiteral("stored topic");
    bed.Receive(QStringLiteral(":srv 332 me #d :present"));
    bed.Receive(QStringLiteral(":srv 366 me #d :End"));
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("MODE #d"), QStringLiteral("WHO #d")}));
    EXPECT_EQ(bed.Channel(other).status.topic, QStringLiteral("present"));
}

TEST_F(NumericTest, NamesOfAChannelNotJoinedAreShownAndChangeNothing)
{
    const ItemId item = bed.AddChannel(QStringLiteral("#out"), kKindChannelNotJoined);
    bed.Receive(QStringLiteral(":srv 353 me = #out :@op +voice user"));
    bed.Receive(QStringLiteral(":srv 366 me #out :End"));
    EXPECT_FALSE(bed.users->HasUser(item));
    EXPECT_EQ(bed.TakePrints().size(), 1); // the 366 is never shown
    EXPECT_TRUE(bed.TakeSent().isEmpty());

    // On a joined channel, names that add someone are not shown; a repeat that adds nobody is.
    const ItemId joined = bed.JoinedChannel(QStringLiteral("#in"), {QStringLiteral("me")});
    bed.Receive(QStringLiteral(":srv 353 me = #in :me @op +voice user"));
    EXPECT_EQ(bed.users->GetUserLevel(joined, QStringLiteral("op")), kLevelOp);
    EXPECT_EQ(bed.users->CountUsers(joined), 4);
    bed.Receive(QStringLiteral(":srv 353 me = #in :me @op"));
    EXPECT_EQ(bed.TakePrints().size(), 1);
}

TEST_F(NumericTest, RefusedJoins)
{
    struct Case
    {
        int code;
        int kind;
        int after;
        bool shown;
    };
    const Case cases[] = {
        {kErrBadChannelKey, kKindChannelJoinPending, kKindChannelLeft, true},
        {kErrChannelIsFull, kKindChannelJoinPending, kKindChannelLeft, true},
        {kErrInviteOnlyChan, kKindChannelJoined, kKindChannelJoined, false},
        {kErrBannedFromChan, kKindChannelNotJoined, kKindChannelNotJoined, true},
        {kErrTooManyChannels, kKindChannelJoinPending, kKindChannelLeft, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("#r%1").arg(n++);
        const ItemId item = bed.AddChannel(name, c.kind);
        bed.Receive(QStringLiteral(":srv %1 me %2 :Cannot join channel").arg(c.code).arg(name));
        EXPECT_EQ(bed.Kind(item), c.after) << c.code;
        EXPECT_EQ(bed.TakePrints().size(), c.shown ? 1 : 0) << c.code;
    }
}

TEST_F(NumericTest, SafeChannelsAreMadeWhenTheServerKnowsNone)
{
    const ItemId safe = bed.AddChannel(QStringLiteral("!chan"), kKindChannelJoinPending);
    bed.Receive(QStringLiteral(":srv 403 me !chan :No such channel"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("JOIN !!chan")});
    EXPECT_TRUE(bed.TakePrints().isEmpty());
    EXPECT_EQ(bed.Kind(safe), kKindChannelJoinPending);

    const ItemId made = bed.AddChannel(QStringLiteral("!!made"), kKindChannelJoinPending);
    bed.Receive(QStringLiteral(":srv 403 me !!made :No such channel"));
    EXPECT_EQ(bed.Kind(made), kKindChannelLeft);
    EXPECT_EQ(bed.TakePrints().size(), 1);

    const ItemId plain = bed.AddChannel(QStringLiteral("#plain"), kKindChannelJoinPending);
    bed.Receive(QStringLiteral(":srv 403 me #plain :No such channel"));
    EXPECT_EQ(bed.Kind(plain), kKindChannelJoinPending);
    EXPECT_EQ(bed.TakePrints().size(), 1);
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(NumericTest, WhoisRepliesFillOneDialogAndShowNoLine)
{
    bed.Receive(QStringLiteral(":srv 311 me bob bobuser bob.host * :Bob Real"));
    bed.Receive(QStringLiteral(":srv 319 me bob :@#ops +#voiced #plain"));
    bed.Receive(QStringLiteral(":srv 312 me bob irc.example :The Example Server"));
    bed.Receive(QStringLiteral(":srv 301 me bob :out for lunch"));
    bed.Receive(QStringLiteral(":srv 317 me bob 3725 0 :seconds idle, signon time"));
    bed.Receive(QStringLiteral(":srv 313 me bob :is an IRC operator"));
    bed.Receive(QStringLiteral(":srv 318 me bob :End of WHOIS list"));
    EXPECT_TRUE(bed.TakePrints().isEmpty());
    ASSERT_EQ(bed.ui.whois.size(), 1u);
    const RecordingWhoisDialog& dialog = *bed.ui.whois.at(QStringLiteral("bob"));
    EXPECT_EQ(dialog.user, QStringLiteral("bobuser"));
    EXPECT_EQ(dialog.host, QStringLiteral("bob.host"));
    EXPECT_EQ(dialog.realName, QStringLiteral("Bob Real"));
    EXPECT_EQ(dialog.channels,
              (QStringList{QStringLiteral("@#ops"), QStringLiteral("+#voiced"), QStringLiteral("#plain")}));
    EXPECT_EQ(dialog.server, QStringLiteral("irc.example / The Example Server"));
    EXPECT_EQ(dialog.away, QStringLiteral("out for lunch"));
    EXPECT_EQ(dialog.idle, QStringLiteral("1:02:05"));
    EXPECT_TRUE(dialog.signOn.isEmpty()); // 0: no sign-on time

    // The address of the whois'd nick is remembered where it is a member.
    const ItemId channel = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("me"), QStringLiteral("bob")});
    bed.Receive(QStringLiteral(":srv 311 me bob bobuser bob.host * :Bob Real"));
    EXPECT_EQ(bed.users->GetUserAddress(channel, QStringLiteral("bob")), QStringLiteral("bobuser@bob.host"));
}

TEST_F(NumericTest, WhoisDetailsWithoutADialogAreShown)
{
    bed.Receive(QStringLiteral(":srv 312 me ann irc.example :The Example Server"));
    bed.Receive(QStringLiteral(":srv 317 me ann 10 1700000000 :seconds idle, signon time"));
    bed.Receive(QStringLiteral(":srv 671 me ann :is using a secure connection"));
    bed.Receive(QStringLiteral(":srv 318 me ann :End of WHOIS list"));
    EXPECT_EQ(bed.TakePrints().size(), 3);

    bed.Receive(QStringLiteral(":srv 314 me ann annuser ann.host * :Ann"));
    bed.Receive(QStringLiteral(":srv 317 me ann 10 1700000000 :seconds idle, signon time"));
    EXPECT_TRUE(bed.TakePrints().isEmpty());
    EXPECT_EQ(bed.ui.whois.at(QStringLiteral("ann"))->signOn.size(), 19); // "%Y/%m/%d %H:%M:%S"
}

TEST_F(NumericTest, ChannelListRepliesFeedTheOpenDialog)
{
    bed.Receive(QStringLiteral(":srv 322 me #nobody 3 :no dialog"));
    EXPECT_TRUE(bed.TakePrints().isEmpty());

    bed.ui.channelList = std::make_unique<RecordingChannelList>();
    bed.Receive(QStringLiteral(":srv 322 me #one 12 :first topic"));
    bed.Receive(QStringLiteral(":srv 323 me :End of LIST"));
    bed.Receive(QStringLiteral(":srv 416 me LIST :output too large"));
    EXPECT_EQ(bed.ui.channelList->rows, QStringList{QStringLiteral("#one|12||first topic")});
    EXPECT_EQ(bed.ui.channelList->ends, 2);
    EXPECT_EQ(bed.TakePrints().size(), 1); // 416 is shown

    // 328 and 329 are list rows and ends only on servers of the extended list.
    bed.Receive(QStringLiteral(":srv 328 me #one :http://example.org/"));
    bed.Receive(QStringLiteral(":srv 329 me #one 1700000000"));
    EXPECT_EQ(bed.TakePrints().size(), 1);
    EXPECT_EQ(bed.ui.channelList->ends, 2);
    bed.Server().status.extendedList = 1;
    bed.Receive(QStringLiteral(":srv 328 me #two 5 +nt :second"));
    bed.Receive(QStringLiteral(":srv 329 me :End"));
    EXPECT_EQ(bed.ui.channelList->rows.back(), QStringLiteral("#two|5|+nt|second"));
    EXPECT_EQ(bed.ui.channelList->ends, 3);
    EXPECT_TRUE(bed.TakePrints().isEmpty());
}

TEST_F(NumericTest, MaskListRepliesReachTheOpenDialogWithTheMaskAlone)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("@me")});
    bed.Receive(QStringLiteral(":srv 367 me #c bad!*@* setter!u@h 1700000000"));
    bed.Receive(QStringLiteral(":srv 368 me #c :End of channel ban list"));
    bed.Receive(QStringLiteral(":srv 348 me #c :good!*@*"));
    bed.Receive(QStringLiteral(":srv 349 me #c :End"));
    bed.Receive(QStringLiteral(":srv 346 me #c inv!*@*"));
    bed.Receive(QStringLiteral(":srv 344 me #c reop!*@*"));
    bed.Receive(QStringLiteral(":srv 345 me #c :End"));
    EXPECT_EQ(bed.maskLists.changes,
              (QStringList{QStringLiteral("%1 0 +bad!*@*").arg(item), QStringLiteral("%1 1 +good!*@*").arg(item),
                           QStringLiteral("%1 2 +inv!*@*").arg(item), QStringLiteral("%1 3 +reop!*@*").arg(item)}));
    EXPECT_EQ(bed.ui.maskListEnds, (QStringList{QStringLiteral("%1 0").arg(item), QStringLiteral("%1 1").arg(item),
                                                QStringLiteral("%1 3").arg(item)}));
    EXPECT_TRUE(bed.TakePrints().isEmpty());
}

TEST_F(NumericTest, WhoRepliesStoreAddressesAndAreNotShown)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("me"), QStringLiteral("bob")});
    bed.tree.SelectItem(item);
    bed.users->Fill(item);
    bed.Receive(QStringLiteral(":srv 352 me #c bobuser bob.host irc.example bob H :0 Bob"));
    bed.Receive(QStringLiteral(":srv 315 me #c :End of WHO list"));
    EXPECT_EQ(bed.users->GetUserAddress(item, QStringLiteral("bob")), QStringLiteral("bobuser@bob.host"));
    EXPECT_TRUE(bed.TakePrints().isEmpty());
}

TEST_F(NumericTest, ModeTopicAndAwayReplies)
{
    const ItemId item = bed.JoinedChannel(QStringLiteral("#c"), {QStringLiteral("@me")});
    bed.Receive(QStringLiteral(":srv 324 me #c +ntlk 20 key"));
    EXPECT_EQ(bed.Channel(item).status.modes, QStringLiteral("+tnlk 20 key"));
    bed.Receive(QStringLiteral(":srv 332 me #c :the topic"));
    EXPECT_EQ(bed.Channel(item).status.topic, QStringLiteral("the topic"));
    bed.Receive(QStringLiteral(":srv 333 me #c setter 1700000000"));
    bed.Receive(QStringLiteral(":srv 221 me +iw"));
    EXPECT_EQ(bed.Server().status.userModes, QStringLiteral("+iw"));
    bed.Receive(QStringLiteral(":srv 306 me :You have been marked as being away"));
    EXPECT_EQ(bed.Server().status.userModes, QStringLiteral("+aiw"));
    bed.Receive(QStringLiteral(":srv 305 me :You are no longer marked as being away"));
    EXPECT_EQ(bed.Server().status.userModes, QStringLiteral("+iw"));
    bed.Receive(QStringLiteral(":srv 303 me :"));
    bed.Receive(QStringLiteral(":srv 303 me :bob"));
    // 324, 332, 221, 306, 305 and the 303 that names someone.
    EXPECT_EQ(bed.TakePrints().size(), 6);
}
