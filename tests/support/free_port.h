#pragma once

#include <cstdint>
#include <functional>

// Loopback helpers for tests that start servers.

// A TCP port on 127.0.0.1 that nothing listens on right now (the system picks it).
std::uint16_t FindFreePort();

// A blocking TCP socket listening on 127.0.0.1 at a port the system picks, which goes into port; -1 on
// failure.
int ListenOnLoopback(int backlog, std::uint16_t& port);

// A blocking TCP socket connected to 127.0.0.1:port, or -1 when the connect failed.
int ConnectToLoopback(std::uint16_t port);

// True once something accepts TCP connections on 127.0.0.1:port; false after timeoutMs, or as soon
// as keepTrying (when given) returns false, e.g. because the server process died.
bool WaitForListening(std::uint16_t port, int timeoutMs, const std::function<bool()>& keepTrying = {});
