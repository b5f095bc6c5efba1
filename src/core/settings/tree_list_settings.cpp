#include "core/settings/tree_list_settings.h"

namespace {

using T = CChannelListSettings;
const SettingRow<T> kChannelListRows[] = {
    ChoiceSetting(u"SortType", &T::sortType, 3, 4),
    ChoiceSetting(u"ActionOnOfflineServer", &T::actionOnOfflineServer, 1, 4),
    ChoiceSetting(u"ActionOnOnlineServer", &T::actionOnOnlineServer, 0, 4),
    ChoiceSetting(u"ActionOnOfflineChannel", &T::actionOnOfflineChannel, 0, 3),
    ChoiceSetting(u"ActionOnOnlineChannel", &T::actionOnOnlineChannel, 2, 3),
};

using L = CUserListSettings;
const SettingRow<L> kUserListRows[] = {
    ChoiceSetting(u"SortType", &L::sortType, 0, 4),
    ChoiceSetting(u"ActionOnDoubleClick", &L::actionOnDoubleClick, 1, 4),
    FlagSetting(u"ShowAddress", &L::showAddress, 0),
    FlagSetting(u"NoChangeStyle", &L::noChangeStyle, 0),
    FlagSetting(u"DnsLookup", &L::dnsLookup, 0),
};

const QString kChannelList = QStringLiteral("ChannelList");
const QString kUserList = QStringLiteral("UserList");

} // namespace

std::span<const SettingRow<CChannelListSettings>> ChannelListSettingRows()
{
    return kChannelListRows;
}

void LoadChannelListSettings(const QString& path, CChannelListSettings& settings)
{
    LoadSettingSection(path, kChannelList, ChannelListSettingRows(), settings);
}

void SaveChannelListSettings(const QString& path, const CChannelListSettings& settings)
{
    SaveSettingSection(path, kChannelList, ChannelListSettingRows(), settings);
}

std::span<const SettingRow<CUserListSettings>> UserListSettingRows()
{
    return kUserListRows;
}

void LoadUserListSettings(const QString& path, CUserListSettings& settings)
{
    LoadSettingSection(path, kUserList, UserListSettingRows(), settings);
}

void SaveUserListSettings(const QString& path, const CUserListSettings& settings)
{
    SaveSettingSection(path, kUserList, UserListSettingRows(), settings);
}
