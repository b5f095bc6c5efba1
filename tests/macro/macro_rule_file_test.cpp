#include "macro/rules/macro_file.h"
#include "macro/rules/macro_sets.h"

#include "support/temp_profile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

CMacroRule SampleRule()
{
    CMacroRule rule;
    rule.enabled = 1;
    rule.eventMask = QStringLiteral("PRIVMSG,NOTICE");
    rule.senderMask = QStringLiteral("%me");
    rule.channelMask = QStringLiteral("#日本語");
    rule.textMask = QStringLiteral("/^(\\d+)\\+(\\d+)$");
    rule.ownStatus = 3;
    rule.senderStatus = 2;
    rule.action.command = QStringLiteral("Send");
    rule.action.param1 = QStringLiteral("%n");
    rule.action.param2 = QStringLiteral("hello %n $Rnd(3)");
    rule.action.probability = 50;
    rule.action.stop = 1;
    return rule;
}

TEST(MacroRuleFile, TwelveFieldsRoundTrip)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("greeting.cmf"));
    CMacroRule empty;
    empty.enabled = 0;
    empty.action.command.clear();
    empty.action.probability = 0;
    const CMacroRuleList rules{SampleRule(), CMacroRule{}, empty};
    ASSERT_TRUE(SaveMacroFile(path, rules));
    EXPECT_EQ(
        folder.ReadBytes(QStringLiteral("greeting.cmf")),
        QByteArray("1\tPRIVMSG,NOTICE\t%me\t#\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\t/^(\\d+)\\+(\\d+)$\t3\t2\tSend\t%n\t"
                   "hello %n $Rnd(3)\t50\t1\r\n"
                   "1\t\t\t\t\t0\t0\tVoid\t\t\t100\t0\r\n"
                   "0\t\t\t\t\t0\t0\t\t\t\t0\t0\r\n"));
    CMacroRuleList read{SampleRule()};
    ASSERT_TRUE(ReadMacroFile(path, read));
    EXPECT_EQ(read, rules);
}

TEST(MacroRuleFile, LinesAsRules)
{
    struct Case
    {
        const char* line;
        int enabled;
        const char* eventMask;
        const char* command;
        int probability;
        int stop;
    } cases[] = {
        {"", 0, "", "", 0, 0},  // an empty line: a disabled rule
        {"1", 1, "", "", 0, 0}, // too few fields: never fires
        {"1\tJOIN\t\t\t\t0\t0\tVoid\t\t\t100\t0", 1, "JOIN", "Void", 100, 0},
        {"  +7x\tJOIN\t\t\t\t0\t0\tVoid\t\t\t 55%\t1\textra\tmore", 7, "JOIN", "Void", 55, 1}, // read as _wtoi
        {"1\t\t\t\t\t0\t0\tAppendAlies", 1, "", "AppendAlias", 0, 0},
        {"1\t\t\t\t\t0\t0\tRemoveAlies", 1, "", "RemoveAlias", 0, 0},
        {"1\t\t\t\t\t0\t0\tClearAlies", 1, "", "ClearAlias", 0, 0},
        {"1\t\t\t\t\t0\t0\tremovealies", 1, "", "removealies", 0, 0}, // only the exact spelling is corrected
        {"x\t\t\t\t\t-3\t0\tVoid", 0, "", "Void", 0, 0},
    };
    for (const Case& c : cases) {
        const CMacroRule rule = ParseMacroRuleLine(QString::fromUtf8(c.line));
        EXPECT_EQ(rule.enabled, c.enabled) << c.line;
        EXPECT_EQ(rule.eventMask, QString::fromUtf8(c.eventMask)) << c.line;
        EXPECT_EQ(rule.action.command, QString::fromUtf8(c.command)) << c.line;
        EXPECT_EQ(rule.action.probability, c.probability) << c.line;
        EXPECT_EQ(rule.action.stop, c.stop) << c.line;
    }
    EXPECT_EQ(ParseMacroRuleLine(QStringLiteral("x\t\t\t\t\t-3")).ownStatus, -3);
}

