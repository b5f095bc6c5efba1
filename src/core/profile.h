#pragma once

#include <QChar>
#include <QHash>
#include <QString>

#include <vector>

// The one accessor of a profile ini file. Reads strings with their blanks intact, writes strings,
// integers, hexadecimal numbers and byte structures, and batches the writes of one section so that the
// section is written whole with exactly the batched keys.
//
// A writer of a section: make a CProfile for the file; call the write operations with a null section for
// every key of the section, in the order the keys are to appear; call FlushSection(section); destroy the
// CProfile. A CProfile destroyed without a flush discards its batch. Integers and structures are read
// with IniGetInt and IniGetStruct (platform/ini_file.h) by path.
//
// A null section or key is a null QString. Results are 1 (or a count) for success, 0 for failure.
class CProfile
{
public:
    explicit CProfile(const QString& path);
    virtual ~CProfile();

    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    const QString& Path() const { return m_path; }

    // IniGetString with every blank of the default kept. With a null section or key, the name list comes
    // back as one string with each name ended by LF. Returns the number of units returned.
    int GetString(const QString& section, const QString& key, const QString& defaultValue, QChar* buffer,
                  int size) const;

    // The same into a string that grows until the whole text fits; returns its length (0 for a missing
    // key with an empty default).
    int ReadString(const QString& section, const QString& key, const QString& defaultValue, QString& value) const;

    // Section given: writes the key now (a null value deletes it) and returns the write's result.
    // Section null: adds the key to the batch, or replaces the batched value of the same key (compared
    // ASCII case-insensitively) in place, and returns 1. When quote is set the value is wrapped in double
    // quotes, so that leading and trailing blanks and quotes survive a read.
    int WriteString(const QString& section, const QString& key, const QString& value, bool quote = false);

    // The value as "%d", as "0x%08x", and as IniStructText; written or batched as above.
    int WriteInt(const QString& section, const QString& key, int value);
    int WriteHex(const QString& section, const QString& key, unsigned value);
    int WriteStruct(const QString& section, const QString& key, const void* bytes, int count);

    // Replaces section whole. Text given: its lines (separated by LF) are the new section. Text null: the
    // batch is written, in first-insertion order, and cleared; a key of the file that was not batched
    // disappears; an empty batch deletes the section. Returns the write's result.
    int FlushSection(const QString& section, const QString& text = QString());

    // Drops the batched writes without writing them.
    void ClearCache();

private:
    struct BatchEntry
    {
        QString key;
        QString value;
    };

    QString m_path;
    std::vector<BatchEntry> m_batch;
    QHash<QString, int> m_batchIndex; // ASCII-lowered key -> index into m_batch
};
