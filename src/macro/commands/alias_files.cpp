#include "macro/commands/alias_files.h"

#include "macro/files/macro_text_file.h"

#include <QFile>

namespace {

bool SameLine(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool AppendAliasLine(const QString& path, const QString& line)
{
    QStringList lines;
    if (QFile::exists(path) && !ReadMacroTextLines(path, lines))
        return false;
    for (const QString& listed : lines)
        if (SameLine(listed, line))
            return true;
    lines << line;
    return WriteMacroTextLines(path, lines);
}

void RemoveAliasLine(const QString& path, const QString& line)
{
    QStringList lines;
    if (!ReadMacroTextLines(path, lines))
        return;
    const qsizetype removed = lines.removeIf([&](const QString& listed) { return SameLine(listed, line); });
    if (lines.isEmpty())
        QFile::remove(path);
    else if (removed > 0)
        WriteMacroTextLines(path, lines);
}

void ClearAliasFile(const QString& path)
{
    if (QFile::exists(path))
        QFile::remove(path);
}
