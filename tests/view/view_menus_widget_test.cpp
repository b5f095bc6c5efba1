#include "main_view_fakes.h"

#include "view/main_view/view_menus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Entry
{
    int depth;
    const char* caption;
};

std::vector<CPopupMenuItem> Entries(const std::vector<Entry>& entries)
{
    std::vector<CPopupMenuItem> items;
    for (const Entry& entry : entries) {
        CPopupMenuItem item;
        item.depth = entry.depth;
        item.caption = QString::fromLatin1(entry.caption);
        items.push_back(item);
    }
    return items;
}

struct ShapeCase
{
    const char* name;
    std::vector<Entry> entries;
    const char* shape;
};

class PopupMenuShape : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(PopupMenuShape, FollowsTheDepths)
{
    CRecordingHost host;
    const std::unique_ptr<QMenu> menu = BuildItemPopupMenu(Entries(GetParam().entries), host, {});
    EXPECT_EQ(MenuShape(*menu), QString::fromLatin1(GetParam().shape));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupMenuShape,
    testing::Values(ShapeCase{"SubmenuThenTopLevel", {{0, "P"}, {1, "Q"}, {1, "R"}, {0, "S"}}, "P{Q,R},S"},
                    ShapeCase{"NestedSubmenus", {{0, "P"}, {1, "Q"}, {2, "R"}, {1, "T"}}, "P{Q{R},T}"},
                    ShapeCase{"DeepFirstEntryStaysOnTop", {{1, "A"}}, "A"},
                    // The first entry's depth does not end the top level at a shallower entry.
                    ShapeCase{"ShallowerAfterDeepFirst", {{1, "A"}, {0, "B"}, {1, "C"}, {0, "D"}}, "A,B{C},D"},
                    ShapeCase{"DeepFirstWithSubmenu", {{2, "A"}, {3, "B"}, {0, "C"}, {1, "D"}}, "A{B},C{D}"},
                    ShapeCase{"NegativeDepthAfterDeepFirst", {{1, "A"}, {-1, "B"}, {0, "C"}}, "A,B{C}"},
                    ShapeCase{"SeparatorsKeepTheirPlace", {{0, "P"}, {1, "-"}, {1, "Q"}, {0, "-"}}, "P{-,Q},-"}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(PopupMenuIds, EntriesCountEveryPositionAndMenuEntriesTakeTheMainMenuId)
{
    std::vector<CPopupMenuItem> items = Entries({{1, "A"}, {0, "-"}, {0, "B"}, {0, "Paste"}, {0, "Lower"}});
    items[1].action.command = QStringLiteral("Print");
    items[3].action.command = QStringLiteral("Menu");
    items[3].action.param2 = QStringLiteral("3,3");
    items[4].action.command = QStringLiteral("menu");
    items[4].action.param2 = QStringLiteral("3,3");
    CRecordingHost host;
    std::vector<QString> paths;
    const std::unique_ptr<QMenu> menu = BuildItemPopupMenu(items, host, [&](const QString& path) {
        paths.push_back(path);
        return host.MainMenuCommand(path);
    });
    ASSERT_EQ(MenuShape(*menu), QStringLiteral("A,-,B,Paste,Lower"));
    EXPECT_EQ(MenuCommandIds(*menu), (std::vector<int>{33768, 33770, 57637, 33772}));
    EXPECT_FALSE(menu->actions()[1]->property("commandId").isValid());
    EXPECT_EQ(paths, std::vector<QString>{QStringLiteral("3,3")});

    menu->actions()[3]->trigger();
    menu->actions()[2]->trigger();
    EXPECT_EQ(host.commands, (std::vector<int>{57637, 33770}));
}

TEST(PopupMenuIds, AMenuPathThatNamesNothingPostsNothing)
{
    std::vector<CPopupMenuItem> items = Entries({{0, "Gone"}});
    items[0].action.command = QStringLiteral("Menu");
    items[0].action.param2 = QStringLiteral("9,9");
    CRecordingHost host;
    const std::unique_ptr<QMenu> menu =
        BuildItemPopupMenu(items, host, [&](const QString& path) { return host.MainMenuCommand(path); });
    EXPECT_EQ(MenuCommandIds(*menu), std::vector<int>{0});
    menu->actions()[0]->trigger();
    EXPECT_TRUE(host.commands.empty());
}

} // namespace
