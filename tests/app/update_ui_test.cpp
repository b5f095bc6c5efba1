#include "app/ui_update/update_rules.h"
#include "app/ui_update/update_ui.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

struct CFakeMenu : IUpdateUiMenu
{
    struct CItem
    {
        CItem(std::uint16_t itemId, bool on = true, bool check = false, QString label = {})
            : id(itemId), enabled(on), checked(check), text(std::move(label))
        {}
        std::uint16_t id;
        bool enabled;
        bool checked;
        QString text;
    };
    std::vector<CItem> items;
    std::uint16_t defaultId = 0;
    int writes = 0;

    int ItemCount() const override { return int(items.size()); }
    std::uint16_t ItemId(int position) const override { return items[position].id; }
    bool HasItem(std::uint16_t id) const override { return id != 0 && Find(id) != nullptr; }
    void ClearDefaultItem() override { defaultId = 0; }
    void SetItemState(std::uint16_t id, bool enabled, bool checked, bool isDefault) override
    {
        CItem* item = Find(id);
        ++writes;
        item->enabled = enabled;
        item->checked = checked;
        if (isDefault)
            defaultId = id;
    }
    void SetItemText(std::uint16_t id, const QString& text) override { Find(id)->text = text; }
    CItem* Find(std::uint16_t id) const
    {
        for (const CItem& item : items) {
            if (item.id == id)
                return const_cast<CItem*>(&item);
        }
        return nullptr;
    }
};

struct CFakeToolBar : IUpdateUiToolBar
{
    struct CCall
    {
        std::uint16_t id;
        bool enabled, checked, indeterminate, pressed;
    };
    std::vector<CCall> calls;
    void SetButtonState(std::uint16_t id, bool enabled, bool checked, bool indeterminate, bool pressed) override
    {
        calls.push_back({id, enabled, checked, indeterminate, pressed});
    }
};

struct CFakeStatusBar : IUpdateUiStatusBar
{
    std::vector<std::pair<int, QString>> calls;
    void SetPaneText(int pane, const QString& text) override { calls.emplace_back(pane, text); }
};

struct CFakeDialog : IUpdateUiChildWindows
{
    std::map<std::uint16_t, bool> enabled;
    std::map<std::uint16_t, int> check;
    std::map<std::uint16_t, QString> text;
    std::uint16_t defaultButton = 0;
    int writes = 0;
    bool HasControl(std::uint16_t id) const override { return id == 300 || id == 301; }
    void SetControlEnabled(std::uint16_t id, bool on) override
    {
        ++writes;
        enabled[id] = on;
    }
    void SetControlCheck(std::uint16_t id, int state) override { check[id] = state; }
    void SetDefaultButton(std::uint16_t id) override { defaultButton = id; }
    void SetControlText(std::uint16_t id, const QString& value) override { text[id] = value; }
};

// An owner whose id 102 lies in two ranges; its handlers record what they were asked.
class CTestOwner : public CUpdateUIEx<CTestOwner>
{
public:
    static const CUpdateUiRange<CTestOwner>* GetUpdateUiMap()
    {
        static const CUpdateUiRange<CTestOwner> map[] = {
            {100, 102, kUpdUiMenu, &CTestOwner::OnFirst}, {102, 103, kUpdUiMenu, &CTestOwner::OnSecond},
            {200, 201, kUpdUiStatusBar, nullptr},         {300, 301, kUpdUiChildWindow, &CTestOwner::OnChild},
            {kUpdUiEndId, kUpdUiEndId, 0, nullptr},
        };
        return map;
    }

    std::vector<std::pair<char, std::uint16_t>> calls;
    bool disable100 = false;

    void OnFirst(std::uint16_t id)
    {
        calls.emplace_back('A', id);
        if (id == 100)
            UIEnable(100, !disable100);
    }
    void OnSecond(std::uint16_t id) { calls.emplace_back('B', id); }
    void OnChild(std::uint16_t id) { calls.emplace_back('C', id); }
};

TEST(UpdateUi, ElementListHoldsEveryIdOfEveryRangeAndAnEnd)
{
    CTestOwner owner;
    EXPECT_EQ(owner.ElementCount(), 3 + 2 + 2 + 2 + 1);
    EXPECT_EQ(owner.UIGetState(0xFFFF), 0);
    EXPECT_EQ(owner.PendingTypes(), 0);
}

