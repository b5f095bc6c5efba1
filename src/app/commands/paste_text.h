#pragma once

#include <QString>
#include <QStringList>

// The clipboard's text as the paste commands insert it: each tab becomes four blanks; quoted, every
// line starts with '>', and a '>' left after a final line end is dropped.
QString PreparePastedText(const QString& clipboardText, bool quote);

// The first line of a text, "\r\n" read as "\n".
QString FirstPastedLine(const QString& text);

// The lines that the multi-line editor sends: "\r\n" read as "\n", empty lines skipped.
QStringList MultilineLinesToSend(const QString& text);
