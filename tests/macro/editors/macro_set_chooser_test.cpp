#include "support/temp_profile.h"

#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "macro/editors/macro_set_chooser.h"
#include "macro/rules/macro_sets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class MacroSetChooserTest : public testing::Test
{
protected:
    MacroSetChooserTest()
    {
        folder = temp.Path(QStringLiteral("macro"));
        QDir().mkpath(folder);
        for (const char* name : {"マクロ01", "マクロ02", "greet"}) {
            CMacroRule rule;
            rule.eventMask = QString::fromUtf8(name);
            sets.WriteMacroFile(File(QString::fromUtf8(name)), {rule});
        }
        CServerItem first;
        first.name = QStringLiteral("alpha");
        first.macroSets = {QStringLiteral("greet")};
        alpha = tree.AddItem(kTreeRoot, first.name, kKindServerDisconnected, &first);
        CServerItem second;
        second.name = QStringLiteral("beta");
        second.macroSets = {QStringLiteral("マクロ02"), QStringLiteral("greet")};
        beta = tree.AddItem(kTreeRoot, second.name, kKindServerDisconnected, &second);
        chooser.Load();
    }

    QString File(const QString& name) const { return folder + u'/' + name + QStringLiteral(".cmf"); }
    QStringList RowNames() const
    {
        QStringList names;
        for (const CMacroSetChooser::Row& row : chooser.Rows())
            names.append(row.name);
        return names;
    }
    QStringList SetNames() const
    {
        QStringList names;
        for (const auto& [name, rules] : sets.Sets())
            names.append(name);
        return names;
    }
    const std::set<QString>& SetsOf(ItemId server) { return tree.Records().FindServerItem(server)->macroSets; }
    int Row(const QString& name) const { return int(RowNames().indexOf(name)); }

    TempFolder temp;
    QString folder;
    CSettings settings;
    CServerTree tree{settings};
    CMacroSets sets;
    ItemId alpha = kNoItem;
    ItemId beta = kNoItem;
    CMacroSetChooser chooser{sets, tree, temp.Path(QStringLiteral("macro"))};
};

TEST_F(MacroSetChooserTest, RowsInNameOrderMarkedAsTheServersUseThem)
{
    ASSERT_EQ(chooser.Columns().size(), 2u);
    EXPECT_EQ(chooser.Columns()[0].name, QStringLiteral("alpha"));
    EXPECT_EQ(chooser.Columns()[1].server, beta);
    EXPECT_EQ(RowNames(), (QStringList{"greet", "マクロ01", "マクロ02"}));
    EXPECT_TRUE(chooser.IsMarked(Row("greet"), 0));
    EXPECT_TRUE(chooser.IsMarked(Row("greet"), 1));
    EXPECT_FALSE(chooser.IsMarked(Row("マクロ02"), 0));
    EXPECT_TRUE(chooser.IsMarked(Row("マクロ02"), 1));
    EXPECT_FALSE(chooser.ToggleMark(0, 2));
    EXPECT_FALSE(chooser.ToggleMark(3, 0));
}

TEST_F(MacroSetChooserTest, NewTakesTheFirstFreeNumber)
{
    const int row = chooser.New();
    ASSERT_EQ(row, 3);
    EXPECT_EQ(chooser.Selected(), 3);
    EXPECT_EQ(chooser.Rows()[3].name, QStringLiteral("マクロ03"));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("マクロ03"))));
    EXPECT_EQ(QFile(File(QStringLiteral("マクロ03"))).size(), 0);
    ASSERT_NE(sets.Find(QStringLiteral("マクロ03")), nullptr);
    EXPECT_TRUE(sets.Find(QStringLiteral("マクロ03"))->empty());
}

TEST_F(MacroSetChooserTest, NewSkipsNamesOfOtherCaseAndFilesThatNoRowShows)
{
    ASSERT_TRUE(chooser.Rename(Row("greet"), QStringLiteral("マクロ03")));
    temp.WriteBytes(QStringLiteral("macro/マクロ04.cmf"), "1\tPrivmsg\r\n");
    EXPECT_EQ(chooser.FreeName(), QStringLiteral("マクロ05"));
    ASSERT_EQ(chooser.New(), 3);
    // The file that no row showed is left as it was.
    EXPECT_EQ(temp.ReadBytes(QStringLiteral("macro/マクロ04.cmf")), QByteArray("1\tPrivmsg\r\n"));
}

