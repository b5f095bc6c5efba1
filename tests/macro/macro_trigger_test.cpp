#include "macro/macro_engine.h"
#include "macro/trigger/event_trigger.h"

#include "macro_test_bed.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

CMacroRule Rule(const char* eventMask, const QString& reply, int stop = 0)
{
    CMacroRule rule;
    rule.eventMask = QString::fromUtf8(eventMask);
    rule.action.command = QStringLiteral("Raw");
    rule.action.param2 = reply;
    rule.action.stop = stop;
    return rule;
}

class MacroTriggerTest : public ::testing::Test
{
protected:
    void Receive(const QString& line)
    {
        CIrcMessage message = bed.Message(line);
        bed.engine->RunEventMacros(message);
    }
    void SetMain(CMacroRuleList rules) { bed.engine->Sets().SetRules(QStringLiteral("main"), std::move(rules)); }

    MacroTestBed bed;
};

TEST_F(MacroTriggerTest, SetsRunInNameOrderWhenTheServerNamesThem)
{
    bed.Server().macroSets = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("missing")};
    bed.engine->Sets().SetRules(QStringLiteral("b"), {Rule("PRIVMSG", QStringLiteral("from b"))});
    bed.engine->Sets().SetRules(QStringLiteral("a"), {Rule("PRIVMSG", QStringLiteral("from a"))});
    bed.engine->Sets().SetRules(QStringLiteral("c"), {Rule("PRIVMSG", QStringLiteral("from c"))});
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :hi"));
    EXPECT_EQ(bed.sent, (QStringList{"from a", "from b"}));
    bed.sent.clear();
    bed.Server().macroSets.clear();
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :hi"));
    EXPECT_TRUE(bed.sent.isEmpty());
}

TEST_F(MacroTriggerTest, StopEndsItsOwnSetOnly)
{
    bed.Server().macroSets = {QStringLiteral("main"), QStringLiteral("zz")};
    SetMain({Rule("JOIN", QStringLiteral("one")), Rule("PRIVMSG", QStringLiteral("two"), 1),
             Rule("PRIVMSG", QStringLiteral("three"))});
    bed.engine->Sets().SetRules(QStringLiteral("zz"), {Rule("*", QStringLiteral("other set"))});
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :hi"));
    EXPECT_EQ(bed.sent, (QStringList{"two", "other set"}));
    bed.sent.clear();
    // A stop flag on a rule that does not fire stops nothing.
    Receive(QStringLiteral(":bob!u@h JOIN #c"));
    EXPECT_EQ(bed.sent, (QStringList{"one", "other set"}));
}

TEST_F(MacroTriggerTest, EachMaskTestsItsPartOfTheEvent)
{
    CMacroRule rule = Rule("PRIVMSG,NOTICE", QStringLiteral("PRIVMSG %c :%n said $Trim(0)"));
    rule.senderMask = QStringLiteral("bob!*");
    rule.channelMask = QStringLiteral("#c,me");
    rule.textMask = QStringLiteral("hello *");
    SetMain({rule});
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :hello there world"));
    Receive(QStringLiteral(":bob!u@h NOTICE #c :hello you"));
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :hi there"));        // text
    Receive(QStringLiteral(":carol!u@h PRIVMSG #c :hello there"));   // sender
    Receive(QStringLiteral(":bob!u@h PRIVMSG #d :hello there"));     // channel
    Receive(QStringLiteral(":bob!u@h TOPIC #c :hello there"));       // event
    Receive(QStringLiteral(":bob!u@h PRIVMSG me :hello privately")); // no channel: the target nick
    EXPECT_EQ(bed.sent, (QStringList{"PRIVMSG #c :bob said there world", "PRIVMSG #c :bob said you",
                                     "PRIVMSG me :bob said privately"}));
}

