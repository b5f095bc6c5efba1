#pragma once

#include <QString>

// The text transforms of the multi-line dialog, over text with "\n" line breaks (as the edit holds it).

// Drops a leading line break, then every empty line.
QString RemoveEmptyLines(const QString& text);

// Puts ">" at the start of every line; no ">" after a final line break.
QString QuoteLines(const QString& text);

// Pasted text: each tab becomes four spaces.
QString PastedText(const QString& text);
