#include "settings/theme/theme_file_list.h"

#include "res/string_table.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr unsigned kDefaultEntryString = 61450;

QStringList ThemeNamesIn(const QString& folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.theme")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        names.append(file.completeBaseName());
    return names;
}

} // namespace

QStringList ThemeListEntries(const CProfilePaths& paths)
{
    QStringList entries{LoadResourceString(kDefaultEntryString)};
    for (const QString& name : ThemeNamesIn(paths.programThemeFolder))
        entries.append(QLatin1Char('*') + name);
    entries.append(ThemeNamesIn(paths.themeFolder));
    return entries;
}

bool IsThemeFileName(const QString& name)
{
    static const QRegularExpression rule(QStringLiteral(R"(\A[^/\\<>*?"|:;]+\z)"));
    return rule.match(name).hasMatch();
}

bool IsDeletableThemeEntry(int row, const QString& entry)
{
    return row > 0 && !entry.startsWith(QLatin1Char('*')) && IsThemeFileName(entry);
}

int FindThemeEntry(const QStringList& entries, const QString& name)
{
    for (int row = 0; row < entries.size(); ++row) {
        if (entries[row] == name)
            return row;
    }
    return -1;
}
