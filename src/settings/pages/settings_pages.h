#pragma once

#include "settings/pages/page_services.h"
#include "settings/sheet/property_tree.h"

class IPluginButtons;
class ISoundService;
struct CSettings;

// The pages of the settings sheet, each as the sheet makes it: its caption (its path in the page tree)
// and the maker of the page, which edits a copy of its sections of settings and writes them back on
// Apply. settings and everything the services name must outlive the sheet.
CSheetPage ConnectSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage EventSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage UnreadSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage KeywordSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage ActionSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage OperateSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage LogViewSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage LogFileSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage ServerListSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage UserListSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage HotKeySheetPage(CSettings& settings, const CPageServices& services);
CSheetPage DccSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage DccRecvSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage DccSendSheetPage(CSettings& settings, const CPageServices& services);
CSheetPage DccChatSheetPage(CSettings& settings, const CPageServices& services);
// Plays through sounds; the wave files are those of soundFolder.
CSheetPage SoundSheetPage(CSettings& settings, ISoundService& sounds, const QString& soundFolder);
// The loaded plugins; null: none.
CSheetPage PluginSheetPage(IPluginButtons* plugins);
