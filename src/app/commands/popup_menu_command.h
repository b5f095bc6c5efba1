#pragma once

#include "app/commands/frame_command_services.h"

#include <cstdint>

// The user popup menu's entry n (command id 33768 + n): its action runs for a bare "MENU" message of the
// server that owns the tree's selection. An index past the entries, or no selection, does nothing.
void RunPopupMenuCommand(const CFrameCommandServices& services, std::uint16_t id);
