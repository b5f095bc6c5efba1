#pragma once

#include <cstdint>

struct CServerStatus;

// The CTCP flood guard of one server: after a reply (or a query that the guard held back) no query is
// answered until more than the span has passed. The time of the last one is kept in the server's live
// status; a server that has not been asked yet is never blocked.

// Whether a query arriving at now (milliseconds, wrapping modulo 2^32) goes unanswered: the guard is on
// and at most spanSeconds * 1000 ms have passed since the last query.
bool IsCtcpReplyBlocked(const CServerStatus& status, std::uint32_t now, bool guardOn, int spanSeconds);

// A query has been taken care of (answered or not) at now: the span counts from here.
void NoteCtcpQuery(CServerStatus& status, std::uint32_t now);
