#include "core/settings/connection_settings.h"

namespace {

using C = CConnectSettings;
const SettingRow<C> kConnectRows[] = {
    FlagSetting(u"ExpandItemOnConnected", &C::expandItemOnConnected, 1),
    FlagSetting(u"ForcePong", &C::forcePong, 0),
    FlagSetting(u"AutoReconnect", &C::autoReconnect, 1),
    FlagSetting(u"RejoinOnReconnect", &C::rejoinOnReconnect, 1),
    FlagSetting(u"RestoreOnReconnect", &C::restoreOnReconnect, 0),
    IntSetting(u"PongInterval", &C::pongInterval, 120, 30, 300),
    IntSetting(u"ReconnectInterval", &C::reconnectInterval, 30, 1, 3600),
    IntSetting(u"ReconnectFrequency", &C::reconnectFrequency, 10, 0, 1000),
    TextSetting(u"ExtendedListHosts", &C::extendedListHosts, u""),
};

using E = CEventSettings;
const SettingRow<E> kEventRows[] = {
    FlagSetting(u"ActivateOnJoin", &E::activateOnJoin, 1),
    FlagSetting(u"ActivateOnTalk", &E::activateOnTalk, 1),
    FlagSetting(u"IgnoreNoticeTalk", &E::ignoreNoticeTalk, 1),
    FlagSetting(u"RejoinOnKick", &E::rejoinOnKick, 0),
    ChoiceSetting(u"ActionOnInvite", &E::actionOnInvite, 0, 4),
    IntSetting(u"InviteDialogLimit", &E::inviteDialogLimit, 10, 0, 100),
};

const QString kConnect = QStringLiteral("Connect");
const QString kEvent = QStringLiteral("Event");

} // namespace

std::span<const SettingRow<CConnectSettings>> ConnectSettingRows()
{
    return kConnectRows;
}

void LoadConnectSettings(const QString& path, CConnectSettings& settings)
{
    LoadSettingSection(path, kConnect, ConnectSettingRows(), settings);
}

void SaveConnectSettings(const QString& path, const CConnectSettings& settings)
{
    SaveSettingSection(path, kConnect, ConnectSettingRows(), settings);
}

std::span<const SettingRow<CEventSettings>> EventSettingRows()
{
    return kEventRows;
}

void LoadEventSettings(const QString& path, CEventSettings& settings)
{
    LoadSettingSection(path, kEvent, EventSettingRows(), settings);
}

void SaveEventSettings(const QString& path, const CEventSettings& settings)
{
    SaveSettingSection(path, kEvent, EventSettingRows(), settings);
}
