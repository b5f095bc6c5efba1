#include "core/settings/misc_settings.h"

#include "core/settings/settings_table.h"

namespace {

const QString kMisc = QStringLiteral("Misc");
const QString kSendNotice = QStringLiteral("TextEditor.SendNotice");
const QString kEventViewType = QStringLiteral("EventViewType");
const QString kCustomColor = QStringLiteral("CustomColor");

constexpr int kEventLogView = 1;
constexpr int kUrlLogView = 2;
constexpr int kDefaultCustomColor = 0xFFFFFF;

} // namespace

void LoadMiscSettings(const QString& path, CMiscSettings& settings)
{
    settings.textEditorSendNotice = ReadIntSetting(path, kMisc, kSendNotice, 1);
    settings.eventViewType = ReadIntSetting(path, kMisc, kEventViewType, kEventLogView);
    for (int i = 0; i < kCustomColorCount; ++i)
        settings.customColors[i] = ReadIntSetting(path, kMisc, NumberedKey(kCustomColor, i), kDefaultCustomColor);
}

void SaveMiscSettings(const QString& path, const CMiscSettings& settings)
{
    CProfile profile(path);
    BatchIntSetting(profile, kSendNotice, settings.textEditorSendNotice);
    const int viewType = settings.eventViewType;
    BatchIntSetting(profile, kEventViewType, viewType == kEventLogView || viewType == kUrlLogView ? viewType : 0);
    for (int i = 0; i < kCustomColorCount; ++i)
        BatchHexSetting(profile, NumberedKey(kCustomColor, i), settings.customColors[i]);
    profile.FlushSection(kMisc);
}
