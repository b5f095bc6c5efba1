#pragma once

#include <QString>

// The display name of a virtual key, from our own table of English names (as a US keyboard names
// them, whatever the layout): "F5", "A", "Enter", "Num 8". The extended flag picks the name of the
// extended key where the two differ ("Up" rather than "Num 8", "Num Enter" rather than "Enter").
// An unknown key gives an empty string.
QString GetKeyDisplayName(int virtualKey, bool extended);

// The display text of a key code (virtual key in bits 0-7, flags in bits 8-15): the names of Ctrl,
// Shift and Alt for the flags that are set, each followed by " + " ("+" when compact), then the name of
// the key. 0 gives an empty string.
QString HotKeyToText(int hotKey, bool compact = false);
