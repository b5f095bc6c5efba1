#pragma once

#include <cstdint>

// Milliseconds since an unspecified start, from the monotonic clock; wraps modulo 2^32.
std::uint32_t GetTickCount();

// The same clock without the wrap, for intervals that may exceed 49 days.
std::uint64_t GetTickCount64();
