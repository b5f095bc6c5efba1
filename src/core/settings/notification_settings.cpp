#include "core/settings/notification_settings.h"

namespace {

using U = CUnreadSettings;
const SettingRow<U> kUnreadRows[] = {
    FlagSetting(u"CountUnreadNotice", &U::countUnreadNotice, 0),
    FlagSetting(u"BlinkOnUnread", &U::blinkOnUnread, 0),
    FlagSetting(u"BalloonOnNoActive", &U::balloonOnNoActive, 0),
    FlagSetting(u"BalloonOnMinimize", &U::balloonOnMinimize, 1),
    FlagSetting(u"BalloonOnFullscreen", &U::balloonOnFullscreen, 1),
    IntSetting(u"BalloonPopupTime", &U::balloonPopupTime, 7, 0, 600),
    ChoiceSetting(u"BalloonPosition", &U::balloonPosition, 3, 5),
    IntSetting(u"BalloonX", &U::balloonX, 0, -32767, 32767),
    IntSetting(u"BalloonY", &U::balloonY, 0, -32767, 32767),
};

using K = CKeywordSettings;
const SettingRow<K> kKeywordRows[] = {
    FlagSetting(u"CheckCase", &K::checkCase, 0),         FlagSetting(u"ExcludeURL", &K::excludeUrl, 1),
    FlagSetting(u"ExcludeNotice", &K::excludeNotice, 0), FlagSetting(u"BlinkOnKeyword", &K::blinkOnKeyword, 0),
    FlagSetting(u"UseRegExp", &K::useRegExp, 0),
};

struct SoundRow
{
    const char16_t* event;
    const char16_t* defaultFile;
};

const SoundRow kSoundRows[kSoundEventCount] = {
    {u"Connected", u""},
    {u"Disconnect", u""},
    {u"Message", u""},
    {u"NewTalk", u""},
    {u"Talk", u""},
    {u"Invited", u"*MailBeep"},
    {u"Kicked", u""},
    {u"Keyword", u"*DeviceConnect"},
    {u"Balloon", u"*SystemNotification"},
    {u"DCCChatRequest", u"*MailBeep"},
    {u"DCCChatMessage", u""},
    {u"DCCRecvRequest", u"*MailBeep"},
    {u"DCCRecvSuccess", u"*SystemAsterisk"},
    {u"DCCRecvFailed", u"*SystemExclamation"},
    {u"DCCSendSuccess", u"*SystemAsterisk"},
    {u"DCCSendFailed", u"*SystemExclamation"},
};

QString SoundKey(int event)
{
    return QString::fromUtf16(kSoundRows[event].event) + QStringLiteral(".File");
}

const QString kUnread = QStringLiteral("Unread");
const QString kKeyword = QStringLiteral("Keyword");
const QString kSound = QStringLiteral("Sound");
const QString kValidKey = QStringLiteral("ValidKey");
const QString kInvalidKey = QStringLiteral("InvalidKey");
const QString kMuteOnAway = QStringLiteral("MuteOnAway");

} // namespace

std::span<const SettingRow<CUnreadSettings>> UnreadSettingRows()
{
    return kUnreadRows;
}

void LoadUnreadSettings(const QString& path, CUnreadSettings& settings)
{
    LoadSettingSection(path, kUnread, UnreadSettingRows(), settings);
}

void SaveUnreadSettings(const QString& path, const CUnreadSettings& settings)
{
    SaveSettingSection(path, kUnread, UnreadSettingRows(), settings);
}

std::span<const SettingRow<CKeywordSettings>> KeywordSettingRows()
{
    return kKeywordRows;
}

void LoadKeywordSettings(const QString& path, CKeywordSettings& settings)
{
    CProfile profile(path);
    LoadSettingRows(profile, path, kKeyword, KeywordSettingRows(), settings);
    settings.validKeys = ReadNumberedList(profile, kKeyword, kValidKey);
    settings.invalidKeys = ReadNumberedList(profile, kKeyword, kInvalidKey);
}

void SaveKeywordSettings(const QString& path, const CKeywordSettings& settings)
{
    CProfile profile(path);
    BatchSettingRows(profile, KeywordSettingRows(), settings);
    BatchNumberedList(profile, kValidKey, settings.validKeys);
    BatchNumberedList(profile, kInvalidKey, settings.invalidKeys);
    profile.FlushSection(kKeyword);
}

const char16_t* SoundEventName(int event)
{
    return event >= 0 && event < kSoundEventCount ? kSoundRows[event].event : nullptr;
}

QString DefaultSoundFile(int event)
{
    return event >= 0 && event < kSoundEventCount ? QString::fromUtf16(kSoundRows[event].defaultFile) : QString();
}

void LoadSoundSettings(const QString& path, CSoundSettings& settings)
{
    CProfile profile(path);
    for (int event = 0; event < kSoundEventCount; ++event)
        settings.files[event] =
            ReadTextSetting(profile, kSound, SoundKey(event), DefaultSoundFile(event), kSoundFileUnits);
    settings.muteOnAway = ReadIntSetting(path, kSound, kMuteOnAway, 0);
}

void SaveSoundSettings(const QString& path, const CSoundSettings& settings)
{
    CProfile profile(path);
    for (int event = 0; event < kSoundEventCount; ++event)
        BatchTextSetting(profile, SoundKey(event), settings.files[event]);
    BatchIntSetting(profile, kMuteOnAway, settings.muteOnAway);
    profile.FlushSection(kSound);
}
