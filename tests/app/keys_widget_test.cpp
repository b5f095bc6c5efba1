#include "app/keys/menu_key_texts.h"
#include "core/settings/hot_key_settings.h"
#include "core/util/key_code.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

QAction* AddCommand(QMenu& menu, const QString& text, unsigned id)
{
    QAction* action = menu.addAction(text);
    action->setProperty("commandId", id);
    return action;
}

TEST(MenuKeyTexts, FollowTheKeysAndTheirChanges)
{
    CHotKeySettings keys;
    const auto rows = CommandKeyRows();
    for (int row = 0; row < kCommandKeyCount; ++row)
        keys.keys[static_cast<size_t>(row)] = rows[static_cast<size_t>(row)].defaultKey;

    QMenu menu;
    QAction* connect = AddCommand(menu, QString::fromUtf8("接続(&C)"), 32772);
    QMenu* sub = menu.addMenu(QStringLiteral("sub"));
    QAction* joinAll = AddCommand(*sub, QString::fromUtf8("全チャンネルに入室(&J)\tOld"), 32780);
    QAction* other = AddCommand(menu, QStringLiteral("Other\tkeep"), 40000);
    QAction* up = AddCommand(*sub, QStringLiteral("Prev"), 33011);

    SetMenuKeyTexts(menu, keys);
    EXPECT_EQ(connect->text(), QString::fromUtf8("接続(&C)\tAlt+C"));
    EXPECT_EQ(joinAll->text(), QString::fromUtf8("全チャンネルに入室(&J)"));
    EXPECT_EQ(other->text(), QStringLiteral("Other\tkeep"));
    EXPECT_EQ(up->text(), QStringLiteral("Prev\tShift+Up"));

    keys.keys[static_cast<size_t>(FindCommandKeyRow(u"Server.Connect"))] = 'K' | kKeyCtrl | kKeyShift;
    SetMenuKeyTexts(menu, keys);
    EXPECT_EQ(connect->text(), QString::fromUtf8("接続(&C)\tCtrl+Shift+K"));
}

} // namespace
