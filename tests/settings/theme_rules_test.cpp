#include "settings/theme/format_rows.h"
#include "settings/theme/log_theme_nodes.h"
#include "settings/theme/theme_file_list.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ThemeFileName, SavingAndDeletingNeedANameWithoutTheTenCharacters)
{
    const struct
    {
        const char16_t* name;
        bool accepted;
    } cases[] = {
        {u"night", true},     {u"夜 の テーマ", true}, {u"", false},     {u"a/b", false},  {u"a\\b", false},
        {u"<デフォルト>", false}, {u"*builtin", false},  {u"why?", false}, {u"a\"b", false}, {u"a|b", false},
        {u"c:x", false},      {u"a;b", false},     {u"a>b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsThemeFileName(QString::fromUtf16(c.name)), c.accepted) << QString::fromUtf16(c.name).toStdString();
}

TEST(ThemeFileName, TheDefaultAndTheProgramsThemesAreNeverDeleted)
{
    EXPECT_FALSE(IsDeletableThemeEntry(0, QStringLiteral("night")));
    EXPECT_FALSE(IsDeletableThemeEntry(1, QStringLiteral("*classic")));
    EXPECT_TRUE(IsDeletableThemeEntry(2, QStringLiteral("night")));
    EXPECT_EQ(FindThemeEntry({QStringLiteral("<デフォルト>"), QStringLiteral("night")}, QStringLiteral("night")), 1);
    EXPECT_EQ(FindThemeEntry({QStringLiteral("<デフォルト>"), QStringLiteral("Night")}, QStringLiteral("night")), -1);
    EXPECT_EQ(FindThemeEntry({QStringLiteral("<デフォルト>")}, QStringLiteral("night")), -1);
}

TEST(LogThemeNodes, TheTreeHasThirtyFourLeavesUnderTheirGroups)
{
    const std::vector<CLogThemeNode> nodes = BuildLogThemeNodes();
    std::vector<int> leaves;
    for (const CLogThemeNode& node : nodes)
        if (node.IsLeaf())
            leaves.push_back(node.index);
    ASSERT_EQ(leaves.size(), 34u);
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(leaves[static_cast<size_t>(i)], i);

    // Two roots: the fonts (first path 0) and the backgrounds (first path 31).
    std::vector<int> roots;
    for (const CLogThemeNode& node : nodes)
        if (node.parent < 0)
            roots.push_back(node.index);
    EXPECT_EQ(roots, (std::vector<int>{0, 31}));
    const auto speakers = std::find_if(nodes.begin(), nodes.end(), [](const CLogThemeNode& n) {
        return n.text == QStringLiteral("発言者");
    });
    ASSERT_NE(speakers, nodes.end());
    EXPECT_EQ(speakers->index, StyleSpeaker);
    EXPECT_EQ(LeavesUnder(nodes, static_cast<int>(speakers - nodes.begin())),
              (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST(LogThemeNodes, AGroupPassesColoursToEveryLeafAndFontsToAllButTheLinkStyle)
{
    const std::vector<CLogThemeNode> nodes = BuildLogThemeNodes();
    CLogViewTheme theme = DefaultLogViewTheme();
    const CLogViewTheme before = theme;
    CThemeFont font = MakeThemeFont(14, u"B");
    font.family = QStringLiteral("IPAGothic");
    SetNodeFont(theme, nodes, 0, font); // the root "フォント"
    for (int style = 0; style < kEventStyleCount; ++style) {
        if (style == StyleLink)
            EXPECT_EQ(theme.fonts[static_cast<size_t>(style)], before.fonts[static_cast<size_t>(style)]);
        else
            EXPECT_EQ(theme.fonts[static_cast<size_t>(style)], font) << style;
    }
    const auto backgrounds = std::find_if(nodes.begin(), nodes.end(), [](const CLogThemeNode& n) {
        return n.parent < 0 && n.index == kMainBackColorSlot;
    });
    SetNodeColor(theme, nodes, static_cast<int>(backgrounds - nodes.begin()), 0x123456);
    EXPECT_EQ(theme.colors[kMainBackColorSlot], 0x123456u);
    EXPECT_EQ(theme.colors[kEventBackColorSlot], 0x123456u);
    EXPECT_EQ(theme.colors[kEffectColorSlot], 0x123456u);
    EXPECT_EQ(theme.colors[StyleRecv], before.colors[StyleRecv]);
}

TEST(LogThemeNodes, ControlsFollowTheSelectedNode)
{
    const std::vector<CLogThemeNode> nodes = BuildLogThemeNodes();
    auto leaf = [&](int index) {
        return *std::find_if(nodes.begin(), nodes.end(), [&](const CLogThemeNode& n) { return n.IsLeaf() && n.index == index; });
    };
    const CLogThemeControls link = LogThemeControlsFor(leaf(StyleLink));
    EXPECT_TRUE(link.fontShown);
    EXPECT_FALSE(link.fontEnabled);
    EXPECT_TRUE(link.sampleEnabled);
    const CLogThemeControls fontRoot = LogThemeControlsFor(nodes.front());
    EXPECT_TRUE(fontRoot.sampleShown);
    EXPECT_FALSE(fontRoot.sampleEnabled);
    EXPECT_TRUE(fontRoot.fontEnabled);
    EXPECT_TRUE(LogThemeControlsFor(leaf(kEventBackColorSlot)).backgroundShown);
    EXPECT_FALSE(LogThemeControlsFor(leaf(kEventBackColorSlot)).fontShown);
    EXPECT_TRUE(LogThemeControlsFor(leaf(kEffectColorSlot)).effectShown);
    EXPECT_FALSE(LogThemeControlsFor(leaf(kEffectColorSlot)).backgroundShown);
}

TEST(LogThemeNodes, TheImageChoiceMovesThePlacement)
{
    const struct
    {
        int placement;
        bool noImage;
        int expected;
    } cases[] = {{0, false, 1}, {2, true, 0}, {0, true, 0}, {2, false, 2}, {11, true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PlacementAfterImageChoice(c.placement, c.noImage), c.expected) << c.placement << c.noImage;
}

TEST(FormatRows, MarkColumnsExistOnlyWhereTheRowHasThem)
{
    CFormatTheme copy = FormatPageCopy(DefaultFormatTheme());
    EXPECT_EQ(copy.records[RecordCaption].showMainLog, 0);
    EXPECT_EQ(copy.records[RecordCaption].showEventLog, 0);
    EXPECT_EQ(copy.records[RecordPlace1].showMainLog, 0);
    EXPECT_EQ(copy.records[RecordPlace1].showEventLog, 1);
    for (const auto& [row, column] : {std::pair{0, 1}, {0, 2}, {2, 1}, {3, 1}}) {
        const CFormatTheme before = copy;
        EXPECT_FALSE(ToggleFormatMark(copy, row, column));
        EXPECT_EQ(copy, before);
        EXPECT_EQ(FormatEditorCheckValue(copy, row, column), 3);
    }
    EXPECT_TRUE(ToggleFormatMark(copy, RecordPrivmsg, kMainLogColumn));
    EXPECT_EQ(FormatEditorCheckValue(copy, RecordPrivmsg, kMainLogColumn), 0);

    copy.records[RecordJoin].format = QString(300, u'x');
    CFormatTheme running = DefaultFormatTheme();
    ApplyFormatPageCopy(copy, running);
    EXPECT_EQ(running.records[RecordPrivmsg].showMainLog, 0);
    EXPECT_EQ(running.records[RecordNotice].showMainLog, 1);
    EXPECT_EQ(running.records[RecordJoin].format.size(), 255);
}

} // namespace
