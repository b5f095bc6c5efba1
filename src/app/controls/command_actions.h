#pragma once

#include <cstdint>

class QAction;

// The one action of each command id, shared by menus and tool bars; the frame and the transfer views
// own them.
class ICommandActions
{
public:
    virtual ~ICommandActions() = default;
    // Null when the owner has no action for the id.
    virtual QAction* CommandAction(std::uint16_t commandId) = 0;
};
