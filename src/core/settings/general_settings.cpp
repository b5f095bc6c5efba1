#include "core/settings/general_settings.h"

void LoadGeneralSettings(const QString& path)
{
    LoadConnectSettings(path, g_connectSettings);
    LoadEventSettings(path, g_eventSettings);
    LoadUnreadSettings(path, g_unreadSettings);
    LoadKeywordSettings(path, g_keywordSettings);
    LoadSoundSettings(path, g_soundSettings);
    LoadActionSettings(path, g_actionSettings);
    LoadAuthoritySettings(path, g_authoritySettings);
    LoadLogViewSettings(path, g_logViewSettings);
    LoadLogFileSettings(path, g_logFileSettings);
    LoadChannelListSettings(path, g_channelListSettings);
    LoadUserListSettings(path, g_userListSettings);
    LoadHotKeySettings(path, g_hotKeySettings);
    LoadDccCtcpSettings(path, g_dccCtcpSettings);
    LoadDccRecvSettings(path, g_dccRecvSettings);
    LoadDccSendSettings(path, g_dccSendSettings);
    LoadDccChatSettings(path, g_dccChatSettings);
}

void SaveGeneralSettings(const QString& path)
{
    SaveConnectSettings(path, g_connectSettings);
    SaveEventSettings(path, g_eventSettings);
    SaveUnreadSettings(path, g_unreadSettings);
    SaveKeywordSettings(path, g_keywordSettings);
    SaveSoundSettings(path, g_soundSettings);
    SaveActionSettings(path, g_actionSettings);
    SaveAuthoritySettings(path, g_authoritySettings);
    SaveLogViewSettings(path, g_logViewSettings);
    SaveLogFileSettings(path, g_logFileSettings);
    SaveChannelListSettings(path, g_channelListSettings);
    SaveUserListSettings(path, g_userListSettings);
    SaveHotKeySettings(path, g_hotKeySettings);
    SaveDccCtcpSettings(path, g_dccCtcpSettings);
    SaveDccRecvSettings(path, g_dccRecvSettings);
    SaveDccSendSettings(path, g_dccSendSettings);
    SaveDccChatSettings(path, g_dccChatSettings);
}
