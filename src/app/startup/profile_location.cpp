#include "app/startup/profile_location.h"

#include "core/profile_paths.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void MakeFolder(const QString& folder)
{
    QDir().mkpath(folder);
}

} // namespace

QString LoginUserName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    const QString fromEnvironment = qEnvironmentVariable("USER");
    return fromEnvironment.isEmpty() ? QStringLiteral("user") : fromEnvironment;
}

QString ChooseProfileFolder(const QString& commandLineFolder, const QString& programFolder,
                            bool programFolderWritable, const QString& userName,
                            const QString& configurationFolder)
{
    if (!commandLineFolder.isEmpty())
        return WithSlash(QDir::cleanPath(QDir::current().absoluteFilePath(commandLineFolder)));
    if (programFolderWritable)
        return WithSlash(programFolder) + QStringLiteral("profile/") + userName + QLatin1Char('/');
    return WithSlash(configurationFolder) + QStringLiteral("Vesker/");
}

bool IsWritableFolder(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString UserConfigurationFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return WithSlash(xdg);
    return WithSlash(QDir::homePath()) + QStringLiteral(".config/");
}

void CreateProfileFolders(const CProfilePaths& paths)
{
    MakeFolder(paths.profileFolder);
    // The profile holds passwords: only its owner may look inside.
    ::chmod(QFile::encodeName(paths.profileFolder).constData(), 0700);
    MakeFolder(paths.soundFolder);
    MakeFolder(paths.themeImageFolder);
    MakeFolder(paths.pluginFolder);
    MakeFolder(paths.macroFolder);
    MakeFolder(paths.macroFileFolder);
}
