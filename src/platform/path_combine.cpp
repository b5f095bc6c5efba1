#include "platform/path_combine.h"

#include <QDir>
#include <QStringList>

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
    const QString base = WithSlashes(folder);
    return QDir::cleanPath(base.isEmpty() ? relative : base + u'/' + relative);
}

QString PathInsideFolder(const QString& folder, const QString& path)
{
    // "." and ".." are resolved within the path alone, so the folder's own parts are never climbed.
    QStringList kept;
    for (const QString& part : WithSlashes(path).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (kept.isEmpty())
                return QString();
            kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    if (kept.isEmpty())
        return QString();
    const QString inner = kept.join(u'/');
    const QString base = WithSlashes(folder);
    return base.isEmpty() ? inner : QDir::cleanPath(base + u'/' + inner);
}

bool IsPathInsideFolder(const QString& path, const QString& folder)
{
    if (folder.isEmpty() || path.size() <= folder.size() || !path.startsWith(folder))
        return false;
    return folder.endsWith(u'/') || path[folder.size()] == u'/';
}
