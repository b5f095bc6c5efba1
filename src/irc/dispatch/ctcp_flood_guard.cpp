#include "irc/dispatch/ctcp_flood_guard.h"

#include "core/records/server_item.h"
#include "irc/dispatch/dispatcher_status.h"

bool IsCtcpReplyBlocked(const CServerStatus& status, std::uint32_t now, bool guardOn, int spanSeconds)
{
    if (!guardOn || !(status.flags & kServerCtcpQueried))
        return false;
    const std::uint32_t elapsed = now - status.lastCtcpReplyTick;
    const std::int64_t span = static_cast<std::int64_t>(spanSeconds) * 1000;
    return static_cast<std::int64_t>(elapsed) <= span;
}

void NoteCtcpQuery(CServerStatus& status, std::uint32_t now)
{
    status.lastCtcpReplyTick = now;
    status.flags |= kServerCtcpQueried;
}
