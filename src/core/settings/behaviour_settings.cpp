#include "core/settings/behaviour_settings.h"

namespace {

using A = CActionSettings;
const SettingRow<A> kActionRows[] = {
    FlagSetting(u"OnceProfile", &A::onceProfile, 1),
    FlagSetting(u"QueryExit", &A::queryExit, 1),
    FlagSetting(u"UseHotKey", &A::useHotKey, 0),
    FlagSetting(u"NicknameCorrection", &A::nicknameCorrection, 0),
    FlagSetting(u"MinimizeOnSendEmpty", &A::minimizeOnSendEmpty, 0),
    FlagSetting(u"MinimizeToTray", &A::minimizeToTray, 1),
    FlagSetting(u"MoreWhoisInfo", &A::moreWhoisInfo, 0),
    FlagSetting(u"RestoreState", &A::restoreState, 0),
    ChoiceSetting(u"ClickTypeForRestore", &A::clickTypeForRestore, 0, 2),
    ChoiceSetting(u"ActionOnNickUsed", &A::actionOnNickUsed, 0, 4),
    IntSetting(u"HotKey", &A::hotKey, 0x643),
    IntSetting(u"MaxRestoreLines", &A::maxRestoreLines, 100, 1, 10000),
};

using O = CAuthoritySettings;
const SettingRow<O> kAuthorityRows[] = {
    FlagSetting(u"KickWithBan", &O::kickWithBan, 1),
    FlagSetting(u"InputKickMessage", &O::inputKickMessage, 0),
    FlagSetting(u"WarnsOfLoseOp", &O::warnsOfLoseOp, 0),
    FlagSetting(u"RejoinForRestoreOp", &O::rejoinForRestoreOp, 0),
    FlagSetting(u"DistributeOp", &O::distributeOp, 0),
    FlagSetting(u"AutoMasking", &O::autoMasking, 1),
    FlagSetting(u"MaskNick", &O::maskNick, 0),
    FlagSetting(u"MaskLoginId", &O::maskLoginId, 0),
    FlagSetting(u"MaskHost", &O::maskHost, 1),
    IntSetting(u"AutoOpDelay", &O::autoOpDelay, 5, 0, 60),
    TextSetting(u"KickMessage", &O::kickMessage, u"You are not welcome", 512),
};

const QString kAction = QStringLiteral("Action");
const QString kAuthority = QStringLiteral("Authority");

} // namespace

std::span<const SettingRow<CActionSettings>> ActionSettingRows()
{
    return kActionRows;
}

void LoadActionSettings(const QString& path, CActionSettings& settings)
{
    LoadSettingSection(path, kAction, ActionSettingRows(), settings);
}

void SaveActionSettings(const QString& path, const CActionSettings& settings)
{
    SaveSettingSection(path, kAction, ActionSettingRows(), settings);
}

std::span<const SettingRow<CAuthoritySettings>> AuthoritySettingRows()
{
    return kAuthorityRows;
}

void LoadAuthoritySettings(const QString& path, CAuthoritySettings& settings)
{
    LoadSettingSection(path, kAuthority, AuthoritySettingRows(), settings);
}

void SaveAuthoritySettings(const QString& path, const CAuthoritySettings& settings)
{
    SaveSettingSection(path, kAuthority, AuthoritySettingRows(), settings);
}
