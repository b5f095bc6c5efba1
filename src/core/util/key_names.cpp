#include "core/util/key_names.h"

#include "core/util/key_code.h"

namespace {

constexpr int kVirtualKeyMask = 0xFF;
constexpr int kVirtualKeyShift = 0x10;
constexpr int kVirtualKeyControl = 0x11;
constexpr int kVirtualKeyMenu = 0x12;

struct KeyName
{
    int virtualKey;
    const char16_t* name;
    const char16_t* extendedName; // null: the same as name
};

// Named keys; digits and letters name themselves. The navigation keys share their scan codes with the
// number pad, so without the extended flag they carry its names.
constexpr KeyName kKeyNames[] = {
    {0x03, u"Break", nullptr},
    {0x08, u"Backspace", nullptr},
    {0x09, u"Tab", nullptr},
    {0x0C, u"Num 5", nullptr},
    {0x0D, u"Enter", u"Num Enter"},
    {0x10, u"Shift", nullptr},
    {0x11, u"Ctrl", u"Right Ctrl"},
    {0x12, u"Alt", u"Right Alt"},
    {0x13, u"Pause", nullptr},
    {0x14, u"Caps Lock", nullptr},
    {0x1B, u"Esc", nullptr},
    {0x20, u"Space", nullptr},
    {0x21, u"Num 9", u"Page Up"},
    {0x22, u"Num 3", u"Page Down"},
    {0x23, u"Num 1", u"End"},
    {0x24, u"Num 7", u"Home"},
    {0x25, u"Num 4", u"Left"},
    {0x26, u"Num 8", u"Up"},
    {0x27, u"Num 6", u"Right"},
    {0x28, u"Num 2", u"Down"},
    {0x2C, u"Prnt Scrn", nullptr},
    {0x2D, u"Num 0", u"Insert"},
    {0x2E, u"Num Del", u"Delete"},
    {0x2F, u"Help", nullptr},
    {0x5B, u"Left Windows", nullptr},
    {0x5C, u"Right Windows", nullptr},
    {0x5D, u"Application", nullptr},
    {0x5F, u"Sleep", nullptr},
    {0x60, u"Num 0", nullptr},
    {0x61, u"Num 1", nullptr},
    {0x62, u"Num 2", nullptr},
    {0x63, u"Num 3", nullptr},
    {0x64, u"Num 4", nullptr},
    {0x65, u"Num 5", nullptr},
    {0x66, u"Num 6", nullptr},
    {0x67, u"Num 7", nullptr},
    {0x68, u"Num 8", nullptr},
    {0x69, u"Num 9", nullptr},
    {0x6A, u"Num *", nullptr},
    {0x6B, u"Num +", nullptr},
    {0x6D, u"Num -", nullptr},
    {0x6E, u"Num Del", nullptr},
    {0x6F, u"/", u"Num /"},
    {0x90, u"Num Lock", nullptr},
    {0x91, u"Scroll Lock", nullptr},
    {0xA0, u"Shift", nullptr},
    {0xA1, u"Right Shift", nullptr},
    {0xA2, u"Ctrl", nullptr},
    {0xA3, u"Right Ctrl", nullptr},
    {0xA4, u"Alt", nullptr},
    {0xA5, u"Right Alt", nullptr},
    {0xBA, u";", nullptr},
    {0xBB, u"=", nullptr},
    {0xBC, u",", nullptr},
    {0xBD, u"-", nullptr},
    {0xBE, u".", nullptr},
    {0xBF, u"/", nullptr},
    {0xC0, u"`", nullptr},
    {0xDB, u"[", nullptr},
    {0xDC, u"\\", nullptr},
    {0xDD, u"]", nullptr},
    {0xDE, u"'", nullptr},
    {0xE2, u"\\", nullptr},
};

} // namespace

QString GetKeyDisplayName(int virtualKey, bool extended)
{
    virtualKey &= kVirtualKeyMask;
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return QString(QChar(virtualKey));
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return QStringLiteral("F%1").arg(virtualKey - 0x70 + 1);
    for (const KeyName& key : kKeyNames)
        if (key.virtualKey == virtualKey)
            return QString::fromUtf16(extended && key.extendedName ? key.extendedName : key.name);
    return QString();
}

QString HotKeyToText(int hotKey, bool compact)
{
    const int virtualKey = hotKey & kVirtualKeyMask;
    const int flags = hotKey & (kKeyShift | kKeyCtrl | kKeyAlt | kKeyExtended);
    if (virtualKey == 0 && flags == 0)
        return QString();
    const QString separator = compact ? QStringLiteral("+") : QStringLiteral(" + ");
    QString text;
    if (hotKey & kKeyCtrl)
        text += GetKeyDisplayName(kVirtualKeyControl, false) + separator;
    if (hotKey & kKeyShift)
        text += GetKeyDisplayName(kVirtualKeyShift, false) + separator;
    if (hotKey & kKeyAlt)
        text += GetKeyDisplayName(kVirtualKeyMenu, false) + separator;
    return text + GetKeyDisplayName(virtualKey, (hotKey & kKeyExtended) != 0);
}
