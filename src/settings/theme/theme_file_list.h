#pragma once

#include "core/profile_paths.h"

#include <QString>
#include <QStringList>

// The names of the files (not folders) of a folder that match the patterns, sorted ignoring case;
// withoutSuffix drops the last extension. None for an empty folder path.
QStringList FileNamesIn(const QString& folder, const QStringList& patterns, bool withoutSuffix);

// The list of the theme file page: the default entry, the program's themes with a leading "*", then
// the profile's themes, each by file name without ".theme".
QStringList ThemeListEntries(const CProfilePaths& paths);

// The name rule of saving and deleting: not empty and none of / \ < > * ? " | : ;
bool IsThemeFileName(const QString& name);

// The default entry and the program's own themes are never deleted, whatever the name field says.
bool IsDeletableThemeEntry(int row, const QString& entry);

// The row of a name in the list; -1 when absent. Compared exactly, as the file names are.
int FindThemeEntry(const QStringList& entries, const QString& name);
