#include "app/frame/system_commands.h"
#include "app/tray/tray_icon.h"
#include "app/tray/tray_icon_image.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingOwner final : ITrayIconOwner
{
    void RestoreFromTray() override { ++restored; }
    void OnSysCommand(int command) override { commands.push_back(command); }
    QString WindowMenuText(int command) const override { return QStringLiteral("menu %1").arg(command); }
    int restored = 0;
    std::vector<int> commands;
};

class TrayIconTest : public ::testing::Test
{
protected:
    TrayIconTest()
    {
        settings.logView.channelLogMaxLines = 1000;
        CServerItem record;
        record.name = QStringLiteral("srv");
        server = tree.AddItem(kTreeRoot, record.name, kKindServerDisconnected, &record);
        for (const char* name : {"#a", "#b"}) {
            CChannelItem channel;
            channel.name = QString::fromLatin1(name);
            channels.push_back(tree.AddItem(server, channel.name, kKindChannelNotJoined, &channel));
        }
        tray.SetOwner(&owner);
    }
    ~TrayIconTest() override { tree.DeleteAllItems(); }

    CSettings settings;
    CServerTree tree{settings};
    ItemId server = kNoItem;
    std::vector<ItemId> channels;
    bool available = true;
    CTrayIcon tray{tree, settings.action, [this] { return available; }};
    RecordingOwner owner;
};

TEST_F(TrayIconTest, ShowsTheWholeTreesUnreadWordWhileAdded)
{
    tray.AddIcon();
    ASSERT_TRUE(tray.IsShown());
    EXPECT_EQ(tray.ToolTip(), QStringLiteral("Vesker"));
    EXPECT_EQ(tray.Picture(), TrayIconImage(0));

    // The counts of every item add up; a flag on any item turns the picture to icon 2.
    struct Step
    {
        ItemId item;
        std::uint32_t word;
        std::uint32_t whole;
    };
    const Step steps[] = {
        {channels[0], 4, 4},
        {channels[1], 3, 7},
        {channels[0], 116, 123},
        {channels[1], 0x80000000u, 0x80000000u | 123},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.whole);
        tree.AddUnread(step.item, step.word);
        ASSERT_EQ(tree.GetUnreadState(kNoItem), step.whole);
        tray.RefreshIcon();
        EXPECT_EQ(tray.Picture(), TrayIconImage(step.whole));
    }

    // Removed, the icon is not drawn again until it is added.
    tray.RemoveIcon();
    EXPECT_FALSE(tray.IsShown());
    tree.AddUnread(channels[0], 0);
    tree.AddUnread(channels[1], 0);
    tray.RefreshIcon();
    EXPECT_FALSE(tray.IsShown());
    EXPECT_EQ(tray.Picture(), TrayIconImage(0x80000000u | 123));
    tray.AddIcon();
    EXPECT_EQ(tray.Picture(), TrayIconImage(0));
}

TEST_F(TrayIconTest, NothingIsShownWithoutATray)
{
    available = false;
    EXPECT_FALSE(tray.IsAvailable());
    tray.AddIcon();
    tray.RefreshIcon();
    EXPECT_FALSE(tray.IsShown());
}

TEST_F(TrayIconTest, ClickOrDoubleClickRestoresByTheSetting)
{
    struct Case
    {
        int clickType;
        QSystemTrayIcon::ActivationReason reason;
        bool restores;
    };
    const Case cases[] = {
        {0, QSystemTrayIcon::Trigger, true},     {0, QSystemTrayIcon::DoubleClick, false},
        {1, QSystemTrayIcon::DoubleClick, true}, {1, QSystemTrayIcon::Trigger, false},
        {0, QSystemTrayIcon::Context, false},    {0, QSystemTrayIcon::MiddleClick, false},
        {1, QSystemTrayIcon::Unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clickType << " " << c.reason);
        settings.action.clickTypeForRestore = c.clickType;
        owner.restored = 0;
        tray.OnTrayNotify(c.reason);
        EXPECT_EQ(owner.restored, c.restores ? 1 : 0);
    }
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(TrayIconTest, MenuOfRestoreAndCloseWithTheWindowMenusTexts)
{
    QMenu* menu = tray.Menu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isSeparator());
    // The texts are read from the owner's window menu each time the menu opens.
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(items[0]->text(), QStringLiteral("menu %1").arg(int(kSysRestore)));
    EXPECT_EQ(items[2]->text(), QStringLiteral("menu %1").arg(int(kSysClose)));
    menu->hide();

    items[2]->trigger();
    items[0]->trigger();
    EXPECT_EQ(owner.commands, (std::vector<int>{kSysClose, kSysRestore}));
}

TEST(TrayIconOwnText, WindowMenuTextsWithoutAnOwner)
{
    CSettings settings;
    CServerTree tree{settings};
    CTrayIcon tray{tree, settings.action, [] { return false; }};
    const QList<QAction*> items = tray.Menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QString::fromUtf8("元のサイズに戻す(&R)"));
    EXPECT_EQ(items[2]->text(), QString::fromUtf8("閉じる(&C)\tAlt+F4"));
    EXPECT_TRUE(SystemCommandText(12345).isEmpty());
}

} // namespace
