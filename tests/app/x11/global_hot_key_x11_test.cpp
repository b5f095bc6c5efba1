// The global hot key under a real X server (CTest runs it in xvfb-run on the xcb platform): keys
// typed with xdotool through the server reach the grab, whatever NumLock and CapsLock.

#include "app/frame/main_frame.h"
#include "app/keys/global_hot_key.h"
#include "core/profile_paths.h"
#include "core/settings/settings.h"
#include "core/util/key_code.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "routing/engine.h"
#include "view/format_theme.h"
#include "view/log_view/beeper.h"
#include "view/log_view/url_opener.h"

#include "support/event_wait.h"
#include "support/temp_profile.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr std::uint16_t kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// A grab of another client on the root window of Ctrl+Alt and the key whose first keysym is keysym;
// true when the server gave it.
bool GrabOfAnotherClient(xcb_connection_t* other, xcb_keysym_t keysym, xcb_keycode_t& keycode)
{
    const xcb_setup_t* setup = xcb_get_setup(other);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_get_keyboard_mapping_cookie_t cookie = xcb_get_keyboard_mapping(
        other, setup->min_keycode, static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1));
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(other, cookie, nullptr);
    if (mapping == nullptr)
        return false;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    keycode = 0;
    for (int key = 0; keycode == 0 && key <= setup->max_keycode - setup->min_keycode; ++key)
        if (keysyms[key * mapping->keysyms_per_keycode] == keysym)
            keycode = static_cast<xcb_keycode_t>(setup->min_keycode + key);
    std::free(mapping);
    if (keycode == 0)
        return false;
    xcb_generic_error_t* error = xcb_request_check(
        other, xcb_grab_key_checked(other, 1, root, kCtrlAlt, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
}

void UngrabOfAnotherClient(xcb_connection_t* other, xcb_keycode_t keycode)
{
    xcb_ungrab_key(other, keycode, xcb_setup_roots_iterator(xcb_get_setup(other)).data->root, kCtrlAlt);
    xcb_flush(other);
}

class GlobalHotKeyX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (xvfb-run)";
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            GTEST_SKIP() << "needs xdotool";
        QObject::connect(&hotKey, &CGlobalHotKey::Activated, [this] { ++activations; });
    }

    // Types the keys ("ctrl+alt+c") into the X server.
    void Type(const QString& keys)
    {
        QProcess process;
        process.start(xdotool, {QStringLiteral("key"), keys});
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    // Types the keys and waits until the grab has seen them count times in all.
    bool TypeAndWait(const QString& keys, int count)
    {
        Type(keys);
        return WaitUntil([&] { return activations == count; });
    }

    QString xdotool;
    CGlobalHotKey hotKey;
    int activations = 0;
};

