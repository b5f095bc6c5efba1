#include "macro/trigger/mask_matcher.h"

#include "macro_test_bed.h"

#include <gtest/gtest.h>

namespace {

class MacroMaskTest : public ::testing::Test
{
protected:
    bool Match(const QString& subject, const QString& mask, bool capture = false)
    {
        return MatchMask(context, subject, mask, capture);
    }

    MacroTestBed bed;
    CIrcMessage message = bed.Message(QStringLiteral(":bob!bu@b.host PRIVMSG #c :hello there world"));
    CMacroContext context{bed.engine->Environment(), message};
};

TEST_F(MacroMaskTest, TermsAndWildcards)
{
    struct Case
    {
        const char16_t* subject;
        const char16_t* mask;
        bool matches;
    } cases[] = {
        {u"PRIVMSG", u"PRIVMSG,NOTICE", true},
        {u"NOTICE", u"PRIVMSG,NOTICE", true},
        {u"PRIVMSG", u"privmsg", true},
        {u"PRIVMSG", u"PRIV", false}, // the whole subject
        {u"PRIVMSG", u"PRIV*", true},
        {u"anything", u"", true},
        {u"", u"", true},
        {u"x", u",,", true},
        {u"#chan", u"   ", true}, // a blank term is "*"
        {u"x", u"*,-x", true},
        {u"x", u"-x", false},
        {u"y", u"-x", true},
        {u"robot", u"-*bot*", false},
        {u"alice", u"-*bot*", true},
        {u"alice", u"+alice", true},
        {u"alice", u" alice ", true},
        {u"a.c", u"a.c", true},
        {u"abc", u"a.c", false}, // "." is literal
        {u"a+b", u"a+b", true},
        {u"(x)", u"(x)", true},
        {u"[x]|$^", u"[x]|$^", true},
        {u"ab", u"a?", true},
        {u"a", u"a?", false},
        {u"a*", u"a\\*", true}, // "\*" stands for itself
        {u"ab", u"a\\*", false},
        {u"a\\", u"a\\", false}, // an invalid expression is a false term ...
        {u"a", u"a\\,a", true},  // ... and the next term is tried
        {u"x", u"/x(", false},
        {u"12+30", u"/^(\\d+)\\+(\\d+)$", true},
        {u"HELLO", u"/hel+o", true},
        {u"hello!", u"/hel+o", false}, // the whole subject
        {u"a,b", u"/a,b", true},       // no comma splitting after "/"
        {u"x", u"$Group(7)", false},
        {u"x", u"-$Group(7)", true},
        {u"x", u"$group(0)", false},
        {u"x", u"$List(missing)", false},
        {u"x", u"-$List(missing)", true},
        {u"bob", u"%n", true}, // keys stand for the event's values
        {u"#c", u"%c", true},
        {u"BOB", u"%n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Match(QString::fromUtf16(c.subject), QString::fromUtf16(c.mask)), c.matches)
            << QString::fromUtf16(c.mask).toStdString() << " on " << QString::fromUtf16(c.subject).toStdString();
}

TEST_F(MacroMaskTest, CapturesComeFromTheMatchingTerm)
{
    ASSERT_TRUE(Match(QStringLiteral("hello there world"), QStringLiteral("hello *"), true));
    EXPECT_EQ(context.Captures(), QStringList{"there world"});
    ASSERT_TRUE(Match(QStringLiteral("12+30"), QStringLiteral("/^(\\d+)\\+(\\d+)$"), true));
    EXPECT_EQ(context.Captures(), (QStringList{"12", "30"}));
    // Empty groups count; a group that took no part is empty.
    EXPECT_FALSE(Match(QStringLiteral("ab"), QStringLiteral("a*b?"), true));
    ASSERT_TRUE(Match(QStringLiteral("axb"), QStringLiteral("a*?"), true));
    EXPECT_EQ(context.Captures(), (QStringList{"x", "b"}));
    ASSERT_TRUE(Match(QStringLiteral("a"), QStringLiteral("/a(b)?"), true));
    EXPECT_EQ(context.Captures(), QStringList{QString()});
    // Without the capture flag, or when nothing matches, the captures stay.
    ASSERT_TRUE(Match(QStringLiteral("zz"), QStringLiteral("z*"), false));
    EXPECT_FALSE(Match(QStringLiteral("zz"), QStringLiteral("y*"), true));
    EXPECT_EQ(context.Captures(), QStringList{QString()});
    // A negated term that holds captures nothing; an empty mask empties the captures.
    ASSERT_TRUE(Match(QStringLiteral("zz"), QStringLiteral("-y*"), true));
    EXPECT_EQ(context.Captures(), QStringList{QString()});
    ASSERT_TRUE(Match(QStringLiteral("zz"), QString(), true));
    EXPECT_TRUE(context.Captures().isEmpty());
}

TEST_F(MacroMaskTest, EventValuesAreLiteralInPatterns)
{
    // A nick such as "a*" or "x(" is taken as it stands, never as a pattern.
    bed.Server().status.currentNick = QStringLiteral("foo\\");
    CIrcMessage odd = bed.Message(QStringLiteral(":a*!u@h PRIVMSG #c :x( {2} \\"));
    CMacroContext oddContext(bed.engine->Environment(), odd);
    EXPECT_TRUE(MatchMask(oddContext, QStringLiteral("a*"), QStringLiteral("%n"), false));
    EXPECT_FALSE(MatchMask(oddContext, QStringLiteral("abc"), QStringLiteral("%n"), false));
    EXPECT_TRUE(MatchMask(oddContext, QStringLiteral("say x( {2} \\!"), QStringLiteral("say %m!"), false));
    EXPECT_TRUE(MatchMask(oddContext, QStringLiteral("a*: long text"), QStringLiteral("%n: *"), true));
    EXPECT_EQ(oddContext.Captures(), QStringList{"long text"});
    // "%me" with a nick that ends in a backslash.
    EXPECT_TRUE(MatchMask(oddContext, QStringLiteral("foo\\!u@h"), QStringLiteral("%me"), false));
    EXPECT_FALSE(MatchMask(oddContext, QStringLiteral("foo\\x!u@h"), QStringLiteral("%me"), false));
}

TEST_F(MacroMaskTest, OwnPrefixIsCaseSensitiveAndWhole)
{
    bed.Server().status.currentNick = QStringLiteral("Me.x");
    EXPECT_TRUE(Match(QStringLiteral("Me.x!mine@my.host"), QStringLiteral("%me")));
    EXPECT_FALSE(Match(QStringLiteral("me.x!mine@my.host"), QStringLiteral("%me")));
    EXPECT_FALSE(Match(QStringLiteral("Me.xy!mine@my.host"), QStringLiteral("%me")));
    EXPECT_FALSE(Match(QStringLiteral("Meax!mine@my.host"), QStringLiteral("%me")));
    EXPECT_TRUE(Match(QStringLiteral("bob!u@h"), QStringLiteral("-%me")));
}

TEST_F(MacroMaskTest, ListFilesHoldMasks)
{
    bed.WriteDataFile(QStringLiteral("friends"), "alice\r\n\r\nbo* said *\r\n/^(c)(a)rol$\r\n");
    EXPECT_TRUE(Match(QStringLiteral("alice"), QStringLiteral("$List(friends)")));
    EXPECT_TRUE(Match(QStringLiteral("ALICE"), QStringLiteral("$LIST(friends)")));
    EXPECT_FALSE(Match(QStringLiteral("dave"), QStringLiteral("$List(friends)")));
    EXPECT_TRUE(Match(QStringLiteral("dave"), QStringLiteral("-$List(friends)")));
    ASSERT_TRUE(Match(QStringLiteral("bob said hi"), QStringLiteral("$List(friends)"), true));
    EXPECT_EQ(context.Captures(), (QStringList{"b", "hi"}));
    ASSERT_TRUE(Match(QStringLiteral("carol"), QStringLiteral("$List(friends)"), true));
    EXPECT_EQ(context.Captures(), (QStringList{"c", "a"}));
    // A negated list term whose line matched is false, and the captures stay as they were.
    EXPECT_FALSE(Match(QStringLiteral("bob said yo"), QStringLiteral("-$List(friends)"), true));
    EXPECT_EQ(context.Captures(), (QStringList{"c", "a"}));
    // The file name may come from a key: %c is "#c".
    bed.WriteDataFile(QStringLiteral("#c"), "bob\r\n");
    EXPECT_TRUE(Match(QStringLiteral("bob"), QStringLiteral("$List(%c)")));
}

TEST_F(MacroMaskTest, ListFilesThatNameThemselvesEnd)
{
    bed.WriteDataFile(QStringLiteral("loop"), "$List(loop)\r\n");
    bed.WriteDataFile(QStringLiteral("ping"), "$List(pong)\r\n");
    bed.WriteDataFile(QStringLiteral("pong"), "$List(ping)\r\nlast\r\n");
    EXPECT_FALSE(Match(QStringLiteral("x"), QStringLiteral("$List(loop)")));
    EXPECT_TRUE(Match(QStringLiteral("last"), QStringLiteral("$List(ping)")));
    EXPECT_EQ(context.Nesting(), 0);
}

TEST_F(MacroMaskTest, ListFileNamesStayInTheFolder)
{
    // A value that would lead out of the macro file folder names no file.
    QFile outside(bed.paths.macroFolder + QStringLiteral("secret"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("x\r\n");
    outside.close();
    CIrcMessage sneaky = bed.Message(QStringLiteral(":../secret!u@h PRIVMSG #c :..\\secret"));
    CMacroContext sneakyContext(bed.engine->Environment(), sneaky);
    EXPECT_FALSE(MatchMask(sneakyContext, QStringLiteral("x"), QStringLiteral("$List(%n)"), false));
    EXPECT_FALSE(MatchMask(sneakyContext, QStringLiteral("x"), QStringLiteral("$List(%m)"), false));
    // The author may name it.
    EXPECT_TRUE(MatchMask(sneakyContext, QStringLiteral("x"), QStringLiteral("$List(..\\secret)"), false));
}

TEST_F(MacroMaskTest, GroupTermsUseTheEventsChannelOrServer)
{
    bed.settings.userGroups[2].masks = QStringList{QStringLiteral("carol!*@*")};
    bed.tree.Records().FindChannelItem(bed.channel)->groupMasks[3] = QStringList{QStringLiteral("dave!*@*")};
    bed.Server().groupMasks[4] = QStringList{QStringLiteral("erin!*@*")};
    EXPECT_TRUE(Match(QStringLiteral("carol!c@h"), QStringLiteral("$Group(3)")));
    EXPECT_FALSE(Match(QStringLiteral("carol!c@h"), QStringLiteral("$Group(4)")));
    EXPECT_TRUE(Match(QStringLiteral("dave!d@h"), QStringLiteral("$Group(4)")));
    EXPECT_TRUE(Match(QStringLiteral("erin!e@h"), QStringLiteral("$GROUP( 5)")));
    // An event without that channel looks at the server's masks only.
    CIrcMessage other = bed.Message(QStringLiteral(":bob!u@h PRIVMSG #elsewhere :hi"));
    CMacroContext otherContext(bed.engine->Environment(), other);
    EXPECT_FALSE(MatchMask(otherContext, QStringLiteral("dave!d@h"), QStringLiteral("$Group(4)"), false));
    EXPECT_TRUE(MatchMask(otherContext, QStringLiteral("erin!e@h"), QStringLiteral("$Group(5)"), false));
}

TEST(MacroWildcardPattern, AuthorCharactersAndValues)
{
    struct Case
    {
        const char16_t* expanded;
        std::vector<CFormat::CValueSpan> values;
        const char16_t* pattern;
    } cases[] = {
        {u"a*b?c", {}, u"a(.*)b(.)c"},
        {u"*x", {}, u"(.*)x"},
        {u"\\*", {}, u"\\*"},
        {u"^$[]+|().", {}, u"\\^\\$\\[\\]\\+\\|\\(\\)\\."},
        {u"n*!x", {{0, 2}}, u"n\\*!x"},
        {u"\\*", {{0, 1}}, u"\\\\(.*)"}, // a value's backslash does not escape the author's "*"
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardTermPattern(QString::fromUtf16(c.expanded), c.values), QString::fromUtf16(c.pattern));
}

} // namespace