TEST_F(MacroTriggerTest, CaughtKeywordFiresAsKeyword)
{
    SetMain({Rule("KEYWORD", QStringLiteral("keyword %m")), Rule("PRIVMSG", QStringLiteral("privmsg %m"))});
    CIrcMessage message = bed.Message(QStringLiteral(":bob!u@h PRIVMSG #c :vesker rocks"));
    message.command = QStringLiteral("KEYWORD"); // as the output routing leaves it
    bed.engine->RunEventMacros(message);
    EXPECT_EQ(bed.sent, QStringList{"keyword vesker rocks"});
}

TEST_F(MacroTriggerTest, StatusConditions)
{
    bed.users.AddUser(bed.channel, u"@me");
    bed.users.AddUser(bed.channel, u"%half");
    bed.users.AddUser(bed.channel, u"@op");
    struct Case
    {
        int own;
        int sender;
        const char* from;
        bool away;
        bool fires;
    } cases[] = {
        {kOwnAny, kSenderAny, "half", false, true},
        {kOwnOperator, kSenderAny, "half", false, true},
        {kOwnNotOperator, kSenderAny, "half", false, false},
        {kOwnAway, kSenderAny, "half", false, false},
        {kOwnAway, kSenderAny, "half", true, true},
        {kOwnNotAway, kSenderAny, "half", true, false},
        {kOwnNotAway, kSenderAny, "half", false, true},
        {kOwnAny, kSenderOperator, "half", false, false}, // "%" is no operator
        {kOwnAny, kSenderOperator, "op", false, true},
        {kOwnAny, kSenderNotOperator, "half", false, true},
        {kOwnAny, kSenderNotOperator, "stranger", false, true},
        {5, kSenderAny, "half", false, false}, // values no editor stores never match
        {kOwnAny, 3, "half", false, false},
    };
    for (const Case& c : cases) {
        CMacroRule rule = Rule("PRIVMSG", QStringLiteral("fired"));
        rule.ownStatus = c.own;
        rule.senderStatus = c.sender;
        SetMain({rule});
        bed.Server().status.userModes = c.away ? QStringLiteral("+ia") : QStringLiteral("+i");
        bed.sent.clear();
        Receive(QStringLiteral(":%1!u@h PRIVMSG #c :x").arg(QLatin1String(c.from)));
        EXPECT_EQ(!bed.sent.isEmpty(), c.fires) << c.own << " " << c.sender << " " << c.from;
    }
    // Outside a channel of the tree nobody is an operator.
    CMacroRule rule = Rule("PRIVMSG", QStringLiteral("fired"));
    rule.ownStatus = kOwnNotOperator;
    SetMain({rule});
    bed.sent.clear();
    Receive(QStringLiteral(":op!u@h PRIVMSG #elsewhere :x"));
    EXPECT_EQ(bed.sent, QStringList{"fired"});
}

TEST_F(MacroTriggerTest, ProbabilityAndEnabled)
{
    CMacroRule never = Rule("*", QStringLiteral("never"));
    never.action.probability = 0;
    CMacroRule off = Rule("*", QStringLiteral("off"));
    off.enabled = 0;
    CMacroRule half = Rule("*", QStringLiteral("half"));
    half.action.probability = 50;
    SetMain({never, off, half, Rule("*", QStringLiteral("always"))});
    const int events = 1000;
    for (int i = 0; i < events; ++i)
        Receive(QStringLiteral(":bob!u@h PRIVMSG #c :x"));
    EXPECT_EQ(bed.sent.count(QStringLiteral("never")), 0);
    EXPECT_EQ(bed.sent.count(QStringLiteral("off")), 0);
    EXPECT_EQ(bed.sent.count(QStringLiteral("always")), events);
    const auto halves = bed.sent.count(QStringLiteral("half"));
    EXPECT_GT(halves, events * 4 / 10);
    EXPECT_LT(halves, events * 6 / 10);
}

