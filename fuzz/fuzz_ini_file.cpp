// Reads any bytes as an ini file, makes one write through the ini layer and reads the file back from
// disk: the value written reads back as written, every key the write did not touch reads as before, a
// write that changes nothing leaves the bytes alone, undoing an added key or section gives the old
// bytes back, and an unchanged document serializes to the bytes it was parsed from.
//
// Input: one byte of operation, one of buffer size, one each choosing the section and the key, a text
// (a byte of length, then UTF-16 units), then the file's bytes.
#include "fuzz_support.h"

#include "platform/ini_file.h"
#include "platform/ini_file_document.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

using Snapshot = std::map<std::pair<QString, QString>, QString>; // (folded section, folded key) -> value

// Every readable value of the file: the first section of each name, in it the first key of each name.
Snapshot Read(const QString& path)
{
    Snapshot values;
    for (const QString& section : IniSectionNames(path))
        for (const QString& key : IniKeyNames(section, path))
            values[{FoldIniName(section), FoldIniName(key)}] = IniReadString(section, key, QString(), path);
    return values;
}

// The snapshots agree but for the one key (or, with a null key, the one section).
void CheckOthersUnchanged(const Snapshot& before, const Snapshot& after, const QString& section, const QString& key)
{
    const QString foldedSection = FoldIniName(section);
    const QString foldedKey = key.isNull() ? QString() : FoldIniName(key);
    auto touched = [&](const std::pair<QString, QString>& name) {
        return name.first == foldedSection && (key.isNull() || name.second == foldedKey);
    };
    for (const auto& [name, value] : before)
        if (!touched(name)) {
            auto it = after.find(name);
            Check(it != after.end() && it->second == value);
        }
    for (const auto& [name, value] : after)
        Check(touched(name) || before.count(name) == 1);
}

