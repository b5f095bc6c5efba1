// Loads any bytes as general.ini (and as window.ini) into the settings, saves them into fresh files and
// loads those again: every section gives back the same values. Saving over the original file, next to
// whatever else it held, gives the same values too.
//
// Input: the file's bytes.
#include "fuzz_support.h"

#include "core/groups/user_groups.h"
#include "core/settings/list_settings.h"
#include "core/settings/misc_settings.h"
#include "core/settings/settings.h"

#include <cstdint>

namespace {

const QString kDocuments = QStringLiteral("/home/fuzz/Documents/");

void LoadAll(const QString& general, const QString& window, CSettings& settings)
{
    LoadGeneralSettings(general, settings, kDocuments);
    LoadNickList(general, settings.nickList);
    LoadGroups(general, settings.userGroups);
    LoadPopupMenu(general, settings.popupMenu);
    LoadMiscSettings(general, settings.misc);
    LoadWindowLayouts(window, settings);
}

void SaveAll(const QString& general, const QString& window, const CSettings& settings)
{
    SaveGeneralSettings(general, settings);
    SaveNickList(general, settings.nickList);
    SaveGroups(general, settings.userGroups);
    SavePopupMenu(general, settings.popupMenu);
    SaveMiscSettings(general, settings.misc);
    SaveWindowLayouts(window, settings);
}

// Group 0 keeps its name and policy out of the file, so that they come back as the defaults.
void CheckSameGroups(const CUserGroups& a, const CUserGroups& b)
{
    const CUserGroups defaults = DefaultUserGroups();
    for (int group = 0; group < kUserGroupCount; ++group) {
        Check(b[group].name == (group == 0 ? defaults[0].name : a[group].name));
        Check(b[group].policy == (group == 0 ? defaults[0].policy : a[group].policy));
        Check(b[group].masks == a[group].masks);
    }
}

void CheckSame(const CSettings& a, const CSettings& b)
{
    Check(a.connect == b.connect);
    Check(a.event == b.event);
    Check(a.unread == b.unread);
    Check(a.keyword == b.keyword);
    Check(a.sound == b.sound);
    Check(a.action == b.action);
    Check(a.authority == b.authority);
    Check(a.logView == b.logView);
    Check(a.logFile == b.logFile);
    Check(a.channelList == b.channelList);
    Check(a.userList == b.userList);
    Check(a.hotKey == b.hotKey);
    Check(a.dccCtcp == b.dccCtcp);
    Check(a.dccRecv == b.dccRecv);
    Check(a.dccSend == b.dccSend);
    Check(a.dccChat == b.dccChat);
    Check(a.nickList == b.nickList);
    CheckSameGroups(a.userGroups, b.userGroups);
    Check(a.popupMenu == b.popupMenu);
    Check(a.misc == b.misc);
    Check(a.textEditorLayout == b.textEditorLayout);
    Check(a.publicChannelListLayout == b.publicChannelListLayout);
    Check(a.popupMenuEditorLayout == b.popupMenuEditorLayout);
    Check(a.macroSelectorLayout == b.macroSelectorLayout);
    Check(a.macroEditorLayout == b.macroEditorLayout);
    Check(a.dccTaskLayout == b.dccTaskLayout);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzFolder& folder = FuzzFolder::Get();
    const QString general = folder.Write(QStringLiteral("general.ini"), bytes);
    const QString window = folder.Write(QStringLiteral("window.ini"), bytes);

    CSettings loaded;
    LoadAll(general, window, loaded);

    const QString savedGeneral = folder.Fresh(QStringLiteral("saved-general.ini"));
    const QString savedWindow = folder.Fresh(QStringLiteral("saved-window.ini"));
    SaveAll(savedGeneral, savedWindow, loaded);
    IniDropCache(savedGeneral);
    IniDropCache(savedWindow);
    CSettings reloaded;
    LoadAll(savedGeneral, savedWindow, reloaded);
    CheckSame(loaded, reloaded);

    SaveAll(general, window, loaded);
    IniDropCache(general);
    IniDropCache(window);
    CSettings overwritten;
    LoadAll(general, window, overwritten);
    CheckSame(loaded, overwritten);
    return 0;
}