TEST_F(MacroSetChooserTest, RenameMovesTheFileAndTheSet)
{
    ASSERT_TRUE(chooser.Rename(Row("greet"), QStringLiteral("hello")));
    EXPECT_EQ(RowNames(), (QStringList{"hello", "マクロ01", "マクロ02"}));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("greet"))));
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("hello"))));
    EXPECT_EQ(SetNames(), (QStringList{"hello", "マクロ01", "マクロ02"}));
    EXPECT_EQ(sets.Find(QStringLiteral("hello"))->front().eventMask, QStringLiteral("greet"));
    // The marks stay with the row and reach the servers under the new name.
    chooser.Apply();
    EXPECT_EQ(SetsOf(alpha), (std::set<QString>{"hello"}));
}

TEST_F(MacroSetChooserTest, RefusedRenamesChangeNothing)
{
    const char* const refused[] = {"GREET", "Greet", "マクロ01", "", "a/b", "a\\b", "..", "..\\up", "../up", "x..y"};
    for (const char* name : refused) {
        EXPECT_FALSE(chooser.Rename(Row("greet"), QString::fromUtf8(name))) << name;
        EXPECT_EQ(RowNames(), (QStringList{"greet", "マクロ01", "マクロ02"})) << name;
        EXPECT_EQ(SetNames(), (QStringList{"greet", "マクロ01", "マクロ02"})) << name;
        EXPECT_TRUE(QFile::exists(File(QStringLiteral("greet")))) << name;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(QDir(temp.Path(QString())).entryList(QDir::Files).size(), 0);
}

TEST_F(MacroSetChooserTest, ARenameWhoseFileCannotMoveChangesNothing)
{
    QFile::remove(File(QStringLiteral("greet")));
    EXPECT_FALSE(chooser.Rename(Row("greet"), QStringLiteral("hello")));
    EXPECT_EQ(RowNames(), (QStringList{"greet", "マクロ01", "マクロ02"}));
    EXPECT_NE(sets.Find(QStringLiteral("greet")), nullptr);
}

TEST_F(MacroSetChooserTest, CopyMakesAFileAndASetOfTheFreeName)
{
    chooser.Select(Row("greet"));
    ASSERT_EQ(chooser.CopySelected(), 0);
    EXPECT_EQ(RowNames(), (QStringList{"マクロ03", "greet", "マクロ01", "マクロ02"}));
    EXPECT_EQ(chooser.Selected(), 0);
    EXPECT_EQ(temp.ReadBytes(QStringLiteral("macro/マクロ03.cmf")), temp.ReadBytes(QStringLiteral("macro/greet.cmf")));
    ASSERT_NE(sets.Find(QStringLiteral("マクロ03")), nullptr);
    EXPECT_EQ(*sets.Find(QStringLiteral("マクロ03")), *sets.Find(QStringLiteral("greet")));
    EXPECT_FALSE(chooser.IsMarked(0, 0));

    chooser.Select(-1);
    EXPECT_EQ(chooser.CopySelected(), -1);
}

TEST_F(MacroSetChooserTest, DeleteReachesTheServersOnlyWhenApplied)
{
    chooser.Select(Row("greet"));
    ASSERT_TRUE(chooser.DeleteSelected());
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("greet"))));
    EXPECT_EQ(RowNames(), (QStringList{"マクロ01", "マクロ02"}));
    EXPECT_EQ(sets.Find(QStringLiteral("greet")), nullptr);
    EXPECT_EQ(SetsOf(beta), (std::set<QString>{"greet", "マクロ02"}));
    chooser.Apply();
    EXPECT_EQ(SetsOf(alpha), std::set<QString>{});
    EXPECT_EQ(SetsOf(beta), std::set<QString>{"マクロ02"});
}

TEST_F(MacroSetChooserTest, ADeleteWhoseFileCannotGoKeepsTheRow)
{
    QFile::remove(File(QStringLiteral("greet")));
    chooser.Select(Row("greet"));
    EXPECT_FALSE(chooser.DeleteSelected());
    EXPECT_EQ(RowNames(), (QStringList{"greet", "マクロ01", "マクロ02"}));
    EXPECT_NE(sets.Find(QStringLiteral("greet")), nullptr);
}

TEST_F(MacroSetChooserTest, ApplyGivesEachServerItsMarkedRows)
{
    ASSERT_TRUE(chooser.ToggleMark(Row("マクロ01"), 0));
    ASSERT_TRUE(chooser.ToggleMark(Row("greet"), 1));
    CServerItem* gone = tree.Records().FindServerItem(beta);
    gone->macroSets = {QStringLiteral("unknown")};
    chooser.Apply();
    EXPECT_EQ(SetsOf(alpha), (std::set<QString>{"greet", "マクロ01"}));
    EXPECT_EQ(SetsOf(beta), std::set<QString>{"マクロ02"});

    // A server deleted since the chooser opened is skipped.
    tree.DeleteItem(beta);
    chooser.ToggleMark(Row("マクロ01"), 1);
    chooser.Apply();
    EXPECT_EQ(SetsOf(alpha), (std::set<QString>{"greet", "マクロ01"}));
}

} // namespace
