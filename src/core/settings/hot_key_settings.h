#pragma once

#include "core/util/key_code.h"

#include <QString>

#include <array>
#include <span>

// One frame command that can carry a key: its menu command id, its name (also its key in [HotKey])
// and its default key code.
struct CCommandKeyRow
{
    unsigned commandId;
    const char16_t* keyName;
    int defaultKey;
};

constexpr int kCommandKeyCount = 92;

// The fixed command table, in its order.
std::span<const CCommandKeyRow, kCommandKeyCount> CommandKeyRows();
// The row index of a key name (without regard to case), or -1.
int FindCommandKeyRow(QStringView keyName);

// [HotKey]: the key code of every command, by row; written "0x%08x".
struct CHotKeySettings
{
    std::array<int, kCommandKeyCount> keys{};

    bool operator==(const CHotKeySettings&) const = default;
};

void LoadHotKeySettings(const QString& path, CHotKeySettings& settings);
void SaveHotKeySettings(const QString& path, const CHotKeySettings& settings);