// Whole characters only: a lone surrogate cannot be stored in UTF-8.
QString WholeCharacters(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QString TrimBlanks(const QString& text)
{
    return TrimIniBlanks(text).toString();
}

// What a written value reads back as: blanks trimmed, one pair of surrounding quotes stripped.
QString ReadForm(const QString& value)
{
    QString text = TrimBlanks(value);
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

// A name that the layer writes and reads back as itself: no line break or NUL, no surrounding blanks,
// not empty; a section name without "]", a key name without "=" that does not start a comment or header.
QString UsableName(QString name, bool section)
{
    name = WholeCharacters(name);
    for (QChar& c : name)
        if (c == u'\r' || c == u'\n' || c == QChar(0) || c == (section ? u']' : u'='))
            c = QChar(u'_');
    name = TrimBlanks(name);
    if (!section && (name.startsWith(u';') || name.startsWith(u'[')))
        name.prepend(u'k');
    return name.isEmpty() ? QStringLiteral("x") : name;
}

QString FlipAsciiCase(QString name)
{
    for (QChar& c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        else if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return name;
}

QString Pick(const QStringList& names, std::uint8_t choice, const QString& text, bool section)
{
    if (choice % 4 != 3 && !names.isEmpty()) {
        const QString& name = names[(choice / 4) % names.size()];
        return choice & 0x80 ? FlipAsciiCase(name) : name;
    }
    return UsableName(text.isEmpty() ? QStringLiteral("New") : text, section);
}

// The cut rules of a value read into a buffer of size units.
void CheckBufferRead(const QString& section, const QString& key, int size, const QString& path)
{
    const QString whole = IniReadString(section, key, QString(), path);
    std::vector<QChar> buffer(static_cast<std::size_t>(size) + 1, QChar(u'#'));
    const int count = IniGetString(section, key, QString(), buffer.data(), size, path);
    if (size < 1) {
        Check(count == 0 && buffer[0] == u'#');
        return;
    }
    int expected = std::min<int>(int(whole.size()), size - 1);
    if (expected > 0 && expected < whole.size() && whole[expected - 1].isHighSurrogate() &&
        whole[expected].isLowSurrogate())
        --expected;
    Check(count == expected);
    Check(QStringView(buffer.data(), count) == QStringView(whole).first(count));
    Check(buffer[count] == QChar(0));
    Check(buffer[size] == u'#');
}

// The section name list through a buffer: the names, each ended by NUL, when it fits.
void CheckNameList(const QString& path, int size)
{
    const QStringList names = IniSectionNames(path);
    std::vector<QChar> buffer(static_cast<std::size_t>(size) + 1, QChar(u'#'));
    const int count = IniGetString(QString(), QString(), QString(), buffer.data(), size, path);
    Check(count >= 0 && (size < 1 || count < size));
    if (size >= 1)
        Check(buffer[static_cast<std::size_t>(count)] == QChar(0));
    Check(size < 1 || buffer[size] == u'#');
    QString joined;
    for (const QString& name : names)
        joined += name + QChar(0);
    if (joined.size() < size)
        Check(QStringView(buffer.data(), count) == joined);
    else if (size >= 2)
        Check(QStringView(buffer.data(), count) == QStringView(joined).first(count));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t operation = input.Byte();
    const int bufferSize = input.Byte() % 40;
    const std::uint8_t sectionChoice = input.Byte();
    const std::uint8_t keyChoice = input.Byte();
    const QString text = input.Text(64);
    const QByteArray bytes = input.Rest();

    // Parsed and serialized untouched: the same bytes (but for an odd last byte of a UTF-16 file, which
    // is no unit).
    const IniDocument document = IniDocument::Parse(bytes);
    QByteArray expectedBytes = bytes;
    if (document.GetEncoding() == IniDocument::Encoding::Utf16Le && bytes.size() % 2 == 1)
        expectedBytes.chop(1);
    Check(document.Serialize() == expectedBytes);

    FuzzFolder& folder = FuzzFolder::Get();
    const QString path = folder.Write(QStringLiteral("fuzz.ini"), bytes);
    const Snapshot before = Read(path);
    const QStringList sections = IniSectionNames(path);
    const QString section = Pick(sections, sectionChoice, text.left(8), true);
    const bool sectionExisted = std::any_of(sections.begin(), sections.end(), [&](const QString& name) {
        return FoldIniName(name) == FoldIniName(section);
    });
    const QStringList keys = IniKeyNames(section, path);
    const QString key = Pick(keys, keyChoice, text.mid(8, 8), false);
    const bool keyExisted = before.count({FoldIniName(section), FoldIniName(key)}) == 1;

    CheckBufferRead(section, key, bufferSize, path);
    CheckNameList(path, bufferSize);
    IniGetInt(section, key, 7, path);
    unsigned char structure[8];
    IniGetStruct(section, key, structure, int(operation % 9), path);

    const QString value = WholeCharacters(text).replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0), u' ');
    switch (operation % 4) {
    case 0: { // set a value, then undo an added key or section
        Check(IniWriteString(section, key, value, path));
        IniDropCache(path);
        const Snapshot after = Read(path);
        Check(IniReadString(section, key, QString(), path) == ReadForm(value));
        CheckOthersUnchanged(before, after, section, key);
        const bool utf16 = document.GetEncoding() == IniDocument::Encoding::Utf16Le;
        const bool endsLine = utf16 ? expectedBytes.size() == 2 || expectedBytes.endsWith(QByteArrayView("\n\0", 2)) ||
                                          expectedBytes.endsWith(QByteArrayView("\r\0", 2))
                                    : bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r');
        if (!keyExisted && endsLine) {
            if (sectionExisted)
                Check(IniWriteString(section, key, QString(), path));
            else
                Check(IniWriteString(section, QString(), QString(), path));
            Check(folder.Read(QStringLiteral("fuzz.ini")) == expectedBytes);
        }
        break;
    }
    case 1: { // delete a key; a key that is not there changes no byte
        Check(IniWriteString(section, key, QString(), path));
        IniDropCache(path);
        const Snapshot after = Read(path);
        for (const QString& name : IniKeyNames(section, path))
            Check(FoldIniName(name) != FoldIniName(key));
        Check(after.count({FoldIniName(section), FoldIniName(key)}) == 0);
        CheckOthersUnchanged(before, after, section, key);
        if (!keyExisted)
            Check(folder.Read(QStringLiteral("fuzz.ini")) == bytes);
        break;
    }
    case 2: { // delete a section
        Check(IniWriteString(section, QString(), QString(), path));
        IniDropCache(path);
        const Snapshot after = Read(path);
        for (const QString& name : IniSectionNames(path))
            Check(FoldIniName(name) != FoldIniName(section));
        CheckOthersUnchanged(before, after, section, QString());
        if (!sectionExisted)
            Check(folder.Read(QStringLiteral("fuzz.ini")) == bytes);
        break;
    }
    default: { // replace a section with lines made of the text
        QStringList lines;
        for (const QString& piece : value.split(u'|')) {
            const QString lineKey = UsableName(piece.section(u':', 0, 0), false);
            lines << lineKey + u'=' + piece.section(u':', 1);
        }
        Check(IniWriteSection(section, lines, path));
        IniDropCache(path);
        const Snapshot after = Read(path);
        CheckOthersUnchanged(before, after, section, QString());
        // The first line of each key name gives its value.
        QHash<QString, QString> expected;
        QStringList expectedKeys;
        for (const QString& line : lines) {
            const QString name = TrimBlanks(line.section(u'=', 0, 0));
            if (!expected.contains(FoldIniName(name))) {
                expected.insert(FoldIniName(name), ReadForm(line.section(u'=', 1)));
                expectedKeys << name;
            }
        }
        Check(IniKeyNames(section, path) == expectedKeys);
        for (const QString& name : expectedKeys)
            Check(IniReadString(section, name, QString(), path) == expected.value(FoldIniName(name)));
        break;
    }
    }
    return 0;
}
