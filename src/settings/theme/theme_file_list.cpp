#include "settings/theme/theme_file_list.h"

#include "res/string_table.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr unsigned kDefaultEntryString = 61450;

QStringList ThemeNamesIn(const QString& folder)
{
    return FileNamesIn(folder, {QStringLiteral("*.theme")}, true);
}

} // namespace

QStringList FileNamesIn(const QString& folder, const QStringList& patterns, bool withoutSuffix)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    for (const QFileInfo& file : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names.append(withoutSuffix ? file.completeBaseName() : file.fileName());
    return names;
}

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
