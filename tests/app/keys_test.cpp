#include "app/keys/accelerator_table.h"
#include "app/keys/qt_key_code.h"
#include "core/settings/hot_key_settings.h"
#include "core/util/key_code.h"

#include <gtest/gtest.h>

namespace {

CHotKeySettings DefaultKeys()
{
    CHotKeySettings keys;
    const auto rows = CommandKeyRows();
    for (int row = 0; row < kCommandKeyCount; ++row)
        keys.keys[static_cast<size_t>(row)] = rows[static_cast<size_t>(row)].defaultKey;
    return keys;
}

int RowOf(const char16_t* name)
{
    return FindCommandKeyRow(QString::fromUtf16(name));
}

TEST(QtKeyCode, UsKeyboardVirtualKeysAndFlags)
{
    struct Case
    {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::AltModifier, 'C' | kKeyAlt},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, 'K' | kKeyCtrl | kKeyShift},
        {Qt::Key_F3, Qt::ShiftModifier, 0x72 | kKeyShift},
        {Qt::Key_F12, Qt::NoModifier, 0x7B},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1' | kKeyShift},
        {Qt::Key_Return, Qt::ShiftModifier, 0x0D | kKeyShift},
        {Qt::Key_Up, Qt::ShiftModifier, 0x26 | kKeyShift | kKeyExtended},
        {Qt::Key_Down, Qt::ControlModifier, 0x28 | kKeyCtrl | kKeyExtended},
        {Qt::Key_8, Qt::KeypadModifier, 0x68},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D | kKeyExtended},
        {Qt::Key_Slash, Qt::KeypadModifier, 0x6F | kKeyExtended},
        {Qt::Key_PageDown, Qt::ControlModifier, 0x22 | kKeyCtrl | kKeyExtended},
        {Qt::Key_BracketLeft, Qt::NoModifier, 0xDB},
        {Qt::Key_Shift, Qt::ShiftModifier, 0},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromQt(c.qtKey, c.modifiers), c.code) << std::hex << c.qtKey;
}

TEST(AcceleratorTable, DefaultsFirstRowWinsAndZeroNeverFires)
{
    CHotKeySettings keys = DefaultKeys();
    const CAcceleratorTable defaults(keys);
    EXPECT_EQ(defaults.CommandForKey('C' | kKeyAlt), 32772u);
    EXPECT_EQ(defaults.CommandForKey(0x72 | kKeyShift), 32892u);
    // Shift+Up is stored with the extended flag; a press matches with or without it.
    EXPECT_EQ(defaults.CommandForKey(0x26 | kKeyShift | kKeyExtended), 33011u);
    EXPECT_EQ(defaults.CommandForKey(0x26 | kKeyShift), 33011u);
    EXPECT_EQ(defaults.CommandForKey(0), 0u);
    EXPECT_EQ(defaults.CommandForKey(kKeyCtrl), 0u);

    // Two rows with one key: the first in table order wins.
    keys.keys[static_cast<size_t>(RowOf(u"Server.Disconnect"))] = 'C' | kKeyAlt;
    keys.keys[static_cast<size_t>(RowOf(u"Server.Connect"))] = 'K' | kKeyCtrl | kKeyShift;
    const CAcceleratorTable changed(keys);
    EXPECT_EQ(changed.CommandForKey('K' | kKeyCtrl | kKeyShift), 32772u);
    EXPECT_EQ(changed.CommandForKey('C' | kKeyAlt), 32773u);
    keys.keys[static_cast<size_t>(RowOf(u"Server.NewServer"))] = 'C' | kKeyAlt;
    EXPECT_EQ(CAcceleratorTable(keys).CommandForKey('C' | kKeyAlt), 32773u);

    keys.keys.fill(0);
    EXPECT_EQ(CAcceleratorTable(keys).Size(), 0);
}

} // namespace
