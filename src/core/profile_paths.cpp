#include "core/profile_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

CProfilePaths MakeProfilePaths(const QString& profileFolder, const QString& programFolder)
{
    const QString profile = WithSlash(profileFolder);
    const QString program = WithSlash(programFolder);
    CProfilePaths paths;
    paths.profileFolder = profile;
    paths.itemsFile = profile + QStringLiteral("items.ini");
    paths.generalFile = profile + QStringLiteral("general.ini");
    paths.windowFile = profile + QStringLiteral("window.ini");
    paths.recentLinesStore = profile + QStringLiteral("log.dat");
    paths.soundFolder = profile + QStringLiteral("sound/");
    paths.themeFolder = profile + QStringLiteral("theme/");
    paths.themeImageFolder = profile + QStringLiteral("theme/image/");
    paths.pluginFolder = profile + QStringLiteral("plugin/");
    paths.macroFolder = profile + QStringLiteral("macro/");
    paths.macroFileFolder = profile + QStringLiteral("macro/file/");
    paths.programThemeFolder = program + QStringLiteral("theme/");
    paths.programThemeImageFolder = program + QStringLiteral("theme/image/");
    return paths;
}

QString StandardDocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return WithSlash(folder);
}