TEST(MacroRuleFile, ReadingKeepsEveryLineAndCutsLongOnes)
{
    TempFolder folder;
    const QByteArray longField(5000, 'a');
    folder.WriteBytes(QStringLiteral("r.cmf"), "1\tJOIN\n\n1\t" + longField + "\r\n0\tPART");
    CMacroRuleList rules;
    ASSERT_TRUE(ReadMacroFile(folder.Path(QStringLiteral("r.cmf")), rules));
    // The long line comes in two pieces of at most 4095 characters, each a rule of its own.
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_EQ(rules[0].eventMask, u"JOIN");
    EXPECT_EQ(rules[1].enabled, 0);
    EXPECT_EQ(rules[2].eventMask.size(), 4095 - 2);
    EXPECT_EQ(rules[3].enabled, 0);
    EXPECT_EQ(rules[3].eventMask, QString());
    EXPECT_EQ(rules[4].eventMask, u"PART");
}

TEST(MacroRuleFile, ShiftJisFileIsRead)
{
    TempFolder folder;
    folder.WriteBytes(QStringLiteral("sj.cmf"), "1\t\t\t#\x93\xfa\x96\x7b\r\n");
    CMacroRuleList rules;
    ASSERT_TRUE(ReadMacroFile(folder.Path(QStringLiteral("sj.cmf")), rules));
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].channelMask, QStringLiteral("#日本"));
}

TEST(MacroRuleFile, MissingFileLeavesTheListAlone)
{
    CMacroRuleList rules{SampleRule()};
    EXPECT_FALSE(ReadMacroFile(QStringLiteral("/nonexistent/x.cmf"), rules));
    EXPECT_EQ(rules.size(), 1u);
}

TEST(MacroSets, FilesBecomeSetsInOrdinalNameOrder)
{
    TempFolder folder;
    folder.WriteBytes(QStringLiteral("greeting.cmf"), "1\tJOIN\r\n");
    folder.WriteBytes(QStringLiteral("Greeting.cmf"), "1\tPART\r\n1\tQUIT\r\n");
    folder.WriteBytes(QStringLiteral("a.b.cmf"), "\r\n");
    folder.WriteBytes(QStringLiteral("notes.txt"), "1\tJOIN\r\n");
    QDir(folder.Path(QString())).mkdir(QStringLiteral("dir.cmf"));

    CMacroSets sets;
    sets.SetRules(QStringLiteral("stale"), {});
    sets.LoadMacroFiles(folder.Path(QString()));
    QStringList names;
    for (const auto& [name, rules] : sets.Sets())
        names << name;
    EXPECT_EQ(names, (QStringList{"Greeting", "a.b", "greeting"}));
    EXPECT_EQ(sets.Find(QStringLiteral("Greeting"))->size(), 2u);
    EXPECT_EQ(sets.Find(QStringLiteral("greeting"))->at(0).eventMask, u"JOIN");
    EXPECT_EQ(sets.Find(QStringLiteral("a.b"))->size(), 1u);
    EXPECT_EQ(sets.Find(QStringLiteral("stale")), nullptr);
}

TEST(MacroSets, WritingReplacesTheSetAndTheFileWhole)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("main.cmf"));
    CMacroSets sets;
    const CMacroSets::Rules before = sets.Find(QStringLiteral("main"));
    ASSERT_TRUE(sets.WriteMacroFile(path, {SampleRule()}));
    const CMacroSets::Rules first = sets.Find(QStringLiteral("main"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(sets.WriteMacroFile(path, {CMacroRule{}, CMacroRule{}}));
    // A reader that took the old rules keeps them; the set has the new ones.
    EXPECT_EQ(first->size(), 1u);
    EXPECT_EQ(sets.Find(QStringLiteral("main"))->size(), 2u);
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("main.cmf")).count('\n'), 2);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files), QStringList{"main.cmf"});
    EXPECT_EQ(before, nullptr);

    // A file that cannot be made: false, and the set holds the rules all the same.
    EXPECT_FALSE(sets.WriteMacroFile(folder.Path(QStringLiteral("missing/other.cmf")), {SampleRule()}));
    ASSERT_NE(sets.Find(QStringLiteral("other")), nullptr);
    EXPECT_EQ(sets.Find(QStringLiteral("other"))->size(), 1u);
}

} // namespace
