#pragma once

#include "core/settings/behaviour_settings.h"
#include "core/settings/connection_settings.h"
#include "core/settings/dcc_settings.h"
#include "core/settings/hot_key_settings.h"
#include "core/settings/log_settings.h"
#include "core/settings/notification_settings.h"
#include "core/settings/tree_list_settings.h"

#include <QString>

// The sections of general.ini that start-up loads first and the settings sheet writes back, into and
// from the process-wide values, in start-up order: Connect, Event, Unread, Keyword, Sound, Action,
// Authority, LogView, LogFile, ChannelList, UserList, HotKey, DccCtcp, DccRecv, DccSend, DccChat.
// The nick list, the popup menu and [Misc] have loaders and writers of their own, run at other times.
void LoadGeneralSettings(const QString& path);
void SaveGeneralSettings(const QString& path);
