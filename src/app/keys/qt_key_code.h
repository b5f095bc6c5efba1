#pragma once

#include <Qt>

// The key code of a key press (see core/util/key_code.h): the virtual key of a US keyboard for the Qt
// key (a shifted symbol gives the key it is on, "!" the "1" key), the Ctrl, Shift and Alt flags from the
// modifiers, and the extended flag for the navigation keys that are not on the number pad. 0 for a key
// that has no virtual key, or a modifier key pressed alone.
int KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The virtual key (bits 0-7) for a Qt key, without flags; 0 when there is none. keypad tells the
// number-pad keys from the others.
int VirtualKeyFromQt(int qtKey, bool keypad);

// Whether the virtual key is one the extended flag belongs to when it does not come from the number pad.
bool IsExtendedNavigationKey(int virtualKey);
