// CTCP queries and replies: the answers, the flood guard and how replies are shown.

#include "dispatcher_test_bed.h"

#include "core/version.h"
#include "irc/dispatch/ctcp_flood_guard.h"
#include "irc/protocol/ctcp_reply.h"

#include <gtest/gtest.h>

namespace {

class CtcpTest : public ::testing::Test
{
protected:
    void Query(const QString& text) { bed.Receive(QStringLiteral(":bob!b@h PRIVMSG me :\x01") + text + u'\x01'); }

    DispatcherTestBed bed;
};

} // namespace

TEST(CtcpAnswer, EachKnownTypeHasItsNoticeOthersNone)
{
    CCtcpAnswerData data;
    data.userInfo = QStringLiteral("just me");
    data.localTime.tm_year = 126;
    data.localTime.tm_mon = 5;
    data.localTime.tm_mday = 3;
    data.localTime.tm_wday = 3;
    data.localTime.tm_hour = 9;
    data.localTime.tm_min = 5;
    data.localTime.tm_sec = 7;
    const QString bob = QStringLiteral("bob");
    EXPECT_EQ(CtcpQueryAnswer(u"PING", bob, QStringLiteral("123"), data),
              QStringLiteral("NOTICE bob :\x01PING 123\x01"));
    EXPECT_EQ(CtcpQueryAnswer(u"PING", bob, QString(), data), QStringLiteral("NOTICE bob :\x01PING \x01"));
    EXPECT_EQ(CtcpQueryAnswer(u"TIME", bob, QString(), data),
              QStringLiteral("NOTICE bob :\x01TIME Wed Jun  3 09:05:07 2026\x01"));
    EXPECT_EQ(CtcpQueryAnswer(u"USERINFO", bob, QString(), data),
              QStringLiteral("NOTICE bob :\x01USERINFO just me\x01"));
    EXPECT_EQ(CtcpQueryAnswer(u"CLIENTINFO", bob, QString(), data),
              QStringLiteral("NOTICE bob :\x01"
                             "CLIENTINFO PING TIME USERINFO CLIENTINFO VERSION DCC\x01"));
    EXPECT_EQ(CtcpQueryAnswer(u"VERSION", bob, QString(), data),
              QStringLiteral("NOTICE bob :\x01VERSION Vesker build ") + GetFileVersionString() + u'\x01');
    EXPECT_TRUE(CtcpQueryAnswer(u"FINGER", bob, QString(), data).isEmpty());
    EXPECT_TRUE(CtcpQueryAnswer(u"", bob, QString(), data).isEmpty());
}

TEST(CtcpReplyText, PingRoundTripAndOtherTypes)
{
    EXPECT_EQ(CtcpReplyText(u"PING 99000", 100000), QStringLiteral("PING 1.000sec"));
    EXPECT_EQ(CtcpReplyText(u"ping 100000", 100250), QStringLiteral("PING 0.250sec"));
    // The tick count wrapped between the query and the reply.
    EXPECT_EQ(CtcpReplyText(u"PING 4294967000", 704), QStringLiteral("PING 1.000sec"));
    EXPECT_EQ(CtcpReplyText(u"VERSION some client 1.0", 0), QStringLiteral("VERSION some client 1.0"));
    EXPECT_EQ(CtcpReplyText(u"TIME Wed Jun  3 09:05:07 2026", 0), QStringLiteral("TIME Wed Jun  3 09:05:07 2026"));
    EXPECT_EQ(CtcpReplyText(u"FINGER who", 0), QStringLiteral("InvalidType:FINGER"));
    EXPECT_EQ(CtcpReplyText(u"", 0), QStringLiteral("InvalidType:"));
}