TEST(UpdateUi, SettersMarkPendingOnlyOnChangeUnlessForced)
{
    CTestOwner owner;
    owner.UIEnable(101, true);
    EXPECT_EQ(owner.PendingTypes(), 0) << "enabling an enabled id changes nothing";
    owner.UISetCheck(101, 0);
    EXPECT_EQ(owner.PendingTypes(), 0);

    owner.UIEnable(101, true, true);
    EXPECT_EQ(owner.UIGetState(101), kUpdUiMenu) << "forced: pending in all its types";

    owner.UISetCheck(301, 2);
    EXPECT_EQ(owner.UIGetState(301), std::uint16_t(kUpdUiChecked2 | kUpdUiChildWindow));
    owner.UISetCheck(301, 1);
    EXPECT_EQ(owner.UIGetState(301), std::uint16_t(kUpdUiChecked | kUpdUiChildWindow));
    EXPECT_EQ(owner.PendingTypes(), kUpdUiMenu | kUpdUiChildWindow);

    owner.UIEnable(999, false);
    EXPECT_EQ(owner.UIGetState(999), 0) << "an unlisted id is ignored";
}

TEST(UpdateUi, ToolBarPassAppliesOnlyPendingElements)
{
    CTestOwner owner;
    CFakeToolBar bar;
    owner.UIAddToolBar(&bar);

    owner.UIUpdateToolBar();
    EXPECT_TRUE(bar.calls.empty()) << "nothing changed, nothing touched";

    owner.UIEnable(103, false);
    owner.UIUpdateToolBar();
    ASSERT_EQ(bar.calls.size(), 1u);
    EXPECT_EQ(bar.calls[0].id, 103);
    EXPECT_FALSE(bar.calls[0].enabled);
    EXPECT_EQ(owner.UIGetState(103) & kUpdUiToolBar, 0);

    bar.calls.clear();
    owner.UIEnable(103, false);
    owner.UIUpdateToolBar();
    EXPECT_TRUE(bar.calls.empty()) << "the same state again is not applied";

    owner.UIEnable(103, false, true);
    owner.UISetRadio(101, true);
    owner.UIUpdateToolBar();
    ASSERT_EQ(bar.calls.size(), 2u);
    EXPECT_EQ(bar.calls[0].id, 101);
    EXPECT_TRUE(bar.calls[0].pressed);
    EXPECT_EQ(bar.calls[1].id, 103);
    EXPECT_FALSE(bar.calls[1].enabled);
}

TEST(UpdateUi, IdlePassesCallEveryRangeOfTheirType)
{
    CTestOwner owner;
    owner.UIUpdateToolBar();
    const std::vector<std::pair<char, std::uint16_t>> toolBar = {
        {'A', 100}, {'A', 101}, {'A', 102}, {'B', 102}, {'B', 103}};
    EXPECT_EQ(owner.calls, toolBar) << "an id in two ranges gets both handlers";

    owner.calls.clear();
    owner.UpdateDialogControls();
    const std::vector<std::pair<char, std::uint16_t>> child = {{'C', 300}, {'C', 301}};
    EXPECT_EQ(owner.calls, child);
}

TEST(UpdateUi, MenuPassCallsTheFirstRangeOfEachItemAndLeavesOthersAlone)
{
    CTestOwner owner;
    CFakeMenu menu;
    menu.items = {{102}, {0}, {100}, {555, false, true, u"own"_qs}, {0xFFFF}};
    owner.disable100 = true;

    owner.UIUpdateMenu(menu);
    const std::vector<std::pair<char, std::uint16_t>> expected = {{'A', 102}, {'A', 100}};
    EXPECT_EQ(owner.calls, expected) << "one handler per item, the first range's";
    EXPECT_FALSE(menu.Find(100)->enabled);
    EXPECT_TRUE(menu.Find(102)->enabled);
    EXPECT_FALSE(menu.Find(555)->enabled) << "an id in no range keeps its state";
    EXPECT_TRUE(menu.Find(555)->checked);
    EXPECT_EQ(menu.Find(555)->text, u"own"_qs);
}

TEST(UpdateUi, MenuPassAppliesChecksDefaultsAndTexts)
{
    CTestOwner owner;
    CFakeMenu menu;
    menu.items = {{101}, {103}};
    owner.UISetCheck(101, 1);
    owner.UISetCheck(103, 2);
    owner.UISetDefault(103, true);
    owner.UISetText(101, u"新しい"_qs);
    owner.UIUpdateMenu(menu);
    EXPECT_TRUE(menu.Find(101)->checked);
    EXPECT_FALSE(menu.Find(103)->checked) << "indeterminate is not shown in menus";
    EXPECT_EQ(menu.defaultId, 103);
    EXPECT_EQ(menu.Find(101)->text, u"新しい"_qs);

    owner.UISetDefault(103, false);
    EXPECT_TRUE(owner.UIGetState(103) & kUpdUiClearDefault);
    owner.UIUpdateMenu(menu);
    EXPECT_EQ(menu.defaultId, 0);
    EXPECT_FALSE(owner.UIGetState(103) & kUpdUiClearDefault);
}

