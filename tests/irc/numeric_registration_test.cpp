// The welcome with its start-up commands and automatic joins, and the retries of a nick in use.

#include "dispatcher_test_bed.h"

#include "core/code_converter.h"
#include "irc/dispatch/auto_join.h"
#include "irc/dispatch/dispatcher_status.h"
#include "irc/dispatch/nick_in_use.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace {

class NumericRegistrationTest : public ::testing::Test
{
protected:
    NumericRegistrationTest() { bed.tree.SetItemKind(bed.server, kKindServerConnecting); }

    DispatcherTestBed bed;
};

qsizetype Utf8Length(QStringView text)
{
    return text.toUtf8().size();
}

} // namespace

TEST(AutoJoinLines, KeysStandInTheSameOrderWithStarsForChannelsWithoutOne)
{
    const QStringList lines = AutoJoinLines({{"#a", ""}, {"#b", "key"}, {"#c", ""}, {"#d", ""}}, Utf8Length);
    EXPECT_EQ(lines, QStringList{QStringLiteral("JOIN #a,#b,#c,#d *,key,*,*")});
    EXPECT_TRUE(AutoJoinLines({}, Utf8Length).isEmpty());
    // A safe channel to be made (a name that begins with "!!") is joined with one more "!".
    EXPECT_EQ(AutoJoinLines({{"!!safe", ""}}, Utf8Length), QStringList{QStringLiteral("JOIN !!!safe *")});
    EXPECT_EQ(RejoinLine({"#c", "k"}), QStringLiteral("JOIN #c k"));
    EXPECT_EQ(RejoinLine({"#c", ""}), QStringLiteral("JOIN #c"));
}

TEST(AutoJoinLines, ALineIsSentOnceItsEncodedLengthPasses450Bytes)
{
    QList<CAutoJoinChannel> channels;
    for (int i = 0; i < 60; ++i)
        channels.append({QStringLiteral("#channel%1").arg(i, 2, 10, QChar(u'0')), QString()});
    const QStringList lines = AutoJoinLines(channels, Utf8Length);
    ASSERT_GE(lines.size(), 2);
    QStringList joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype length = Utf8Length(lines[i]);
        if (i + 1 < lines.size()) {
            // Closed by the channel that took it past 450 bytes: without that channel it was not past.
            EXPECT_GT(length, kAutoJoinLineBytes);
            EXPECT_LE(length - QStringLiteral(",#channel00,*").size(), kAutoJoinLineBytes);
        }
        joined << lines[i].section(u' ', 1, 1).split(u',');
    }
    EXPECT_EQ(joined.size(), 60);
    EXPECT_EQ(joined.front(), QStringLiteral("#channel00"));
    EXPECT_EQ(joined.back(), QStringLiteral("#channel59"));

    // The length is the encoded one: ISO-2022-JP names take their escapes.
    const CCodeConverter jis(50220);
    QList<CAutoJoinChannel> japanese;
    for (int i = 0; i < 40; ++i)
        japanese.append({QStringLiteral("#日本語%1").arg(i), QString()});
    const QStringList jisLines = AutoJoinLines(japanese, [&](QStringView line) { return jis.EncodedLength(line); });
    EXPECT_GT(jisLines.size(), AutoJoinLines(japanese, [](QStringView line) { return line.size(); }).size());
}

TEST(NickRetry, UnderscoresAndNumbersUntilNothingFits)
{
    struct Case
    {
        const char* refused;
        int strategy;
        CNickRetry::Action action;
        const char* next;
    };
    const Case cases[] = {
        {"nick", 0, CNickRetry::kSend, "nick_"},
        {"verylongnick", 0, CNickRetry::kSend, "verylongnic_"},
        {"verylongnic_", 0, CNickRetry::kSend, "verylongni__"},
        {"abcdefgh", 0, CNickRetry::kSend, "abcdefgh_"},
        {"abcdefghi", 0, CNickRetry::kSend, "abcdefgh_"},
        {"a________", 0, CNickRetry::kAsk, ""},
        {"nick9", 1, CNickRetry::kSend, "nick90"},
        {"nick5", 1, CNickRetry::kSend, "nick6"},
        {"nick", 1, CNickRetry::kSend, "nick0"},
        {"verylongnick", 1, CNickRetry::kSend, "verylong0"},
        {"abcdefg\xf0\x9f\x98\x80x", 1, CNickRetry::kSend, "abcdefg0"}, // the stem never ends in half a pair
        {"abcdefghi9", 1, CNickRetry::kAsk, ""},
        {"abcdefgh9", 1, CNickRetry::kAsk, ""},
        {"nick", 2, CNickRetry::kAsk, "nick"},
        {"nick", 3, CNickRetry::kNone, ""},
    };
    for (const Case& c : cases) {
        const CNickRetry retry = NextNickAfterRefusal(QString::fromUtf8(c.refused), c.strategy);
        EXPECT_EQ(retry.action, c.action) << c.refused << " " << c.strategy;
        EXPECT_EQ(retry.nick, QString::fromUtf8(c.next)) << c.refused << " " << c.strategy;
    }
}

