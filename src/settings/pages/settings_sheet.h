#pragma once

#include "settings/pages/page_services.h"
#include "settings/sheet/property_tree.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IPluginButtons;
class ISoundService;
class QWidget;
struct CSettings;

// What the settings sheet edits and uses. Everything named must outlive the sheet.
struct CSettingsSheetContext
{
    CSettings& settings;
    QString generalFile; // general.ini, written on OK
    QString soundFolder; // the wave files the sound page offers
    CPageServices services;
    ISoundService& sounds;
    IPluginButtons* plugins = nullptr; // null: no plugins
    // Pages that stand between the DCC pages and the plugin page (the theme pages), in order.
    std::vector<CSheetPage> extraPages = {};
    // Writes the sections of the extra pages; runs after the general sections are written.
    std::function<void()> writeExtraSections = {};
};

// The sheet "設定" with every page in its order: 接続, イベント (未読, キーワード, サウンド), 動作 (権限管理,
// ログ画面, ログ保存, チャンネルリスト, ユーザーリスト, ショートカットキー), DCC/CTCP (ファイル受信, ファイル送信,
// チャット), the extra pages, プラグイン. It opens on startPage.
std::unique_ptr<CPropertyTree> BuildSettingsSheet(CSettingsSheetContext& context, QWidget* owner, int startPage = 0);

// Writes the sections the sheet edits in their order: Connect, Event, Unread, Keyword, Sound, Action,
// Authority, LogView, LogFile, ChannelList, UserList, HotKey, DccCtcp, DccRecv, DccSend, DccChat, then
// those of the extra pages.
void WriteSheetSections(const CSettingsSheetContext& context);

// Runs the sheet modally on owner; on OK the pages have written their copies into the settings and the
// sections are written to the file. True when OK did so.
bool RunSettingsSheet(CSettingsSheetContext& context, QWidget* owner, int startPage = 0);
