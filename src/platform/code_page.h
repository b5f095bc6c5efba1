#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Conversion between UTF-16 and a Windows code page through glibc iconv, with the Windows
// default-character behaviour:
// - a character the page cannot hold becomes "?" (one per character; a surrogate pair is one
//   character, and so is a lone surrogate);
// - an undecodable byte becomes one U+FFFD; on the double-byte pages (932, 936, 949, 950, 1361) a
//   lead byte with a valid trail byte that the page does not map is one U+FFFD for the pair, so the
//   trail byte never shows up as a character of its own;
// - a code page the table does not know makes the conversion fail (a null result).
// Code page 0 is the system's own encoding, UTF-8 here. 50220-50222 are not handled here: the
// system has its own ISO-2022-JP coder.

// The iconv name for a Windows code-page number, or nullptr when the number is unknown.
const char* IconvNameForCodePage(unsigned codePage);

// A null result means the code page is unknown; an empty text gives an empty, non-null result.
// usedDefaultChar, when given, is set to whether some character became the default character.
QByteArray EncodeWithCodePage(unsigned codePage, QStringView text, bool* usedDefaultChar = nullptr);
QString DecodeWithCodePage(unsigned codePage, QByteArrayView bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(QByteArrayView bytes);

// The text of a file a user made (a host list, a rule file, a theme): UTF-8, a leading byte-order mark
// dropped, when the bytes are valid UTF-8; else code page 932, as a profile made on Windows has it.
QString DecodeUserFileText(QByteArrayView bytes);
