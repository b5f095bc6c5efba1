#pragma once

#include <QString>
#include <QStringView>

// Texts cut to a number of UTF-16 units, as a fixed-size buffer or a length limit holds them. A cut never
// falls between the two halves of a surrogate pair: it then keeps one unit fewer, so a cut text is
// always a start of the whole characters of the original. A surrogate that was lone already stays.

// How many units of text a cut to at most maxUnits keeps (0 for a negative count).
qsizetype CutLength(QStringView text, qsizetype maxUnits);

// The text cut to CutLength units; a text that fits comes back shared, not copied.
QString CutText(const QString& text, qsizetype maxUnits);

// The text up to its first CR, LF or NUL: one line, so that no outside text can become a second
// command on the wire.
QStringView FirstLineOf(QStringView text);