TEST_F(MacroTriggerTest, SavedSetFiresFromTheNextEventOn)
{
    SetMain({Rule("PRIVMSG", QStringLiteral("old"))});
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :x"));
    ASSERT_TRUE(bed.engine->WriteMacroFile(bed.paths.macroFolder + QStringLiteral("main.cmf"),
                                           {Rule("PRIVMSG", QStringLiteral("new"))}));
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :x"));
    EXPECT_EQ(bed.sent, (QStringList{"old", "new"}));
    // The folder read again gives the same.
    bed.engine->Sets().Clear();
    bed.engine->LoadMacroFiles();
    Receive(QStringLiteral(":bob!u@h PRIVMSG #c :x"));
    EXPECT_EQ(bed.sent.last(), u"new");
}

TEST_F(MacroTriggerTest, OwnLinesMatchTheOwnPrefix)
{
    CMacroRule rule = Rule("PRIVMSG", QStringLiteral("mine: %m"));
    rule.senderMask = QStringLiteral("%me");
    SetMain({rule});
    // An own sent line carries the own prefix.
    CIrcMessage own = bed.Message(QStringLiteral("PRIVMSG #c :typed"));
    own.nick = QStringLiteral("me");
    own.prefix = QStringLiteral("me!mine@my.host");
    bed.engine->RunEventMacros(own);
    Receive(QStringLiteral(":meow!mine@my.host PRIVMSG #c :not mine"));
    Receive(QStringLiteral(":ME!mine@my.host PRIVMSG #c :not mine either"));
    EXPECT_EQ(bed.sent, QStringList{"mine: typed"});
}

TEST_F(MacroTriggerTest, PopupActionRunsWithoutRules)
{
    bed.frame.selectedText = QStringLiteral("chosen words");
    bed.tree.SelectItem(bed.channel);
    CIrcMessage menu = bed.Message(QStringLiteral("MENU"));
    CMacroAction action;
    action.command = QStringLiteral("Topic");
    action.param1 = QStringLiteral("%a");
    action.param2 = QStringLiteral("%s (%p, %u, %y)");
    action.probability = 0;
    bed.engine->RunAction(menu, action);
    EXPECT_EQ(bed.sent, QStringList{"TOPIC #c :chosen words (net, me, 127.0.0.1)"});
}

TEST(MacroContextKeys, EventValuesAndOwnState)
{
    MacroTestBed bed;
    bed.tree.SelectItem(bed.server);
    bed.frame.selectedText = QStringLiteral("sel");
    CIrcMessage message = bed.Message(QStringLiteral(":bob!bu@b.host KICK #c carol :out you go"));
    CMacroContext context(bed.engine->Environment(), message);
    CFormat keys = context.Keys();
    EXPECT_EQ(keys.Format(u"%a|%c|%f|%h|%l|%m|%n|%p|%s|%u|%y"),
              QStringLiteral("net|#c|bob!bu@b.host|b.host|bu|out you go|bob|net|sel|me|127.0.0.1"));
    EXPECT_EQ(keys.Format(u"%0|%1|%2|%3|%8"), QStringLiteral("#c|carol|out you go||"));
    const QString date = keys.Format(u"%d");
    const QString time = keys.Format(u"%t");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}$")).match(date).hasMatch()) << date.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(time).hasMatch())
        << time.toStdString();

    // A message without a channel names its target; the own address of the live status, then the setting.
    bed.Server().status.address = QStringLiteral("192.0.2.7");
    CIrcMessage direct = bed.Message(QStringLiteral(":bob!bu@b.host PRIVMSG me :psst"));
    CMacroContext directContext(bed.engine->Environment(), direct);
    CFormat directKeys = directContext.Keys();
    EXPECT_EQ(directKeys.Format(u"%c %y"), QStringLiteral("me 192.0.2.7"));
    bed.settings.dccCtcp.myAddress = QStringLiteral("198.51.100.1");
    CMacroContext settingContext(bed.engine->Environment(), direct);
    CFormat settingKeys = settingContext.Keys();
    EXPECT_EQ(settingKeys.Format(u"%y"), QStringLiteral("198.51.100.1"));
}

} // namespace
