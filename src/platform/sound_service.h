#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <span>

// Plays the system's event and notification sounds. Both calls return at once; the sound plays on in
// the background. Neither ever falls back to a default sound. UI thread only.
class ISoundService
{
public:
    virtual ~ISoundService() = default;
    // A system sound by its alias ("SystemAsterisk", see SystemSounds); nothing when the alias has no sound.
    virtual void PlayAlias(const QString& alias) = 0;
    // A wave file by its path; nothing when it cannot be played.
    virtual void PlayFile(const QString& path) = 0;
};

// The desktop's sound service (libcanberra); its owner hands it to what plays sounds.
std::unique_ptr<ISoundService> MakeDesktopSoundService();

// A system sound alias and the sound of the freedesktop sound theme that plays for it.
struct SystemSound
{
    const char16_t* alias;
    const char* themeName;
};

// The known aliases, in a fixed order.
std::span<const SystemSound> SystemSounds();

// The sound-theme name for an alias, compared without regard to case; an alias that is not known is
// taken as a sound-theme name as it stands (so "*bell" plays the theme's bell).
QString FreedesktopSoundName(QStringView alias);
