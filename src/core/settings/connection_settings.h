#pragma once

#include "core/settings/settings_table.h"

#include <QString>

#include <span>

// [Connect]: connection behaviour.
struct CConnectSettings
{
    int expandItemOnConnected = 0;
    int forcePong = 0;
    int autoReconnect = 0;
    int rejoinOnReconnect = 0;
    int restoreOnReconnect = 0;
    int pongInterval = 0;       // seconds
    int reconnectInterval = 0;  // seconds
    int reconnectFrequency = 0; // attempts; 0 = no limit
    QString extendedListHosts;  // server names, separated by "," or blanks, that answer the extended list

    bool operator==(const CConnectSettings&) const = default;
};

// [Event]: reactions to IRC events.
struct CEventSettings
{
    int activateOnJoin = 0;
    int activateOnTalk = 0;
    int ignoreNoticeTalk = 0;
    int rejoinOnKick = 0;
    int actionOnInvite = 0; // 0 dialog, 1 join, 2 follow the groups, 3 nothing
    int inviteDialogLimit = 0;

    bool operator==(const CEventSettings&) const = default;
};

std::span<const SettingRow<CConnectSettings>> ConnectSettingRows();
void LoadConnectSettings(const QString& path, CConnectSettings& settings);
void SaveConnectSettings(const QString& path, const CConnectSettings& settings);

std::span<const SettingRow<CEventSettings>> EventSettingRows();
void LoadEventSettings(const QString& path, CEventSettings& settings);
void SaveEventSettings(const QString& path, const CEventSettings& settings);