TEST_F(NumericRegistrationTest, WelcomeRegistersSendsTheStartUpLinesAndJoinsTheChannels)
{
    CServerItem& server = bed.Server();
    server.startupCommands = {QStringLiteral("PRIVMSG NickServ :identify x"), QStringLiteral("MODE me +w")};
    server.invisible = 1;
    server.status.userModes = QStringLiteral("+a"); // away before the reconnect
    server.awayMessage = QStringLiteral("gone fishing");
    server.status.currentNick.clear();
    const ItemId a = bed.AddChannel(QStringLiteral("#a"), kKindChannelJoinPending);
    const ItemId b = bed.AddChannel(QStringLiteral("#b"), kKindChannelJoinPending, QStringLiteral("key"));
    bed.AddChannel(QStringLiteral("#c"), kKindChannelJoinPending);
    bed.AddChannel(QStringLiteral("#d"), kKindChannelLeft); // RejoinOnReconnect
    bed.AddChannel(QStringLiteral("#e"), kKindChannelNotJoined);
    const ItemId talk = bed.tree.AddItem(bed.server, QStringLiteral("bob"), kKindTalkOffline);
    bed.tree.Expand(bed.server, false);

    bed.Receive(QStringLiteral(":irc.example 001 given :Welcome to the network"));
    EXPECT_EQ(bed.Kind(bed.server), kKindServerRegistered);
    EXPECT_EQ(server.status.currentNick, QStringLiteral("given"));
    EXPECT_TRUE(bed.tree.IsExpanded(bed.server));
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("PRIVMSG NickServ :identify x"), QStringLiteral("MODE me +w"),
                                           QStringLiteral("MODE given +i"), QStringLiteral("AWAY :gone fishing"),
                                           QStringLiteral("JOIN #a,#b,#c,#d *,key,*,*")}));
    EXPECT_EQ(bed.Kind(talk), kKindTalkOpen);
    EXPECT_TRUE(bed.users->HasUser(talk, QStringLiteral("given")));
    EXPECT_EQ(bed.Kind(a), kKindChannelJoinPending);
    EXPECT_EQ(bed.Kind(b), kKindChannelJoinPending);
    EXPECT_EQ(bed.TakePrints().size(), 1);
    EXPECT_EQ(server.status.extendedList, 0);
}

TEST_F(NumericRegistrationTest, ChannelsLeftAgainstOnesWillWaitWithoutRejoinOnReconnect)
{
    bed.settings.connect.rejoinOnReconnect = 0;
    bed.settings.connect.expandItemOnConnected = 0;
    bed.Server().invisible = 0;
    bed.AddChannel(QStringLiteral("#left"), kKindChannelLeft);
    bed.tree.Expand(bed.server, false);
    bed.Receive(QStringLiteral(":irc.example 001 me :Welcome"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    EXPECT_FALSE(bed.tree.IsExpanded(bed.server));
}

TEST_F(NumericRegistrationTest, ServersOfExtendedListHostsAnswerTheExtendedList)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("general.ini"));
    CConnectSettings loaded;
    LoadConnectSettings(path, loaded);
    EXPECT_TRUE(loaded.extendedListHosts.isEmpty()); // none built in
    loaded.extendedListHosts = QStringLiteral("irc.one.example, IRC.Two.example");
    SaveConnectSettings(path, loaded);
    CConnectSettings again;
    LoadConnectSettings(path, again);
    EXPECT_EQ(again.extendedListHosts, loaded.extendedListHosts);

    bed.settings.connect.extendedListHosts = again.extendedListHosts;
    bed.Receive(QStringLiteral(":irc.two.example 001 me :Welcome"));
    EXPECT_EQ(bed.Server().status.extendedList, 1);
    bed.Receive(QStringLiteral(":irc.three.example 001 me :Welcome"));
    EXPECT_EQ(bed.Server().status.extendedList, 0);
}

