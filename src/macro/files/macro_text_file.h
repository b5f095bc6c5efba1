#pragma once

#include <QString>
#include <QStringList>

// The line files of the macros (rule files, word lists, dictionaries, alias files): UTF-8 text, read
// also as code page 932 when the bytes are not valid UTF-8.

// At most this many characters make one line; a longer line is read in pieces of this size.
constexpr int kMacroLineUnits = 4095;

// The file's lines without their line ends (CR LF or LF), empty lines kept, a longer line cut into
// pieces. False when the file cannot be opened (lines is then untouched).
bool ReadMacroTextLines(const QString& path, QStringList& lines);

// Replaces the file with the lines, each followed by CR LF, through a temporary file that is renamed
// over it. False when it cannot be written; the old file then stays as it was.
bool WriteMacroTextLines(const QString& path, const QStringList& lines);
