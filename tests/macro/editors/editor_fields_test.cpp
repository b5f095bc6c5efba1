#include "macro/editors/action_fields.h"
#include "macro/editors/action_table.h"
#include "macro/editors/browse_file.h"
#include "macro/editors/editable_rows.h"
#include "macro/editors/editor_rows_text.h"
#include "macro/editors/row_buttons.h"

#include <gtest/gtest.h>

namespace {

int ActionPosition(const char16_t* name)
{
    return FindEditorAction(QString::fromUtf16(name));
}

struct BitsCase
{
    const char16_t* word;
    int bits;
};

TEST(EditorTables, ActionsUseTheirFields)
{
    const BitsCase cases[] = {
        {u"Void", 0},       {u"Print", 3}, {u"Raw", 2},       {u"Join", 1},       {u"DCCSend", 7},
        {u"ClearAlias", 1}, {u"Open", 7},  {u"Menu", 2},      {u"Sound", 6},      {u"SelectItem", 1},
        {u"DllCall", 3},    {u"menu", 2},  {u"CTCPQUERY", 3}, {u"NoSuchWord", 3}, {u"", 3},
    };
    for (const BitsCase& c : cases)
        EXPECT_EQ(ActionFieldBits(QString::fromUtf16(c.word)), c.bits) << QString::fromUtf16(c.word).toStdString();
    ASSERT_EQ(EditorActions().size(), 26u);
    EXPECT_EQ(QString::fromUtf16(EditorActions().front().name), QStringLiteral("Void"));
    EXPECT_EQ(QString::fromUtf16(EditorActions().back().name), QStringLiteral("DllCall"));
}

TEST(EditorTables, EventsUseTheirMasksAndATypedMaskUsesBoth)
{
    const BitsCase cases[] = {
        {u"Privmsg", 3}, {u"Join", 1}, {u"Invite", 1}, {u"Quit", 2},  {u"CTCPReply", 3},
        {u"join", 3},    {u"J*", 3},   {u"", 3},       {u"Quit ", 3},
    };
    for (const BitsCase& c : cases)
        EXPECT_EQ(EventFieldBits(QString::fromUtf16(c.word)), c.bits) << QString::fromUtf16(c.word).toStdString();
    EXPECT_EQ(EditorEvents().size(), 13u);
}

TEST(EditorTables, InformationChoicesOfTheCtcpQueriesAndWindowStates)
{
    EXPECT_EQ(InformationChoices(QStringLiteral("CTCPQuery")),
              (QStringList{"PING", "TIME", "USERINFO", "CLIENTINFO", "VERSION"}));
    EXPECT_EQ(InformationChoices(QStringLiteral("Window")), (QStringList{"Maximize", "Minimize", "Restore", "Exit"}));
    EXPECT_TRUE(InformationChoices(QStringLiteral("Print")).isEmpty());
}

struct StoreCase
{
    const char16_t* chosen;
    const char16_t* param1;
    const char16_t* param2;
};

TEST(EntryForm, ChoosingAnActionStoresOnlyTheFieldsItUses)
{
    const StoreCase cases[] = {
        {u"Join", u"#typed", u""}, {u"Raw", u"", u"info typed"},   {u"Print", u"#typed", u"info typed"},
        {u"Void", u"", u""},       {u"Sound", u"", u"info typed"},
    };
    for (const StoreCase& c : cases) {
        CPopupMenuItem entry;
        entry.caption = QStringLiteral("old");
        entry.depth = 2;
        entry.action.command = QStringLiteral("Print");
        CMenuEntryForm form(entry);
        form.caption = QStringLiteral("new");
        form.action.target = QStringLiteral("#typed");
        form.action.information = QStringLiteral("info typed");
        form.action.ChooseAction(ActionPosition(c.chosen));
        form.StoreInto(entry);
        EXPECT_EQ(entry.action.command, QString::fromUtf16(c.chosen));
        EXPECT_EQ(entry.action.param1, QString::fromUtf16(c.param1)) << QString::fromUtf16(c.chosen).toStdString();
        EXPECT_EQ(entry.action.param2, QString::fromUtf16(c.param2)) << QString::fromUtf16(c.chosen).toStdString();
        EXPECT_EQ(entry.caption, QStringLiteral("new"));
        EXPECT_EQ(entry.depth, 2);
    }
}

TEST(EntryForm, ChoosingOffersTheActionsInformation)
{
    CActionFields fields;
    EXPECT_EQ(fields.ChooseAction(ActionPosition(u"Window")).size(), 4);
    EXPECT_TRUE(fields.ChooseAction(ActionPosition(u"Send")).isEmpty());
    // A position outside the list changes nothing.
    EXPECT_TRUE(fields.ChooseAction(99).isEmpty());
    EXPECT_EQ(fields.command, QStringLiteral("Send"));
}

TEST(RuleForm, EventsStoreOnlyTheMasksTheyUse)
{
    const struct
    {
        const char16_t* event;
        bool channel;
        bool text;
    } cases[] = {{u"Join", true, false}, {u"Quit", false, true}, {u"Privmsg", true, true}, {u"JOIN", true, true}};
    for (const auto& c : cases) {
        CMacroRule rule;
        CMacroRuleForm form(rule);
        form.eventMask = QString::fromUtf16(c.event);
        form.senderMask = QStringLiteral("*!*@*");
        form.channelMask = QStringLiteral("#typed");
        form.textMask = QStringLiteral("hello*");
        ASSERT_TRUE(form.StoreInto(rule));
        EXPECT_EQ(rule.eventMask, QString::fromUtf16(c.event));
        EXPECT_EQ(rule.senderMask, QStringLiteral("*!*@*"));
        EXPECT_EQ(rule.channelMask, c.channel ? QStringLiteral("#typed") : QString());
        EXPECT_EQ(rule.textMask, c.text ? QStringLiteral("hello*") : QString());
    }
}

TEST(RuleForm, ChoosingAnEventSetsTheMask)
{
    CMacroRuleForm form{CMacroRule()};
    EXPECT_FALSE(form.CanAccept());
    form.ChooseEvent(1);
    EXPECT_EQ(form.eventMask, QStringLiteral("Join"));
    EXPECT_TRUE(form.CanAccept());
}

TEST(RuleForm, TheProbabilityIsAWholeNumberFromZeroToHundred)
{
    const struct
    {
        const char* typed;
        bool accepted;
        int value;
    } cases[] = {{"0", true, 0},   {"100", true, 100}, {" 42 ", true, 42}, {"101", false, 0},
                 {"-1", false, 0}, {"abc", false, 0},  {"", false, 0},     {"5.5", false, 0}};
    for (const auto& c : cases) {
        CMacroRule rule;
        rule.action.probability = 77;
        rule.textMask = QStringLiteral("kept");
        CMacroRuleForm form(rule);
        form.eventMask = QStringLiteral("Privmsg");
        form.textMask = QStringLiteral("changed");
        form.probability = QString::fromLatin1(c.typed);
        form.stop = true;
        EXPECT_EQ(form.StoreInto(rule), c.accepted) << c.typed;
        EXPECT_EQ(rule.action.probability, c.accepted ? c.value : 77) << c.typed;
        EXPECT_EQ(rule.textMask, c.accepted ? QStringLiteral("changed") : QStringLiteral("kept")) << c.typed;
        EXPECT_EQ(rule.action.stop, c.accepted ? 1 : 0) << c.typed;
    }
}

TEST(RuleForm, TheStatusesAndEnabledFlagPassThrough)
{
    CMacroRule rule;
    rule.enabled = 0;
    rule.ownStatus = 3;
    rule.senderStatus = 2;
    CMacroRuleForm form(rule);
    EXPECT_EQ(form.probability, QStringLiteral("100"));
    form.eventMask = QStringLiteral("Join");
    form.ownStatus = 4;
    ASSERT_TRUE(form.StoreInto(rule));
    EXPECT_EQ(rule.enabled, 0);
    EXPECT_EQ(rule.ownStatus, 4);
    EXPECT_EQ(rule.senderStatus, 2);
}

struct BrowseCase
{
    const char* command;
    const char* information;
    const char* filter;
    const char* file;
    const char* chosen;
    const char* result;
};

TEST(Browse, TheFileOfTheInformationAndWhatFollowsIt)
{
    const BrowseCase cases[] = {
        {"Open", "\"/opt/my tools/run\" -a -b", "All files (*)", "/opt/my tools/run", "/usr/bin/new tool",
         "\"/usr/bin/new tool\" -a -b"},
        {"Open", "prog arg", "All files (*)", "prog", "/bin/ls", "/bin/ls arg"},
        {"Open", "prog", "All files (*)", "prog", "/bin/my ls", "\"/bin/my ls\""},
        {"Open", "", "All files (*)", "", "/bin/ls", "/bin/ls"},
        {"Sound", "a b.wav", "Wave files (*.wav)", "a b.wav", "/s/x y.wav", "/s/x y.wav"},
        {"DCCSend", "\"a b\" c", "All files (*)", "\"a b\" c", "/f/g h", "/f/g h"},
    };
    for (const BrowseCase& c : cases) {
        const CBrowseRequest request =
            MakeBrowseRequest(QString::fromLatin1(c.command), QString::fromLatin1(c.information));
        EXPECT_EQ(request.filter, QString::fromLatin1(c.filter)) << c.information;
        EXPECT_EQ(request.file, QString::fromLatin1(c.file)) << c.information;
        EXPECT_EQ(BrowsedInformation(request, QString::fromLatin1(c.chosen)), QString::fromLatin1(c.result))
            << c.information;
    }
}

TEST(RowTexts, StatusCellsOfTheConditions)
{
    const QString own[] = {"", "+o", "-o", "+a", "-a", "", ""};
    const int ownValues[] = {0, 1, 2, 3, 4, 5, -1};
    for (size_t i = 0; i < std::size(ownValues); ++i)
        EXPECT_EQ(OwnStatusCell(ownValues[i]), own[i]) << ownValues[i];
    const QString sender[] = {"", "+o", "-o", ""};
    for (int value = 0; value < 4; ++value)
        EXPECT_EQ(SenderStatusCell(value), sender[value]) << value;
}

TEST(RowTexts, ARuleRow)
{
    CMacroRule rule;
    rule.eventMask = QStringLiteral("Join");
    rule.senderMask = QStringLiteral("-%me");
    rule.channelMask = QStringLiteral("#c");
    rule.ownStatus = 1;
    rule.senderStatus = 2;
    rule.action.command = QStringLiteral("GiveOp");
    rule.action.param1 = QStringLiteral("%c");
    rule.action.param2 = QStringLiteral("%n");
    rule.action.probability = 50;
    rule.action.stop = 1;
    EXPECT_EQ(MacroRuleCells(rule),
              (QStringList{"Join", "-%me", "#c", "", "+o", "-o", "GiveOp", "%c", "%n", "50%", QStringLiteral("○")}));
    rule.action.stop = 0;
    EXPECT_EQ(MacroRuleCells(rule).back(), QString());
    EXPECT_EQ(MacroEditorCaption(QStringLiteral("greeting")), QStringLiteral("マクロの編集 - greeting"));
    EXPECT_EQ(ResourceNameList(61466).size(), 11);
}

TEST(RowTexts, AnEntryRowAndTheLevels)
{
    CPopupMenuItem entry;
    entry.caption = QStringLiteral("Topic");
    entry.depth = 2;
    entry.action = {QStringLiteral("Topic"), QStringLiteral("%a"), QStringLiteral("%s")};
    EXPECT_EQ(MenuEntryCells(entry), (QStringList{"2", "Topic", "Topic", "%a", "%s"}));
    const int levels[][2] = {{0, 1}, {1, 2}, {2, 0}, {5, 0}, {-1, 0}};
    for (const auto& level : levels)
        EXPECT_EQ(NextMenuDepth(level[0]), level[1]) << level[0];
    EXPECT_EQ(ResourceNameList(61463), (QStringList{"階層", "項目名", "動作", "動作先", "動作の情報"}));
}

TEST(EditableRows, InsertCopyDeleteAndMove)
{
    CEditableRows<int> rows({10, 20, 30});
    EXPECT_FALSE(rows.CanEdit());
    EXPECT_FALSE(rows.CanMoveUp());
    EXPECT_FALSE(rows.CanMoveDown());
    EXPECT_EQ(rows.Insert(40), 3);
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_FALSE(rows.CanMoveDown());
    EXPECT_TRUE(rows.CanMoveUp());

    rows.Select(0);
    EXPECT_FALSE(rows.CanMoveUp());
    EXPECT_TRUE(rows.CanMoveDown());
    EXPECT_EQ(rows.Insert(15), 1);
    EXPECT_EQ(rows.Selected(), 1);
    EXPECT_TRUE(rows.CopySelected());
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 15, 15, 20, 30, 40}));
    EXPECT_EQ(rows.Selected(), 2);
    EXPECT_TRUE(rows.MoveDown());
    EXPECT_TRUE(rows.MoveDown());
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 15, 20, 30, 15, 40}));
    EXPECT_EQ(rows.Selected(), 4);
    EXPECT_TRUE(rows.MoveUp());
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 15, 20, 15, 30, 40}));
    EXPECT_EQ(rows.Selected(), 3);
    EXPECT_TRUE(rows.DeleteSelected());
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 15, 20, 30, 40}));
    EXPECT_EQ(rows.Selected(), -1);
    EXPECT_FALSE(rows.DeleteSelected());
    EXPECT_FALSE(rows.CopySelected());

    rows.Select(9);
    EXPECT_EQ(rows.Selected(), -1);
}

