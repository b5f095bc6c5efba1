#pragma once

#include <QString>

// The word lists that APPENDALIAS, REMOVEALIAS and CLEARALIAS keep (the same line files that $File,
// $FileOnce and $List read). Lines compare whole, without regard to case.

// Adds the line at the end, making the file when missing; a line already listed is not added again.
bool AppendAliasLine(const QString& path, const QString& line);
// Removes every line equal to the given one; a file left without lines is deleted. A missing file:
// nothing.
void RemoveAliasLine(const QString& path, const QString& line);
// Deletes the file when it exists.
void ClearAliasFile(const QString& path);
