#pragma once

#include <cstdint>

// The handle of a server-tree item: the identity of a server, channel, talk or DCC chat.
// Never 0 (0 means none) and never reused within a run.
using ItemId = std::uint32_t;

constexpr ItemId kNoItem = 0;
