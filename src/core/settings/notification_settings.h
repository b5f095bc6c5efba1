#pragma once

#include "core/settings/settings_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

// [Unread]: unread counting and balloons.
struct CUnreadSettings
{
    int countUnreadNotice = 0;
    int blinkOnUnread = 0;
    int balloonOnNoActive = 0;
    int balloonOnMinimize = 0;
    int balloonOnFullscreen = 0;
    int balloonPopupTime = 0; // seconds; 0 = stays
    int balloonPosition = 0;
    int balloonX = 0;
    int balloonY = 0;

    bool operator==(const CUnreadSettings&) const = default;
};

// [Keyword]: keyword catching.
struct CKeywordSettings
{
    int checkCase = 0;
    int excludeUrl = 0;
    int excludeNotice = 0;
    int blinkOnKeyword = 0;
    int useRegExp = 0;
    QStringList validKeys;   // ValidKey.%02d
    QStringList invalidKeys; // InvalidKey.%02d

    bool operator==(const CKeywordSettings&) const = default;
};

// The event sounds, numbered as other parts of the system refer to them.
enum SoundEvent
{
    kSoundConnected,
    kSoundDisconnect,
    kSoundMessage,
    kSoundNewTalk,
    kSoundTalk,
    kSoundInvited,
    kSoundKicked,
    kSoundKeyword,
    kSoundBalloon,
    kSoundDccChatRequest,
    kSoundDccChatMessage,
    kSoundDccRecvRequest,
    kSoundDccRecvSuccess,
    kSoundDccRecvFailed,
    kSoundDccSendSuccess,
    kSoundDccSendFailed,
    kSoundEventCount
};

// The name of a sound event ("Connected"); its key is the name followed by ".File".
const char16_t* SoundEventName(int event);
// Units read for a sound value, terminator included.
constexpr int kSoundFileUnits = 260;

// [Sound]: per event, empty (no sound), "*" and a system sound alias, or a wave file of the sound folder.
struct CSoundSettings
{
    std::array<QString, kSoundEventCount> files;
    int muteOnAway = 0;

    bool operator==(const CSoundSettings&) const = default;
};

std::span<const SettingRow<CUnreadSettings>> UnreadSettingRows();
void LoadUnreadSettings(const QString& path, CUnreadSettings& settings);
void SaveUnreadSettings(const QString& path, const CUnreadSettings& settings);

// The five flags; the two lists follow them in the section.
std::span<const SettingRow<CKeywordSettings>> KeywordSettingRows();
void LoadKeywordSettings(const QString& path, CKeywordSettings& settings);
void SaveKeywordSettings(const QString& path, const CKeywordSettings& settings);

// The default of a sound event's file.
QString DefaultSoundFile(int event);
void LoadSoundSettings(const QString& path, CSoundSettings& settings);
void SaveSoundSettings(const QString& path, const CSoundSettings& settings);
