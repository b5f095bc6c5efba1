#pragma once

#include "core/groups/user_groups.h"
#include "core/popup_menu_item.h"
#include "core/settings/behaviour_settings.h"
#include "core/settings/connection_settings.h"
#include "core/settings/dcc_settings.h"
#include "core/settings/hot_key_settings.h"
#include "core/settings/log_settings.h"
#include "core/settings/misc_settings.h"
#include "core/settings/notification_settings.h"
#include "core/settings/tree_list_settings.h"
#include "core/settings/window_layout_settings.h"

#include <QString>
#include <QStringList>

#include <vector>

// Every section of general.ini and window.ini. The program owns one and hands a const reference (or
// the sections a class reads) to each component; writers go through the owner.
struct CSettings
{
    // general.ini, in start-up order.
    CConnectSettings connect;
    CEventSettings event;
    CUnreadSettings unread;
    CKeywordSettings keyword;
    CSoundSettings sound;
    CActionSettings action;
    CAuthoritySettings authority;
    CLogViewSettings logView;
    CLogFileSettings logFile;
    CChannelListSettings channelList;
    CUserListSettings userList;
    CHotKeySettings hotKey;
    CDccCtcpSettings dccCtcp;
    CDccRecvSettings dccRecv;
    CDccSendSettings dccSend;
    CDccChatSettings dccChat;
    // general.ini, loaded and written at other times.
    QStringList nickList;
    CUserGroups userGroups = DefaultUserGroups();
    std::vector<CPopupMenuItem> popupMenu;
    CMiscSettings misc;
    // window.ini.
    CWindowLayout textEditorLayout = DefaultWindowLayout(LayoutWindow::TextEditor);
    CWindowLayout publicChannelListLayout = DefaultWindowLayout(LayoutWindow::PublicChannelList);
    CWindowLayout popupMenuEditorLayout = DefaultWindowLayout(LayoutWindow::PopupMenuEditor);
    CWindowLayout macroSelectorLayout = DefaultWindowLayout(LayoutWindow::MacroSelector);
    CWindowLayout macroEditorLayout = DefaultWindowLayout(LayoutWindow::MacroEditor);
    CDccTaskLayout dccTaskLayout;
};

// The sections of general.ini that start-up loads first and the settings sheet writes back, in start-up
// order: Connect, Event, Unread, Keyword, Sound, Action, Authority, LogView, LogFile, ChannelList,
// UserList, HotKey, DccCtcp, DccRecv, DccSend, DccChat. The nick list, the groups, the popup menu and
// [Misc] have loaders and writers of their own, run at other times. The documents folder gives the
// default save folders.
void LoadGeneralSettings(const QString& path, CSettings& settings, const QString& documentsFolder);
void SaveGeneralSettings(const QString& path, const CSettings& settings);

// Every section of window.ini, in start-up order: text editor, public channel list, transfer window,
// popup-menu editor, macro selector, macro editor.
void LoadWindowLayouts(const QString& path, CSettings& settings);
void SaveWindowLayouts(const QString& path, const CSettings& settings);

// The layout of one of the dialogs of LayoutWindow.
CWindowLayout& WindowLayout(CSettings& settings, LayoutWindow window);
const CWindowLayout& WindowLayout(const CSettings& settings, LayoutWindow window);
