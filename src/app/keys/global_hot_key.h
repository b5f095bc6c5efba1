#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <vector>

// The hot key that brings the window back from anywhere: a key grab on the X11 root window, taken with
// the NumLock and CapsLock variants of its modifiers. Where the session is not X11 (Wayland, the
// offscreen platform) nothing is grabbed. A key another program holds is not reported.
class CGlobalHotKey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit CGlobalHotKey(QObject* parent = nullptr);
    ~CGlobalHotKey() override;

    // Grabs the key code (virtual key and Ctrl, Shift, Alt flags), letting go of any earlier one. True
    // when the grab was taken.
    bool Register(int keyCode);
    void Unregister();
    bool IsRegistered() const { return m_keycode != 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X11 modifier mask of a key code's flags, and the masks to grab it with (NumLock, CapsLock).
    static std::uint16_t ModifierMask(int keyCode);
    static std::vector<std::uint16_t> GrabVariants(std::uint16_t modifiers);
    // Whether a key press (its keycode and state) is the grabbed key, whatever NumLock and CapsLock.
    static bool IsHotKeyPress(std::uint8_t keycode, std::uint16_t state, std::uint8_t grabbedKeycode,
                              std::uint16_t modifiers);

signals:
    void Activated();

private:
    std::uint8_t m_keycode = 0;
    std::uint16_t m_modifiers = 0;
};