TEST_F(GlobalHotKeyX11, TheKeyFromAnyProgramWithNumLockAndCapsLockToo)
{
    ASSERT_TRUE(hotKey.Register('C' | kKeyCtrl | kKeyAlt));
    EXPECT_TRUE(hotKey.IsRegistered());
    EXPECT_TRUE(TypeAndWait(QStringLiteral("ctrl+alt+c"), 1));

    const QString locks[] = {QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")};
    int count = 1;
    for (const QString& lock : locks) {
        SCOPED_TRACE(lock.toStdString());
        Type(lock);
        EXPECT_TRUE(TypeAndWait(QStringLiteral("ctrl+alt+c"), ++count));
        Type(lock);
    }
    // Other modifiers are another key: a later press of the key is the next one seen.
    Type(QStringLiteral("shift+ctrl+alt+c"));
    Type(QStringLiteral("ctrl+c"));
    EXPECT_TRUE(TypeAndWait(QStringLiteral("ctrl+alt+c"), ++count));

    // Given up, the old key is not seen; the new one is.
    ASSERT_TRUE(hotKey.Register('D' | kKeyCtrl | kKeyAlt));
    Type(QStringLiteral("ctrl+alt+c"));
    EXPECT_TRUE(TypeAndWait(QStringLiteral("ctrl+alt+d"), ++count));
    hotKey.Unregister();
    EXPECT_FALSE(hotKey.IsRegistered());
}

TEST_F(GlobalHotKeyX11, AKeyAnotherProgramHoldsIsNotTakenAndOursIsLetGo)
{
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    xcb_keycode_t x = 0;
    ASSERT_TRUE(GrabOfAnotherClient(other, 'x', x));
    EXPECT_FALSE(hotKey.Register('X' | kKeyCtrl | kKeyAlt));
    EXPECT_FALSE(hotKey.IsRegistered());

    // Once the other program lets go, the key can be had, and the other program cannot have it.
    UngrabOfAnotherClient(other, x);
    ASSERT_TRUE(hotKey.Register('X' | kKeyCtrl | kKeyAlt));
    EXPECT_FALSE(GrabOfAnotherClient(other, 'x', x));
    Type(QStringLiteral("Num_Lock"));
    EXPECT_TRUE(TypeAndWait(QStringLiteral("ctrl+alt+x"), 1));
    Type(QStringLiteral("Num_Lock"));

    // Moved to another key, or given up, the key is free for others again.
    ASSERT_TRUE(hotKey.Register('D' | kKeyCtrl | kKeyAlt));
    EXPECT_TRUE(GrabOfAnotherClient(other, 'x', x));
    UngrabOfAnotherClient(other, x);
    xcb_keycode_t d = 0;
    EXPECT_FALSE(GrabOfAnotherClient(other, 'd', d));
    hotKey.Unregister();
    EXPECT_TRUE(GrabOfAnotherClient(other, 'd', d));
    UngrabOfAnotherClient(other, d);
    xcb_disconnect(other);
}

struct NoViews final : IViewsSink
{
    bool AddLine(ItemId, const QString&) override { return false; }
    void AddEventLine(ItemId, const QString&, ItemId) override {}
    void CloseLogFile(ItemId) override {}
};

struct NoUrlOpener final : IUrlOpener
{
    bool OpenUrl(const QUrl&, bool) override { return true; }
};

struct NoBeeper final : IBeeper
{
    void Beep() override {}
};

struct YesToEverything final : IFrameQuestions
{
    bool AskYesNo(QWidget*, const QString&) override { return true; }
};

// The frame's own hot key: taken at its creation with UseHotKey, moved when the settings change,
// let go at the close; it brings the hidden frame back.
TEST_F(GlobalHotKeyX11, TheFrameTakesMovesAndLetsGoOfItsHotKey)
{
    TempFolder folder;
    CSettings settings;
    LoadGeneralSettings(folder.Path(QStringLiteral("general.ini")), settings, folder.Path(QStringLiteral("docs")));
    settings.action.useHotKey = 1;
    settings.action.queryExit = 0;
    ASSERT_EQ(settings.action.hotKey, 'C' | kKeyCtrl | kKeyAlt);
    const CProfilePaths paths =
        MakeProfilePaths(folder.Path(QStringLiteral("profile")), folder.Path(QStringLiteral("program")));
    const CFormatTheme formats = DefaultFormatTheme();
    NoViews views;
    CNullNotifications notifications;
    CEngine engine{settings, formats, views, notifications};
    NoUrlOpener urlOpener;
    NoBeeper beeper;
    YesToEverything questions;
    CFrameContext context{settings, paths, engine, formats, urlOpener, beeper};
    context.questions = &questions;
    CMainFrame frame(context);

    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    xcb_keycode_t keycode = 0;
    EXPECT_FALSE(GrabOfAnotherClient(other, 'c', keycode)) << "the frame holds Ctrl+Alt+C";

    // Hidden, the frame comes back with the key.
    frame.hide();
    Type(QStringLiteral("ctrl+alt+c"));
    EXPECT_TRUE(WaitUntil([&] { return frame.isVisible(); }));

    settings.action.hotKey = 'D' | kKeyCtrl | kKeyAlt;
    frame.CreateAccelerators();
    EXPECT_TRUE(GrabOfAnotherClient(other, 'c', keycode));
    UngrabOfAnotherClient(other, keycode);
    frame.hide();
    Type(QStringLiteral("ctrl+alt+d"));
    EXPECT_TRUE(WaitUntil([&] { return frame.isVisible(); }));

    ASSERT_TRUE(frame.CloseFrame(false));
    EXPECT_TRUE(GrabOfAnotherClient(other, 'd', keycode)) << "the close lets go of the key";
    UngrabOfAnotherClient(other, keycode);
    xcb_disconnect(other);
}

} // namespace
