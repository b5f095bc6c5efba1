#include "core/server_tree/item_kind.h"
#include "view/main_view/input_submit.h"

#include <gtest/gtest.h>

namespace {

struct SubmitCase
{
    const char* name;
    QString text;
    int modifiers;
    int kind;
    SubmitRoute route;
    QStringList lines;
    bool runMacros;
};

CSubmitRequest Request(const QString& text, int modifiers, int kind)
{
    CSubmitRequest request;
    request.text = text;
    request.modifiers = modifiers;
    request.hasServer = true;
    request.itemKind = kind;
    request.target = kind == kKindTalkOpen ? QStringLiteral("kaito") : QStringLiteral("#chan");
    request.joinedChannels = {QStringLiteral("#a"), QStringLiteral("#b")};
    return request;
}

class SubmitTable : public testing::TestWithParam<SubmitCase>
{
};

TEST_P(SubmitTable, SendsByKeysAndKind)
{
    const SubmitCase& c = GetParam();
    const CSubmitDecision decision = DecideSubmit(Request(c.text, c.modifiers, c.kind));
    EXPECT_EQ(decision.route, c.route);
    EXPECT_EQ(decision.lines, c.lines);
    EXPECT_EQ(decision.runMacros, c.runMacros);
    EXPECT_EQ(decision.Sent(), c.route == SubmitRoute::Server || c.route == SubmitRoute::DccChat);
}

const SubmitCase kSubmitCases[] = {
    {"Enter", "hello", 0, kKindChannelJoined, SubmitRoute::Server, {"PRIVMSG #chan :hello"}, true},
    {"ShiftEnterIsPlain",
     "hello",
     kSubmitShift,
     kKindChannelJoined,
     SubmitRoute::Server,
     {"PRIVMSG #chan :hello"},
     true},
    {"CtrlNotice", "hello", kSubmitCtrl, kKindChannelJoined, SubmitRoute::Server, {"NOTICE #chan :hello"}, true},
    {"CtrlShiftAction",
     "waves",
     kSubmitCtrl | kSubmitShift,
     kKindChannelJoined,
     SubmitRoute::Server,
     {"PRIVMSG #chan :\x01"
      "ACTION waves\x01"},
     true},
    {"CtrlShiftActionInTalk",
     "waves",
     kSubmitCtrl | kSubmitShift,
     kKindTalkOpen,
     SubmitRoute::Server,
     {"PRIVMSG kaito :\x01"
      "ACTION waves\x01"},
     true},
    {"TalkPrivmsg", "hi", 0, kKindTalkOpen, SubmitRoute::Server, {"PRIVMSG kaito :hi"}, true},
    {"CtrlAltEveryJoined",
     "hi",
     kSubmitCtrl | kSubmitAlt,
     kKindChannelJoined,
     SubmitRoute::Server,
     {"PRIVMSG #a,#b :hi"},
     true},
    {"SlashRaw", "/join #x", 0, kKindChannelJoined, SubmitRoute::Server, {"join #x"}, false},
    {"SlashRawOnServer", "/join #x", 0, kKindServerRegistered, SubmitRoute::Server, {"join #x"}, false},
    {"DoubleSlashLiteral", "//x", 0, kKindChannelJoined, SubmitRoute::Server, {"PRIVMSG #chan :/x"}, true},
    {"PlainOnServerStays", "hello", 0, kKindServerRegistered, SubmitRoute::None, {}, false},
    {"NotJoinedStays", "hello", 0, kKindChannelNotJoined, SubmitRoute::None, {}, false},
    {"OfflineTalkStays", "hello", 0, kKindTalkOffline, SubmitRoute::None, {}, false},
    {"DccChat", "hello", kSubmitCtrl, kKindDccChatConnected, SubmitRoute::DccChat, {"hello"}, false},
    {"ClosedDccChatStays", "hello", 0, kKindDccChatClosed, SubmitRoute::None, {}, false},
    {"TagsConverted", "<B>x", 0, kKindChannelJoined, SubmitRoute::Server, {"PRIVMSG #chan :\x02x"}, true},
    {"CutAtLineBreak", "one\r\nQUIT :bye", 0, kKindChannelJoined, SubmitRoute::Server, {"PRIVMSG #chan :one"}, true},
    {"RawCutAtLineBreak", "/PRIVMSG #a :x\nQUIT", 0, kKindChannelJoined, SubmitRoute::Server, {"PRIVMSG #a :x"}, false},
};

INSTANTIATE_TEST_SUITE_P(Keys, SubmitTable, testing::ValuesIn(kSubmitCases),
                         [](const testing::TestParamInfo<SubmitCase>& info) { return std::string(info.param.name); });

TEST(Submit, EmptyTextMinimisesOnlyWhenAsked)
{
    CSubmitRequest request = Request(QString(), 0, kKindChannelJoined);
    EXPECT_EQ(DecideSubmit(request).route, SubmitRoute::None);
    request.minimizeOnSendEmpty = true;
    const CSubmitDecision decision = DecideSubmit(request);
    EXPECT_EQ(decision.route, SubmitRoute::MinimizeWindow);
    EXPECT_FALSE(decision.Sent());
}

TEST(Submit, WithoutServerNothingHappens)
{
    CSubmitRequest request = Request(QStringLiteral("/quit"), 0, kKindChannelJoined);
    request.hasServer = false;
    EXPECT_EQ(DecideSubmit(request).route, SubmitRoute::None);
}

TEST(Submit, EveryJoinedChannelSplitsPast450Bytes)
{
    CSubmitRequest request = Request(QStringLiteral("hello"), kSubmitCtrl | kSubmitAlt, kKindChannelJoined);
    request.joinedChannels.clear();
    for (int i = 0; i < 100; ++i)
        request.joinedChannels.append(QStringLiteral("#a-long-channel-name-%1").arg(i, 3, 10, QChar(u'0')));
    int measured = 0;
    request.encodedLength = [&measured](QStringView line) {
        ++measured;
        return line.toUtf8().size();
    };
    const CSubmitDecision decision = DecideSubmit(request);
    ASSERT_GT(decision.lines.size(), 1);
    EXPECT_GT(measured, 0);
    QStringList all;
    for (qsizetype i = 0; i < decision.lines.size(); ++i) {
        const QString& line = decision.lines[i];
        ASSERT_TRUE(line.startsWith(u"PRIVMSG ")) << line.toStdString();
        ASSERT_TRUE(line.endsWith(u" :hello"));
        const qsizetype bytes = line.toUtf8().size();
        if (i + 1 < decision.lines.size()) {
            // Closed as soon as it passed the limit: without its last channel it fitted.
            EXPECT_GT(bytes, kJoinedChannelsLineBytes);
            const QString targets = line.mid(8, line.size() - 8 - 7);
            const QString shorter =
                QStringLiteral("PRIVMSG ") + targets.left(targets.lastIndexOf(u',')) + QStringLiteral(" :hello");
            EXPECT_LE(shorter.toUtf8().size(), kJoinedChannelsLineBytes);
        } else {
            EXPECT_LE(bytes, kJoinedChannelsLineBytes);
        }
        all += line.mid(8, line.size() - 8 - 7).split(u',');
    }
    EXPECT_EQ(all, request.joinedChannels);
}

TEST(Submit, EveryJoinedChannelWithNoneSendsNothing)
{
    CSubmitRequest request = Request(QStringLiteral("hello"), kSubmitCtrl | kSubmitAlt, kKindChannelJoined);
    request.joinedChannels.clear();
    const CSubmitDecision decision = DecideSubmit(request);
    EXPECT_FALSE(decision.Sent());
}

TEST(Submit, TheLimitCountsTheServersBytes)
{
    // Three-byte characters: 150 of them pass 450 bytes long before 450 units.
    CSubmitRequest request = Request(QString(150, QChar(0x3042)), kSubmitCtrl | kSubmitAlt, kKindChannelJoined);
    request.encodedLength = [](QStringView line) { return line.toUtf8().size(); };
    const CSubmitDecision decision = DecideSubmit(request);
    ASSERT_EQ(decision.lines.size(), 2);
    EXPECT_TRUE(decision.lines[0].startsWith(u"PRIVMSG #a :"));
    EXPECT_TRUE(decision.lines[1].startsWith(u"PRIVMSG #b :"));
}

} // namespace
