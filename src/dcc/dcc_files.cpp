#include "dcc/dcc_files.h"

#include "platform/wide_format.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// rename that refuses to replace: renameat2 where the file system has it, else a hard link (which never
// replaces either) and the removal of the old name.
int RenameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

QString DccFolderPath(const QString& folder)
{
    QString path = folder;
    path.replace(u'\\', u'/');
    if (!path.endsWith(u'/'))
        path.append(u'/');
    return path;
}

QString DccIncompletePath(const QString& folder, const QString& safeName)
{
    return DccFolderPath(folder) + QStringLiteral("_incomplete_") + safeName;
}

std::int64_t DccFileSize(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(path.toUtf8().constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

QString DccStoreFinishedFile(const QString& incompletePath, const QString& folderPath, const QString& name)
{
    const QByteArray from = incompletePath.toUtf8();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    QString candidate = name;
    for (int counter = 1; counter > 0; ++counter) {
        const int error = RenameNoReplace(from, (folderPath + candidate).toUtf8());
        if (error == 0)
            return candidate;
        if (error != EEXIST)
            return QString();
        candidate = FormatString(u"%s(%d)%s", stem, counter, extension);
    }
    return QString();
}
