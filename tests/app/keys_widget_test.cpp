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

#include "app/keys/hot_key_edit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

TEST(HotKeyEdit, TakesCombinationsEnterSpaceAndDelete)
{
    CHotKeyEdit field;
    EXPECT_EQ(field.text(), QString::fromUtf8("なし"));
    QSignalSpy changed(&field, &CHotKeyEdit::KeyCodeChanged);

    QTest::keyClick(&field, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.KeyCode(), 'K' | kKeyCtrl | kKeyShift);
    EXPECT_EQ(field.text(), QStringLiteral("Ctrl + Shift + K"));

    QTest::keyClick(&field, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(field.KeyCode(), 0x0D | kKeyAlt);
    QTest::keyClick(&field, Qt::Key_Space);
    EXPECT_EQ(field.KeyCode(), 0x20);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.KeyCode(), 0x2E | kKeyExtended);
    EXPECT_EQ(field.text(), QStringLiteral("Delete"));
    QTest::keyClick(&field, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(field.text(), QStringLiteral("Shift + Up"));

    QTest::keyPress(&field, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("Ctrl + "));
    QTest::keyRelease(&field, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(field.text(), QStringLiteral("Shift + Up"));

    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.KeyCode(), 0);
    EXPECT_EQ(field.text(), QString::fromUtf8("なし"));
    EXPECT_EQ(changed.count(), 6);

    field.SetKeyCode('C' | kKeyCtrl | kKeyAlt);
    EXPECT_EQ(field.text(), QStringLiteral("Ctrl + Alt + C"));
}

} // namespace
