#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Conversion between UTF-16 and a Windows code page through glibc iconv, with the Windows
// default-character behaviour: a character the page cannot hold becomes "?" (one per character),
// a byte sequence that cannot be decoded becomes one U+FFFD per byte. Code page 0 is the system's
// own encoding (UTF-8 here). 50220-50222 are not handled here (the system has its own coder).

// The iconv name for a Windows code-page number, or nullptr when the number is unknown.
const char* IconvNameForCodePage(unsigned codePage);

// A null result means the code page is unknown.
QByteArray EncodeWithCodePage(unsigned codePage, QStringView text);
QString DecodeWithCodePage(unsigned codePage, const QByteArray& bytes);

// True when every byte sequence of the text is valid UTF-8.
bool IsValidUtf8(const QByteArray& bytes);
