#pragma once

#include "core/settings/settings_table.h"

#include <QString>

#include <span>

// [ChannelList]: the server tree.
struct CChannelListSettings
{
    int sortType = 0;               // 0 name, 1 state, 2 unread, 3 the user's own order
    int actionOnOfflineServer = 0;  // 0 open or close, 1 connect, 2 settings, 3 nothing
    int actionOnOnlineServer = 0;   // 0 open or close, 1 disconnect, 2 settings, 3 nothing
    int actionOnOfflineChannel = 0; // 0 join, 1 settings, 2 nothing
    int actionOnOnlineChannel = 0;  // 0 part, 1 settings, 2 nothing

    bool operator==(const CChannelListSettings&) const = default;
};

// [UserList]: the user list.
struct CUserListSettings
{
    int sortType = 0;            // 0 name, 1 state, 2 group then name, 3 group then state
    int actionOnDoubleClick = 0; // 0 talk, 1 whois, 2 copy the address, 3 nothing
    int showAddress = 0;
    int noChangeStyle = 0;
    int dnsLookup = 0;

    bool operator==(const CUserListSettings&) const = default;
};

std::span<const SettingRow<CChannelListSettings>> ChannelListSettingRows();
void LoadChannelListSettings(const QString& path, CChannelListSettings& settings);
void SaveChannelListSettings(const QString& path, const CChannelListSettings& settings);

std::span<const SettingRow<CUserListSettings>> UserListSettingRows();
void LoadUserListSettings(const QString& path, CUserListSettings& settings);
void SaveUserListSettings(const QString& path, const CUserListSettings& settings);
