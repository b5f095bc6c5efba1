#include "settings/pages/settings_sheet.h"

#include "core/settings/settings.h"
#include "res/string_table.h"
#include "settings/pages/settings_pages.h"

namespace {

constexpr unsigned kSheetTitle = 61410;

} // namespace

std::unique_ptr<CPropertyTree> BuildSettingsSheet(CSettingsSheetContext& context, QWidget* owner, int startPage)
{
    auto sheet = std::make_unique<CPropertyTree>(LoadResourceString(kSheetTitle), owner, startPage);
    CSettings& settings = context.settings;
    const CPageServices& services = context.services;
    CSheetPage pages[] = {
        ConnectSheetPage(settings, services),
        EventSheetPage(settings, services),
        UnreadSheetPage(settings, services),
        KeywordSheetPage(settings, services),
        SoundSheetPage(settings, context.sounds, context.soundFolder),
        ActionSheetPage(settings, services),
        OperateSheetPage(settings, services),
        LogViewSheetPage(settings, services),
        LogFileSheetPage(settings, services),
        ServerListSheetPage(settings, services),
        UserListSheetPage(settings, services),
        HotKeySheetPage(settings, services),
        DccSheetPage(settings, services),
        DccRecvSheetPage(settings, services),
        DccSendSheetPage(settings, services),
        DccChatSheetPage(settings, services),
    };
    for (CSheetPage& page : pages)
        sheet->AddPage(std::move(page));
    for (const CSheetPage& page : context.extraPages)
        sheet->AddPage(page);
    sheet->AddPage(PluginSheetPage(context.plugins));
    return sheet;
}

void WriteSheetSections(const CSettingsSheetContext& context)
{
    SaveGeneralSettings(context.generalFile, context.settings);
    if (context.writeExtraSections)
        context.writeExtraSections();
}

bool RunSettingsSheet(CSettingsSheetContext& context, QWidget* owner, int startPage)
{
    const std::unique_ptr<CPropertyTree> sheet = BuildSettingsSheet(context, owner, startPage);
    if (sheet->exec() != QDialog::Accepted)
        return false;
    WriteSheetSections(context);
    return true;
}
