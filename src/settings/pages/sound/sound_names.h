#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class ISoundService;

// The system sounds as the sound page names them: the stored form "*" + alias and the shown form "*" +
// label, in the order of the platform's list. A stored value that is no system sound shows as it is.
class CSystemSoundNames
{
public:
    // The labels of the platform's sounds, from the string table (an alias without one shows itself).
    static CSystemSoundNames FromPlatform();
    explicit CSystemSoundNames(std::vector<std::pair<QString, QString>> storedToShown)
        : m_names(std::move(storedToShown))
    {}

    QString Shown(const QString& stored) const;
    // The stored form of a shown text; a text that names no system sound is stored as it stands.
    QString Stored(const QString& shown) const;
    QStringList ShownForms() const;
    // The alias (without "*") of a shown system sound; null when it names none.
    QString AliasOf(const QString& shown) const;

private:
    std::vector<std::pair<QString, QString>> m_names;
};

// What the in-place combo offers, in order: the "*.wav" files of the sound folder by name, the shown
// system sounds, and last an empty entry.
QStringList SoundChoices(const QString& soundFolder, const CSystemSoundNames& names);

// Plays a shown value: a system sound by its alias ("*" + a label that names none plays nothing), any
// other non-empty value as a file of the sound folder.
void PlayShownSound(const QString& shown, const CSystemSoundNames& names, const QString& soundFolder,
                    ISoundService& sounds);