TEST(CtcpFloodGuard, BlocksUpToAndIncludingTheSpan)
{
    CServerStatus status;
    EXPECT_FALSE(IsCtcpReplyBlocked(status, 0, true, 3)); // nothing asked yet, even at tick 0
    NoteCtcpQuery(status, 4294966000u);
    EXPECT_TRUE(IsCtcpReplyBlocked(status, 4294966000u + 3000u, true, 3)); // exactly the span, across the wrap
    EXPECT_FALSE(IsCtcpReplyBlocked(status, 4294966000u + 3001u, true, 3));
    EXPECT_FALSE(IsCtcpReplyBlocked(status, 4294966000u + 1u, false, 3));
}

TEST_F(CtcpTest, VersionAndClientInfoAreAnsweredAndShownWithTheFirstWord)
{
    Query(QStringLiteral("VERSION"));
    EXPECT_EQ(bed.TakeSent(),
              QStringList{QStringLiteral("NOTICE bob :\x01VERSION Vesker build ") + GetFileVersionString() + u'\x01'});
    bed.now += 5000;
    const QString text = QStringLiteral(":bob!b@h PRIVMSG #c :\x01"
                                        "clientinfo please\x01");
    const CIrcMessage message = bed.Receive(text);
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("NOTICE bob :\x01"
                                                         "CLIENTINFO PING TIME USERINFO CLIENTINFO VERSION DCC\x01")});
    // Shown with the query's first word; the macros that follow see the whole CTCP text again.
    EXPECT_EQ(bed.TakePrints(),
              (QStringList{QStringLiteral("CTCPQUERY me :VERSION"), QStringLiteral("CTCPQUERY #c :clientinfo")}));
    EXPECT_EQ(message.trailing, QStringLiteral("clientinfo please"));
}

TEST_F(CtcpTest, QueriesWithinTheSpanOfTheLastOneGoUnanswered)
{
    Query(QStringLiteral("VERSION"));
    bed.now += 2000;
    Query(QStringLiteral("VERSION"));
    bed.now += 2000;
    Query(QStringLiteral("VERSION")); // 4 s after the answer, but 2 s after the blocked one
    EXPECT_EQ(bed.TakeSent().size(), 1);
    EXPECT_EQ(bed.TakePrints().size(), 3);
    bed.now += 3001;
    Query(QStringLiteral("PING 42"));
    EXPECT_EQ(bed.TakeSent(), QStringList{QStringLiteral("NOTICE bob :\x01PING 42\x01")});

    bed.settings.dccCtcp.blockCtcp = 0;
    Query(QStringLiteral("TIME"));
    Query(QStringLiteral("USERINFO"));
    EXPECT_EQ(bed.TakeSent(), (QStringList{QStringLiteral("NOTICE bob :\x01TIME Wed Jun  3 09:05:07 2026\x01"),
                                           QStringLiteral("NOTICE bob :\x01USERINFO User information\x01")}));
}

TEST_F(CtcpTest, IgnoreCtcpDropsQueriesButNotReplies)
{
    bed.settings.dccCtcp.ignoreCtcp = 1;
    Query(QStringLiteral("VERSION"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    EXPECT_TRUE(bed.TakePrints().isEmpty());

    bed.now = 100000;
    const CIrcMessage reply = bed.Receive(QStringLiteral(":bob!b@h NOTICE me :\x01PING 99000\x01"));
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("CTCPREPLY me :PING 1.000sec")});
    EXPECT_EQ(reply.trailing, QStringLiteral("PING 99000"));
}

TEST_F(CtcpTest, APingWhoseArgumentWouldEndTheReplyEarlyIsShownButNotAnswered)
{
    // "\x01PING 1\x01VERSION\x01": echoed, the reply would carry a CTCP of the sender's making.
    Query(QStringLiteral("PING 1\x01VERSION"));
    EXPECT_TRUE(bed.TakeSent().isEmpty());
    EXPECT_EQ(bed.TakePrints(), QStringList{QStringLiteral("CTCPQUERY me :PING")});
    EXPECT_TRUE(CtcpQueryAnswer(u"PING", QStringLiteral("bob"), QStringLiteral("a\x01"), {}).isEmpty());
}
