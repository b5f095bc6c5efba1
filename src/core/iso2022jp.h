#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The system's own ISO-2022-JP coder, over code page 932. The Windows code pages name the variants:
// 50220 writes half-width katakana as 8-bit bytes after ESC ( J, 50221 as 7-bit bytes after ESC ( I,
// 50222 as 7-bit bytes between SO and SI after ESC ( J. All three write every two-byte character
// of JIS plane 1 after ESC $ B and the user-defined area as JIS X 0213 plane 2 (ESC $ ( P).

bool IsIso2022JpCodePage(unsigned codePage);

// A designation escape is written only when the set changes, and none at the end of the text (the
// CR of a line end returns the peer to ASCII). A character that code page 932 lacks becomes "?".
QByteArray EncodeIso2022Jp(QStringView text, unsigned codePage);
// The length of what EncodeIso2022Jp yields, without building it.
qsizetype Iso2022JpEncodedLength(QStringView text, unsigned codePage);

// Reads all three variants, 8-bit Shift_JIS bytes, and the JIS X 0213 and JIS X 0212 designations.
// Never fails: unknown escapes and stray bytes pass through, pairs without a character become "?".
QString DecodeIso2022Jp(QByteArrayView bytes);
