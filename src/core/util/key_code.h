#pragma once

// A key code: the virtual-key code in bits 0-7 and these flags above it; 0 is no key.
constexpr int kKeyShift = 0x100;
constexpr int kKeyCtrl = 0x200;
constexpr int kKeyAlt = 0x400;
constexpr int kKeyExtended = 0x800;
