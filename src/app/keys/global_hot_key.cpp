#include "app/keys/global_hot_key.h"

#include "app/keys/x11_keysym.h"
#include "core/util/key_code.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint16_t kNumLock = XCB_MOD_MASK_2;
constexpr std::uint16_t kCapsLock = XCB_MOD_MASK_LOCK;

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The first keycode whose keysyms hold keysym, or 0.
std::uint8_t KeycodeForKeysym(xcb_connection_t* connection, std::uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const xcb_get_keyboard_mapping_cookie_t cookie =
        xcb_get_keyboard_mapping(connection, static_cast<xcb_keycode_t>(first), static_cast<std::uint8_t>(count));
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKeycode = reply->keysyms_per_keycode;
    for (int key = 0; key < count; ++key)
        for (int i = 0; i < perKeycode; ++i)
            if (keysyms[key * perKeycode + i] == keysym)
                return static_cast<std::uint8_t>(first + key);
    return 0;
}

} // namespace

CGlobalHotKey::CGlobalHotKey(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
}

CGlobalHotKey::~CGlobalHotKey()
{
    Unregister();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

std::uint16_t CGlobalHotKey::ModifierMask(int keyCode)
{
    std::uint16_t mask = 0;
    if (keyCode & kKeyShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (keyCode & kKeyCtrl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (keyCode & kKeyAlt)
        mask |= XCB_MOD_MASK_1;
    return mask;
}

std::vector<std::uint16_t> CGlobalHotKey::GrabVariants(std::uint16_t modifiers)
{
    return {modifiers, static_cast<std::uint16_t>(modifiers | kNumLock),
            static_cast<std::uint16_t>(modifiers | kCapsLock),
            static_cast<std::uint16_t>(modifiers | kNumLock | kCapsLock)};
}

bool CGlobalHotKey::IsHotKeyPress(std::uint8_t keycode, std::uint16_t state, std::uint8_t grabbedKeycode,
                                  std::uint16_t modifiers)
{
    constexpr std::uint16_t kCompared = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    return grabbedKeycode != 0 && keycode == grabbedKeycode && (state & kCompared) == modifiers;
}

bool CGlobalHotKey::Register(int keyCode)
{
    Unregister();
    xcb_connection_t* connection = X11Connection();
    const std::uint32_t keysym = KeysymForVirtualKey(keyCode & 0xFF);
    if (connection == nullptr || keysym == 0)
        return false;
    const std::uint8_t keycode = KeycodeForKeysym(connection, keysym);
    const xcb_window_t root = RootWindow(connection);
    if (keycode == 0 || root == XCB_WINDOW_NONE)
        return false;
    const std::uint16_t modifiers = ModifierMask(keyCode);
    bool taken = true;
    for (const std::uint16_t variant : GrabVariants(modifiers)) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, root, variant, keycode,
                                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            std::free(error);
            taken = false;
        }
    }
    m_keycode = keycode;
    m_modifiers = modifiers;
    if (!taken)
        Unregister(); // another program holds the key
    return taken;
}

void CGlobalHotKey::Unregister()
{
    if (m_keycode == 0)
        return;
    if (xcb_connection_t* connection = X11Connection()) {
        const xcb_window_t root = RootWindow(connection);
        for (const std::uint16_t variant : GrabVariants(m_modifiers))
            xcb_ungrab_key(connection, m_keycode, root, variant);
        xcb_flush(connection);
    }
    m_keycode = 0;
    m_modifiers = 0;
}

bool CGlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (m_keycode == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (!IsHotKeyPress(press->detail, press->state, m_keycode, m_modifiers))
        return false;
    emit Activated();
    return true;
}
