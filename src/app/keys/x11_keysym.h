#pragma once

#include <cstdint>

// The X11 keysym of a virtual key of a US keyboard (letters as their lower-case keysyms), or 0 when
// the key has none.
std::uint32_t KeysymForVirtualKey(int virtualKey);
