#include "app/keys/global_hot_key.h"
#include "app/keys/x11_keysym.h"
#include "core/util/key_code.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

TEST(GlobalHotKey, KeysymsOfUsKeys)
{
    EXPECT_EQ(KeysymForVirtualKey('C'), 0x63u);
    EXPECT_EQ(KeysymForVirtualKey('7'), 0x37u);
    EXPECT_EQ(KeysymForVirtualKey(0x70), 0xFFBEu); // F1
    EXPECT_EQ(KeysymForVirtualKey(0x7B), 0xFFC9u); // F12
    EXPECT_EQ(KeysymForVirtualKey(0x26), 0xFF52u); // Up
    EXPECT_EQ(KeysymForVirtualKey(0x68), 0xFFB8u); // KP_8
    EXPECT_EQ(KeysymForVirtualKey(0xDB), 0x5Bu);   // [
    EXPECT_EQ(KeysymForVirtualKey(0x07), 0u);
}

TEST(GlobalHotKey, ModifiersVariantsAndMatching)
{
    const int ctrlAltC = 'C' | kKeyCtrl | kKeyAlt; // the default, 0x643
    const std::uint16_t mask = CGlobalHotKey::ModifierMask(ctrlAltC);
    EXPECT_EQ(mask, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
    EXPECT_EQ(CGlobalHotKey::ModifierMask('C' | kKeyShift | kKeyExtended), XCB_MOD_MASK_SHIFT);

    const auto variants = CGlobalHotKey::GrabVariants(mask);
    ASSERT_EQ(variants.size(), 4u);
    EXPECT_EQ(variants[3], mask | XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK);

    EXPECT_TRUE(CGlobalHotKey::IsHotKeyPress(54, mask, 54, mask));
    EXPECT_TRUE(CGlobalHotKey::IsHotKeyPress(54, mask | XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK, 54, mask));
    EXPECT_FALSE(CGlobalHotKey::IsHotKeyPress(54, mask | XCB_MOD_MASK_SHIFT, 54, mask));
    EXPECT_FALSE(CGlobalHotKey::IsHotKeyPress(55, mask, 54, mask));
    EXPECT_FALSE(CGlobalHotKey::IsHotKeyPress(54, mask, 0, mask));
}

TEST(GlobalHotKey, NothingIsGrabbedOffX11)
{
    CGlobalHotKey hotKey;
    EXPECT_FALSE(hotKey.Register('C' | kKeyCtrl | kKeyAlt));
    EXPECT_FALSE(hotKey.IsRegistered());
}

} // namespace
