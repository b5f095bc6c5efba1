#include "platform/path_combine.h"

#include <QDir>

namespace {

QString WithSlashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

} // namespace

QString CombinePath(const QString& folder, const QString& path)
{
    const QString relative = WithSlashes(path);
    if (QDir::isAbsolutePath(relative))
        return QDir::cleanPath(relative);
    return PathInsideFolder(folder, relative);
}

QString PathInsideFolder(const QString& folder, const QString& path)
{
    const QString base = WithSlashes(folder);
    if (base.isEmpty())
        return QDir::cleanPath(WithSlashes(path));
    return QDir::cleanPath(base + u'/' + WithSlashes(path));
}

bool IsPathInsideFolder(const QString& path, const QString& folder)
{
    if (folder.isEmpty() || path.size() <= folder.size() || !path.startsWith(folder))
        return false;
    return folder.endsWith(u'/') || path[folder.size()] == u'/';
}
