#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The parsed form of one ini file: its lines with their original bytes, an index of sections and keys,
// and the edits of the ini layer. Lines that no edit touched serialize to their original bytes.
class IniDocument
{
public:
    // The form of the file and of the lines that an edit writes. In a file without the UTF-16LE mark
    // every line reads on its own: as UTF-8 when its bytes are valid UTF-8, else as code page 932.
    enum class Encoding
    {
        Utf8,        // new lines in UTF-8
        Utf8WithBom, // the same, after a UTF-8 byte-order mark
        Utf16Le,     // all of it UTF-16LE after its byte-order mark
        CodePage932, // only code page 932 text: new lines in it where they read back, else in UTF-8
    };

    IniDocument();
    static IniDocument Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    Encoding GetEncoding() const { return m_encoding; }

    // The value of the first matching key of the first matching section, blanks trimmed and one pair of
    // surrounding quotes stripped; nothing when the section or the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QStringList SectionNames() const;
    QStringList KeyNames(const QString& section) const;
    bool HasSection(const QString& section) const;

    // Edits; each returns whether the document changed. Names, values and lines must already be free of
    // CR, LF and NUL.
    bool SetValue(const QString& section, const QString& key, const QString& value);
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);
    bool ReplaceSection(const QString& section, const QStringList& lines);

private:
    struct Line
    {
        QByteArray raw;  // the bytes as read, line end included; empty for a new or changed line
        QString text;    // decoded, without the line end
        QString lineEnd; // "\r\n", "\n", "\r" or empty (the last line of a file without a final line end)
    };

    struct Section
    {
        QString name;
        int header = 0;  // index of the header line
        int lastKey = 0; // index of the last key line, or of the header for a section without keys
        std::vector<int> keyLines;
        QHash<QString, int> firstKey; // folded key name -> line index of its first occurrence
    };

    void Reindex();
    const Section* FindSection(const QString& section) const;
    // A new line to go before the file's line at index next (past the end when none follows it, or
    // another new line does).
    Line MakeLine(const QString& text, int next) const;
    void EnsureLineEnd(int index);
    void AppendSection(const QString& section, const QStringList& lines);
    QByteArray EncodeLine(const QString& text) const;
    QByteArray EncodeLineEnd(const QString& lineEnd) const;

    Encoding m_encoding = Encoding::Utf8;
    QString m_newLine;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    QHash<QString, int> m_firstSection; // folded section name -> index into m_sections
};

// The text without the blanks (space, tab) around it.
QStringView TrimIniBlanks(QStringView text);
