#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Ini files with the private-profile semantics, addressed by file path. The argument order of every
// function is (section, key, ..., path).
//
// Reading:
// - section and key names compare ASCII case-insensitively; the first matching section, and in it the
//   first matching key, wins;
// - a line "key=value" has blanks (space, tab) trimmed around the key and the value, then one pair of
//   matching surrounding quotes (" or ') is stripped from the value;
// - lines starting with ";" are comments; lines without "=" are not keys; lines before the first
//   "[section]" belong to no section; a header without "]" names the section by the rest of its line;
// - a missing file or section reads as the defaults.
//
// Encoding: a file starting with the UTF-16LE byte-order mark is read and rewritten as UTF-16LE. Any
// other file is read line by line, each line on its own: as UTF-8 when its bytes are valid UTF-8, else
// as code page 932 (a profile made on Windows). A UTF-8 byte-order mark at the start of the file is kept;
// U+FEFF anywhere else is text (a file whose first line starts with it, or with the bytes FF FE, is
// written with a UTF-8 mark before it). So what a line reads as never depends on the other lines; a code page 932 line whose bytes
// happen to be valid UTF-8, as two half-width katakana such as "ﾃｽ" can be, reads as UTF-8. Lines
// that a write does not touch keep their bytes, line ends included, so no write changes how they read.
// New and changed lines are written in UTF-8, except in a file that holds code page 932 text and no
// other non-ASCII text: there they are written in code page 932 when those bytes read back as the same
// text, else in UTF-8. New files are UTF-8 without a byte-order mark with LF line ends. CR LF, LF and CR
// are all read as line ends; new lines take the line end of the file's first line.
//
// Writing replaces the whole file through a temporary file in the same folder and a rename; new files
// are created with mode 0600, an existing file keeps its mode. A write that cannot complete returns
// false and leaves the old file as it was. CR, LF and NUL in a written name or value become blanks; the
// blanks around a written section or key name are dropped.
//
// Each file is parsed once and kept in an in-process cache, written through by the writes here and
// reloaded when the file's size, times or inode change on disk. Safe to call from any thread.

// The value of key in section, as GetPrivateProfileString does:
// - a missing key gives the default (a null default is empty) with its trailing blanks (U+0020) removed;
// - the value is copied into buffer, cut to size - 1 units and NUL-terminated; the result is the number
//   of units copied without the terminator (size - 1 when cut);
// - a null section gives the names of all sections, a null key the names of the keys of section (an
//   empty list for a missing section; the default is not used), each name ended by NUL and the list by
//   a second NUL; the result counts the units up to the last name's NUL. When the list does not fit, it
//   is cut at size - 2 units, followed by two NULs, and the result is size - 2;
// - a cut never splits a surrogate pair: it then keeps one unit fewer (size - 2 for a value, size - 3
//   for a list, the rest of the buffer NUL);
// - size < 1 or a null buffer gives 0 and writes nothing; size 1 writes one NUL.
int IniGetString(const QString& section, const QString& key, const QString& defaultValue, QChar* buffer, int size,
                 const QString& path);

// The same without a buffer: the whole value, or the default (trailing blanks removed) when missing.
QString IniReadString(const QString& section, const QString& key, const QString& defaultValue, const QString& path);

// Section names in file order, and the key names of one section in its order; the first of equal names.
QStringList IniSectionNames(const QString& path);
QStringList IniKeyNames(const QString& section, const QString& path);

// The value as a signed 32-bit integer, as GetPrivateProfileInt does: the default when the key is
// missing or its value is empty; else optional "+" or "-", then "0x"/"0X" and hexadecimal digits or
// decimal digits, up to the first other character, wrapping modulo 2^32 (so "0xffffffff" is -1 and
// "4294967297" is 1); no digits give 0.
int IniGetInt(const QString& section, const QString& key, int defaultValue, const QString& path);

// Bytes stored as text by IniWriteStruct: two hexadecimal digits per byte (either case) and then two for
// the checksum (the sum of the bytes modulo 256). Returns false, and leaves buffer untouched, when the
// key is missing, the text is not exactly 2 * size + 2 digits, or the checksum does not match.
bool IniGetStruct(const QString& section, const QString& key, void* buffer, int size, const QString& path);

// Sets key in section to value, as WritePrivateProfileString does: the first matching key line is
// rewritten (its name kept as in the file); a new key goes after the last key of the section, a new
// section at the end of the file. The value is written as given (no quotes added). A null value deletes
// every line of the key in the section; a null key deletes the section (every section of that name).
// Deleting from a missing file or section succeeds without writing. A null section returns false.
bool IniWriteString(const QString& section, const QString& key, const QString& value, const QString& path);

// The text form read by IniGetStruct of the count bytes at bytes (count not negative), with upper-case
// digits.
QString IniStructText(const void* bytes, int count);

// Writes count bytes as IniStructText. Null bytes delete the key.
bool IniWriteStruct(const QString& section, const QString& key, const void* bytes, int count, const QString& path);

// Replaces section whole with the given lines (normally "key=value"; empty lines are skipped), as
// WritePrivateProfileSection does: the section keeps its place and header line, its keys and the lines
// between them are replaced, and every other line of the file stays byte for byte. A missing section is
// appended at the end of the file. A null section returns false.
bool IniWriteSection(const QString& section, const QStringList& lines, const QString& path);

// The form under which section and key names compare: surrounding blanks dropped, ASCII letters lowered,
// everything else kept.
QString FoldIniName(const QString& name);

// Drops the parsed copy of one file (a null path: of every file); the next access reads the disk again.
void IniDropCache(const QString& path = QString());
