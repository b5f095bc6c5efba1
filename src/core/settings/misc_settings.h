#pragma once

#include <QString>

#include <array>

constexpr int kCustomColorCount = 15;

// [Misc]: written when the main window closes.
struct CMiscSettings
{
    int textEditorSendNotice = 0; // the multi-line text dialog sends as NOTICE
    // The line store of the event view: 1 the event log, 2 the URL log; anything else (a server's
    // traffic log) is saved as 0.
    int eventViewType = 0;
    std::array<int, kCustomColorCount> customColors{}; // 0x00BBGGRR, the colour chooser's own colours

    bool operator==(const CMiscSettings&) const = default;
};

void LoadMiscSettings(const QString& path, CMiscSettings& settings);
void SaveMiscSettings(const QString& path, const CMiscSettings& settings);
