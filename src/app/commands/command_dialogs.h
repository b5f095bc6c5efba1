#pragma once

#include "app/commands/frame_dialogs.h"

#include <cstdint>
#include <optional>

// The dialog a command cannot run without, if any. User.Kick needs the message dialog only when
// [Authority] InputKickMessage asks for the message.
std::optional<FrameDialog> CommandDialog(std::uint16_t id, bool kickAsksMessage);

// The bit of a dialog in a mask of dialogs.
constexpr std::uint32_t FrameDialogBit(FrameDialog dialog)
{
    return 1u << unsigned(dialog);
}

// The dialogs of FrameDialog that are not there, as a mask; a null set has none.
std::uint32_t MissingFrameDialogs(const IFrameDialogs* dialogs);