// The ids of the popup-menu editor's buttons, Level (2075) among them but not a list command.
constexpr CRowButtonIds kButtons{2071, 2072, 2073, 2074, 2076, 2077};

TEST(RowButtons, EachButtonRunsItsCommandAndOnlyTheMovesLookAtThePosition)
{
    struct ButtonCase
    {
        int id;
        std::optional<RowCommand> command;
        bool enabledFirst;  // the first of three rows selected
        bool enabledMiddle; // the second
        bool enabledLast;   // the third
    };
    const ButtonCase cases[] = {
        {2070, std::nullopt, true, true, true},       {2071, RowCommand::New, true, true, true},
        {2072, RowCommand::Edit, true, true, true},   {2073, RowCommand::Copy, true, true, true},
        {2074, RowCommand::Delete, true, true, true}, {2075, std::nullopt, true, true, true},
        {2076, RowCommand::Up, false, true, true},    {2077, RowCommand::Down, true, true, false},
    };
    CEditableRows<int> rows({10, 20, 30});
    for (const ButtonCase& c : cases) {
        EXPECT_EQ(RowCommandOfButton(kButtons, c.id), c.command) << c.id;
        const bool enabled[] = {c.enabledFirst, c.enabledMiddle, c.enabledLast};
        for (int row = 0; row < 3; ++row) {
            rows.Select(row);
            EXPECT_EQ(RowButtonEnabled(rows, kButtons, c.id), enabled[row]) << c.id << " row " << row;
        }
        rows.Select(-1);
        EXPECT_FALSE(RowButtonEnabled(rows, kButtons, c.id)) << c.id << " without a selection";
    }
}

TEST(RowButtons, RunningAButtonChangesTheRowsThroughItsCommand)
{
    CEditableRows<int> rows({10, 20, 30});
    int edits = 0;
    const std::function<bool(int&)> edit = [&edits](int& row) {
        row = 100 + ++edits;
        return true;
    };
    rows.Select(1);
    EXPECT_FALSE(RunRowButton<int>(rows, kButtons, 2075, edit));
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(RunRowButton<int>(rows, kButtons, 2072, edit));
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 101, 30}));
    EXPECT_TRUE(RunRowButton<int>(rows, kButtons, 2077, edit));
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 30, 101}));
    EXPECT_FALSE(RunRowButton<int>(rows, kButtons, 2077, edit));
    EXPECT_TRUE(RunRowButton<int>(rows, kButtons, 2071, edit));
    EXPECT_EQ(rows.Rows(), (std::vector<int>{10, 30, 101, 102}));
    EXPECT_EQ(edits, 2);
}

} // namespace
