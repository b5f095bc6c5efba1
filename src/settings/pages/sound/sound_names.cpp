#include "settings/pages/sound/sound_names.h"

#include "platform/path_combine.h"
#include "platform/sound_service.h"
#include "res/string_table.h"

#include <QDir>

namespace {

constexpr unsigned kSystemSoundLabels = 61479;

} // namespace

CSystemSoundNames CSystemSoundNames::FromPlatform()
{
    const QStringList labels = LoadResourceString(kSystemSoundLabels).split(QLatin1Char(','));
    std::vector<std::pair<QString, QString>> names;
    int index = 0;
    for (const SystemSound& sound : SystemSounds()) {
        const QString alias = QString::fromUtf16(sound.alias);
        const QString label = index < labels.size() && !labels[index].isEmpty() ? labels[index] : alias;
        names.emplace_back(QLatin1Char('*') + alias, QLatin1Char('*') + label);
        ++index;
    }
    return CSystemSoundNames(std::move(names));
}

QString CSystemSoundNames::Shown(const QString& stored) const
{
    for (const auto& [key, shown] : m_names)
        if (key == stored)
            return shown;
    return stored;
}

QString CSystemSoundNames::Stored(const QString& shown) const
{
    if (shown.startsWith(QLatin1Char('*')))
        for (const auto& [stored, form] : m_names)
            if (form == shown)
                return stored;
    return shown;
}

QStringList CSystemSoundNames::ShownForms() const
{
    QStringList forms;
    for (const auto& name : m_names)
        forms << name.second;
    return forms;
}

QString CSystemSoundNames::AliasOf(const QString& shown) const
{
    for (const auto& [stored, form] : m_names)
        if (form == shown)
            return stored.mid(1);
    return QString();
}

QStringList SoundChoices(const QString& soundFolder, const CSystemSoundNames& names)
{
    QStringList choices;
    if (!soundFolder.isEmpty())
        choices = QDir(soundFolder).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    choices << names.ShownForms() << QString();
    return choices;
}

void PlayShownSound(const QString& shown, const CSystemSoundNames& names, const QString& soundFolder,
                    ISoundService& sounds)
{
    if (shown.isEmpty())
        return;
    if (shown.startsWith(QLatin1Char('*'))) {
        const QString alias = names.AliasOf(shown);
        if (!alias.isNull())
            sounds.PlayAlias(alias);
        return;
    }
    sounds.PlayFile(CombinePath(soundFolder, shown));
}