TEST_F(NumericRegistrationTest, NickInUseTriesTheNextNickThenAsks)
{
    bed.Receive(QStringLiteral(":srv 433 * nick :Nickname is already in use"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("NICK nick_")});
    bed.Receive(QStringLiteral(":srv 433 * verylongnick :Nickname is already in use"));
    bed.Receive(QStringLiteral(":srv 433 * verylongnic_ :Nickname is already in use"));
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("NICK verylongnic_"), QStringLiteral("NICK verylongni__")}));
    EXPECT_EQ(bed.TakePrints().size(), 3);

    // Nothing fits: the line is shown once, the dialog opens, and nothing is sent until it ends.
    bed.Receive(QStringLiteral(":srv 433 * a________ :Nickname is already in use"));
    EXPECT_EQ(bed.TakePrints().size(), 1);
    ASSERT_EQ(bed.ui.nicknameRequests.size(), 1u);
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    // Another refusal while it is open opens no second one.
    bed.Receive(QStringLiteral(":srv 433 * a________ :Nickname is already in use"));
    EXPECT_EQ(bed.ui.nicknameRequests.size(), 1u);
    bed.ui.nicknameRequests[0](true, QStringLiteral("chosen"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("NICK chosen")});
    EXPECT_EQ(bed.Server().status.flags & kServerNicknameAsked, 0);

    // Cancelled: strategy 0 sends nothing.
    bed.Receive(QStringLiteral(":srv 433 * a________ :Nickname is already in use"));
    ASSERT_EQ(bed.ui.nicknameRequests.size(), 2u);
    bed.ui.nicknameRequests[1](false, QString());
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(NumericRegistrationTest, NumberStrategyAskStrategyAndGivingUp)
{
    bed.settings.action.actionOnNickUsed = 1;
    bed.Receive(QStringLiteral(":srv 433 * nick9 :in use"));
    bed.Receive(QStringLiteral(":srv 433 * nick5 :in use"));
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("NICK nick90"), QStringLiteral("NICK nick6")}));
    bed.Receive(QStringLiteral(":srv 433 * abcdefghi9 :in use"));
    EXPECT_EQ(bed.ui.nicknameRequests.size(), 1u);
    bed.ui.nicknameRequests[0](false, QString());

    // Asking at once: a cancelled dialog sends the refused nick again.
    bed.settings.action.actionOnNickUsed = 2;
    bed.Receive(QStringLiteral(":srv 433 * nick :in use"));
    ASSERT_EQ(bed.ui.nicknameRequests.size(), 2u);
    bed.ui.nicknameRequests[1](false, QString());
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("NICK nick")});

    bed.settings.action.actionOnNickUsed = 3;
    bed.TakePrints();
    bed.Receive(QStringLiteral(":srv 433 * nick :in use"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    EXPECT_EQ(bed.TakePrints().size(), 1);
}

TEST_F(NumericRegistrationTest, ANicknameDialogThatEndsAfterTheDispatcherOrServerSendsNothing)
{
    bed.settings.action.actionOnNickUsed = 2;
    bed.Receive(QStringLiteral(":srv 433 * nick :in use"));
    ASSERT_EQ(bed.ui.nicknameRequests.size(), 1u);
    bed.tree.DeleteItem(bed.server);
    bed.ui.nicknameRequests[0](true, QStringLiteral("late"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(NumericRegistrationTest, UnavailableNickOrChannel)
{
    // 437 without a channel is a nick in use; with a channel it is a failed join.
    bed.Receive(QStringLiteral(":srv 437 * nick :Nick/channel is temporarily unavailable"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("NICK nick_")});
    const ItemId item = bed.AddChannel(QStringLiteral("#held"), kKindChannelJoinPending);
    bed.Receive(QStringLiteral(":srv 437 me #held :Nick/channel is temporarily unavailable"));
    EXPECT_EQ(bed.Kind(item), kKindChannelLeft);
    EXPECT_TRUE(bed.TakeSent().isEmpty());
}

TEST_F(NumericRegistrationTest, WithoutDialogsARefusedNickThatWouldBeAskedForIsNotSentAgain)
{
    CDispatcherServices services;
    services.send = [this](ItemId, const QString& line) {
        bed.sent << line;
        return true;
    };
    CMessageDispatcher withoutUi(bed.tree, *bed.users, bed.settings, services);
    auto receive = [&](const QString& line) {
        CIrcMessage message(bed.server, line);
        withoutUi.Process(message);
    };
    bed.settings.action.actionOnNickUsed = 2;
    receive(QStringLiteral(":srv 433 * nick :in use"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    bed.settings.action.actionOnNickUsed = 0;
    receive(QStringLiteral(":srv 433 * a________ :in use"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    receive(QStringLiteral(":srv 433 * nick :in use"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("NICK nick_")});
}
