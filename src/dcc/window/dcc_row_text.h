#pragma once

#include "dcc/dcc_task.h"

#include <QString>

#include <cstdint>
#include <deque>

// The texts of the columns of a transfer row.

// The state's entry of the state list, its percentage position x 100 / size (0 for size 0).
QString DccStateText(int state, std::uint64_t position, std::uint64_t size);
// A number with digit grouping: 10240 as "10,240".
QString DccGroupedNumber(std::uint64_t value);
// "position / size", both grouped.
QString DccSizeText(std::uint64_t position, std::uint64_t size);
// Bytes per second between the oldest and the newest sample; 0 without time between them.
std::uint64_t DccSpeed(const std::deque<CDccSpeedSample>& samples);
// A byte count with three significant digits: "0 バイト", "1023 バイト", "1.50 KB", "10.5 KB", "100 KB",
// "0.97 MB", ...
QString DccByteSizeText(std::uint64_t bytes);
// "%s/s" of the byte size.
QString DccSpeedText(std::uint64_t bytesPerSecond);
// The time the rest takes at the speed, "%H:%M:%S" ("00:00:00" at speed 0); hours go on past 23.
QString DccTimeLeftText(std::uint64_t position, std::uint64_t size, std::uint64_t bytesPerSecond);
// "host:port".
QString DccHostPortText(const QString& host, std::uint16_t port);
