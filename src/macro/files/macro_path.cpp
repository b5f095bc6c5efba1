#include "macro/files/macro_path.h"

#include "platform/path_combine.h"

namespace {

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool Overlaps(qsizetype start, qsizetype end, const std::vector<CFormat::CValueSpan>& values)
{
    for (const CFormat::CValueSpan& value : values)
        if (value.start < end && start < value.end)
            return true;
    return false;
}

} // namespace

bool IsAuthorPath(const QString& name, const std::vector<CFormat::CValueSpan>& values)
{
    for (const CFormat::CValueSpan& value : values)
        for (qsizetype i = value.start; i < value.end && i < name.size(); ++i)
            if (IsSeparator(name[i]) || name[i] == QChar(0))
                return false;
    qsizetype part = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsSeparator(name[i]))
            continue;
        const QStringView text = QStringView(name).sliced(part, i - part);
        if ((text == u"." || text == u"..") && Overlaps(part, i, values))
            return false;
        part = i + 1;
    }
    return true;
}

QString MacroDataFilePath(const QString& folder, const QString& name, const std::vector<CFormat::CValueSpan>& values)
{
    if (name.isEmpty() || !IsAuthorPath(name, values))
        return QString();
    return CombinePath(folder, name);
}

QString PathConfinedToFolder(const QString& folder, const QString& name, const std::vector<CFormat::CValueSpan>& values)
{
    if (name.isEmpty() || !IsAuthorPath(name, values))
        return QString();
    return PathInsideFolder(folder, name);
}
