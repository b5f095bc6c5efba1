#include "core/settings/list_settings.h"
#include "platform/ini_file.h"

#include "profile_file_test.h"

#include <gtest/gtest.h>

namespace {

class PopupMenuSettingsTest : public ProfileFileTest
{
protected:
    PopupMenuSettingsTest() : ProfileFileTest(QStringLiteral("general.ini")) {}
};

CPopupMenuItem Item(int depth, const char16_t* caption, const char16_t* command, const char16_t* param1,
                    const char16_t* param2)
{
    CPopupMenuItem item;
    item.depth = depth;
    item.caption = QString::fromUtf16(caption);
    item.action.command = QString::fromUtf16(command);
    item.action.param1 = QString::fromUtf16(param1);
    item.action.param2 = QString::fromUtf16(param2);
    return item;
}

TEST_F(PopupMenuSettingsTest, MissingOrEmptyFirstEntryLoadsTheBuiltInMenu)
{
    for (const char* file : {"", "[PopupMenu]\nMenuItem.00=\nMenuItem.01=1\x01Lost\x01Void\x01\x01\n",
                             "[PopupMenu]\nMenuItem.01=1\x01Lost\x01Void\x01\x01\n"}) {
        std::vector<CPopupMenuItem> items;
        items.push_back(Item(0, u"old", u"Void", u"", u""));
        LoadPopupMenu(Write(file), items);
        ASSERT_EQ(items.size(), 22u) << file;
        EXPECT_EQ(items[0], Item(0, u"新規作成", u"Void", u"", u""));
        EXPECT_EQ(items[1], Item(1, u"サーバー(&S)...", u"Menu", u"", u"0,10"));
        EXPECT_EQ(items[9], Item(0, u"-", u"Void", u"", u""));
        EXPECT_TRUE(items[9].IsSeparator());
        EXPECT_EQ(items[14], Item(0, u"選択範囲を表題にする(&S)", u"Topic", u"%a", u"%s"));
        for (int i : {15, 16, 17}) {
            EXPECT_EQ(items[i].action.command, QStringLiteral("Open"));
            EXPECT_TRUE(items[i].action.param2.contains(QStringLiteral("$UrlEnc(%s)")));
            EXPECT_TRUE(items[i].action.param2.startsWith(QStringLiteral("https://")));
        }
        EXPECT_TRUE(items[15].caption.endsWith(QStringLiteral("(&G)")));
        EXPECT_TRUE(items[16].caption.endsWith(QStringLiteral("(&J)")));
        EXPECT_TRUE(items[17].caption.endsWith(QStringLiteral("(&E)")));
        EXPECT_EQ(items[21], Item(0, u"ログを消去(&L)...", u"Menu", u"", u"3,14"));
        for (const CPopupMenuItem& item : items) {
            EXPECT_EQ(item.action.probability, 100);
            EXPECT_EQ(item.action.stop, 0);
        }
    }
}

TEST_F(PopupMenuSettingsTest, StoredEntriesSplitAtTheSeparatorKeepingEmptyPieces)
{
    std::vector<CPopupMenuItem> menu;
    LoadPopupMenu(Write("[PopupMenu]\n"
                        "MenuItem.00=\"1\x01Say\x01Send\x01%a\x01hello \"\n"
                        "MenuItem.01=0\x01Short\x01Print\n"
                        "MenuItem.02=abc\n"
                        "MenuItem.03= -2\x01\x01\x01\x01\x01\x01extra\n"
                        "MenuItem.05=unreached\n"),
                  menu);
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0], Item(1, u"Say", u"Send", u"%a", u"hello "));
    EXPECT_EQ(menu[1], Item(0, u"Short", u"Print", u"", u""));
    EXPECT_EQ(menu[2], Item(0, u"", u"", u"", u""));
    EXPECT_EQ(menu[3], Item(-2, u"", u"", u"", u""));
}

TEST_F(PopupMenuSettingsTest, SavedMenuReadsBackEntryForEntry)
{
    const std::vector<CPopupMenuItem> menu = {
        Item(0, u"Tools", u"Void", u"", u""),
        Item(1, u" spaced ", u"Send", u"%a", u"PRIVMSG %a :\"%s\""),
        Item(1, u"-", u"Void", u"", u""),
        Item(0, u"Copy", u"Menu", u"", u"3,3"),
    };
    Write("[PopupMenu]\nMenuItem.00=x\nMenuItem.07=old\n");
    SavePopupMenu(path, menu);
    EXPECT_FALSE(IniKeyNames(QStringLiteral("PopupMenu"), path).contains(QStringLiteral("MenuItem.07")));
    IniDropCache(path);
    std::vector<CPopupMenuItem> loaded;
    LoadPopupMenu(path, loaded);
    EXPECT_EQ(loaded, menu);
}

TEST(PopupMenuEntryTest, DepthIsReadLikeWtoi)
{
    const struct
    {
        const char16_t* text;
        int depth;
    } cases[] = {{u"3", 3},
                 {u"  12x", 12},
                 {u"+1", 1},
                 {u"-1", -1},
                 {u"x1", 0},
                 {u"", 0},
                 {u"99999999999", 2147483647},
                 {u"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ParsePopupMenuEntry(QString::fromUtf16(c.text), QChar(1)).depth, c.depth)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
