#pragma once

#include "core/settings/settings_table.h"

#include <QString>

#include <span>

// [Action]: general behaviour.
struct CActionSettings
{
    int onceProfile = 0;
    int queryExit = 0;
    int useHotKey = 0;
    int nicknameCorrection = 0;
    int minimizeOnSendEmpty = 0;
    int minimizeToTray = 0;
    int moreWhoisInfo = 0;
    int restoreState = 0;
    int clickTypeForRestore = 0; // 0 single click, 1 double click
    int actionOnNickUsed = 0;    // 0 underscore, 1 number, 2 ask, 3 nothing
    int hotKey = 0;              // key code of the global hot key
    int maxRestoreLines = 0;

    bool operator==(const CActionSettings&) const = default;
};

// [Authority]: operator actions.
struct CAuthoritySettings
{
    int kickWithBan = 0;
    int inputKickMessage = 0;
    int warnsOfLoseOp = 0;
    int rejoinForRestoreOp = 0;
    int distributeOp = 0;
    int autoMasking = 0;
    int maskNick = 0;
    int maskLoginId = 0;
    int maskHost = 0;
    int autoOpDelay = 0; // seconds
    QString kickMessage;

    bool operator==(const CAuthoritySettings&) const = default;
};

std::span<const SettingRow<CActionSettings>> ActionSettingRows();
void LoadActionSettings(const QString& path, CActionSettings& settings);
void SaveActionSettings(const QString& path, const CActionSettings& settings);

std::span<const SettingRow<CAuthoritySettings>> AuthoritySettingRows();
void LoadAuthoritySettings(const QString& path, CAuthoritySettings& settings);
void SaveAuthoritySettings(const QString& path, const CAuthoritySettings& settings);
