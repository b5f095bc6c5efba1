#include "app/startup/private_runtime_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

bool IsPrivateFolder(const QString& folder)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString PrivateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return WithSlash(runtime);

    const QString fallback =
        WithSlash(QDir::tempPath()) + QStringLiteral("vesker-%1").arg(::getuid());
    const QByteArray name = QFile::encodeName(fallback);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return IsPrivateFolder(fallback) ? WithSlash(fallback) : QString();
}
