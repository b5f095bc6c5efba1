#pragma once

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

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

// The service in use: the desktop's sound service (libcanberra), unless SetSoundService replaced it.
ISoundService& SoundService();
// Replaces the service; null puts the desktop's back. The caller keeps ownership and resets it before the
// service ends.
void SetSoundService(ISoundService* service);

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

// A service that only records what it was asked to play (tests).
class CRecordingSoundService : public ISoundService
{
public:
    struct Played
    {
        bool alias = false; // true: name is an alias; false: a file path
        QString name;

        bool operator==(const Played&) const = default;
    };

    void PlayAlias(const QString& alias) override { played.push_back({true, alias}); }
    void PlayFile(const QString& path) override { played.push_back({false, path}); }

    std::vector<Played> played;
};

// Puts a service in place for the life of the scope (tests).
class CScopedSoundService
{
public:
    explicit CScopedSoundService(ISoundService* service) { SetSoundService(service); }
    ~CScopedSoundService() { SetSoundService(nullptr); }
    CScopedSoundService(const CScopedSoundService&) = delete;
    CScopedSoundService& operator=(const CScopedSoundService&) = delete;
};