TEST(UpdateUi, StatusTextIsAppliedOnceThenDropped)
{
    CTestOwner owner;
    CFakeStatusBar first;
    CFakeStatusBar second;
    owner.UIAddStatusBar(&first);
    owner.UIAddStatusBar(&second);
    owner.UISetText(201, u"接続中"_qs);
    owner.UIUpdateStatusBar();
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(first.calls[0], std::make_pair(201, u"接続中"_qs));
    EXPECT_EQ(second.calls, first.calls);
    EXPECT_EQ(owner.UIGetState(201), 0) << "text freed, pending cleared";

    owner.UIUpdateStatusBar(true);
    EXPECT_EQ(first.calls.size(), 1u) << "a later pass without new text leaves the pane";
}

TEST(UpdateUi, ChildWindowPassSetsEnableCheckDefaultAndText)
{
    CTestOwner owner;
    CFakeDialog dialog;
    owner.UIAddChildWindowContainer(&dialog);
    owner.UIEnable(300, false);
    owner.UISetRadio(301, true);
    owner.UISetDefault(301, true);
    owner.UISetText(300, u"送信"_qs);
    owner.UpdateDialogControls();
    EXPECT_FALSE(dialog.enabled[300]);
    EXPECT_TRUE(dialog.enabled[301]);
    EXPECT_EQ(dialog.check[300], 0);
    EXPECT_EQ(dialog.check[301], 1) << "radio shows as checked";
    EXPECT_EQ(dialog.defaultButton, 301);
    EXPECT_EQ(dialog.text[300], u"送信"_qs);
    EXPECT_TRUE(owner.UIGetText(300).isEmpty());

    const int writes = dialog.writes;
    owner.UpdateDialogControls();
    EXPECT_EQ(dialog.writes, writes);
}

TEST(UpdateUi, AcceleratorOfDisabledIdIsBlockedOnlyWhenAsked)
{
    CTestOwner owner;
    owner.UIEnable(100, false);
    EXPECT_FALSE(owner.UIIsCommandBlocked(100, true)) << "the block starts off";
    owner.UISetBlockAccelerators(true);
    EXPECT_TRUE(owner.UIIsCommandBlocked(100, true));
    EXPECT_FALSE(owner.UIIsCommandBlocked(100, false)) << "menu clicks pass";
    EXPECT_FALSE(owner.UIIsCommandBlocked(101, true));
}

TEST(UpdateRules, EffectBar)
{
    EXPECT_TRUE(EffectBarEnabled(32885, false, 0));
    EXPECT_FALSE(EffectBarEnabled(32885, true, 3));
    EXPECT_FALSE(EffectBarEnabled(32889, false, 0));
    EXPECT_TRUE(EffectBarEnabled(32889, true, 1));
    for (std::uint16_t id : {32882, 32883, 32884, 32886, 32887, 32888})
        EXPECT_TRUE(EffectBarEnabled(id, true, 0)) << id;
}

TEST(UpdateRules, ProxyPage)
{
    struct CCase
    {
        std::uint16_t id;
        bool useProxy;
        bool socks5;
        bool enabled;
        std::optional<int> check;
    };
    const CCase cases[] = {
        {1041, true, false, true, {}},  {1041, false, false, false, {}}, {1042, false, true, false, {}},
        {1043, true, true, true, {}},   {1044, true, false, true, 1},    {1044, true, true, true, 0},
        {1044, false, true, false, 0},  {1045, true, true, true, 1},     {1045, false, false, false, 0},
        {1046, true, false, false, {}}, {1046, true, true, true, {}},    {1047, false, true, false, {}},
        {1047, true, true, true, {}},   {1040, false, false, true, {}},
    };
    for (const CCase& c : cases) {
        const CProxyPageControlState state = ProxyPageControlState(c.id, c.useProxy, c.socks5);
        EXPECT_EQ(state.enabled, c.enabled) << c.id << " " << c.useProxy << c.socks5;
        EXPECT_EQ(state.check, c.check) << c.id << " " << c.useProxy << c.socks5;
    }
}

TEST(UpdateRules, ChannelPage)
{
    struct CCase
    {
        std::uint16_t id;
        int selected;
        int rows;
        int sort;
        bool enabled;
    };
    const CCase cases[] = {
        {1062, -1, 3, 3, false}, {1062, 0, 3, 0, true},  {1063, -1, 0, 3, false}, {1063, 2, 3, 1, true},
        {1064, 0, 3, 3, false},  {1064, 1, 3, 3, true},  {1064, 1, 3, 0, false},  {1064, -1, 3, 3, false},
        {1065, 2, 3, 3, false},  {1065, 1, 3, 3, true},  {1065, 0, 3, 2, false},  {1065, -1, 3, 3, false},
        {1065, 0, 1, 3, false},  {1061, -1, 0, 0, true},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(ChannelPageEnabled(c.id, c.selected, c.rows, c.sort), c.enabled)
            << c.id << " row " << c.selected << "/" << c.rows << " sort " << c.sort;
}

} // namespace
