#pragma once

#include "view/main_view/recent_lines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <vector>

// The recent-lines file (log.dat), all integers little-endian: a u32 with the size of the uncompressed
// data, then one zlib stream of it, or nothing when the size is 0. The data is one record per channel:
// a head of kRecentLinesHeadBytes (server and channel name, each 64 UTF-16 units NUL-terminated and
// zero-filled; first visible line, row, at bottom, selected and unread word as u32), then each line's
// UTF-16 text followed by U+000A, and a closing U+0000.
inline constexpr int kRecentLinesHeadBytes = 276;
inline constexpr int kRecentLinesNameUnits = 64;
// A file that claims more data than this is not read.
inline constexpr std::uint32_t kRecentLinesMaxDataBytes = 256u << 20;

// Writes the file's bytes to a device, deflating as it goes. Records with a name of 64 units or more
// are left out; a line loses any U+0000 and U+000A it holds. False on a write or deflate error.
bool WriteRecentLines(QIODevice& device, const std::vector<CRecentLinesRecord>& records);
// The same into memory.
QByteArray EncodeRecentLines(const std::vector<CRecentLinesRecord>& records);
// The size of the uncompressed data that the records make.
std::uint64_t RecentLinesDataSize(const std::vector<CRecentLinesRecord>& records);

// Reads a file's bytes: false when it is shorter than the size word, records a size of 0, claims more
// than it can hold, or does not inflate. Only whole heads are read; the empty lines are dropped.
bool DecodeRecentLines(QByteArrayView file, std::vector<CRecentLinesRecord>& records);
// Reads the records of uncompressed data.
void ParseRecentLinesData(QByteArrayView data, std::vector<CRecentLinesRecord>& records);

// The profile's log.dat. Saving writes a temporary file beside it and renames it over the old one, so
// a failure leaves the old file as it was. A file that was there but could not be loaded is left as it
// is by a save of records without a line: it is replaced only by lines to keep in its place.
class CRecentLinesFile : public IRecentLinesStore
{
public:
    explicit CRecentLinesFile(QString path) : m_path(std::move(path)) {}

    bool Save(const std::vector<CRecentLinesRecord>& records) override;
    bool Load(std::vector<CRecentLinesRecord>& records) override;

    const QString& Path() const { return m_path; }
    // The last load found a file that it could not read.
    bool LoadFailed() const { return m_loadFailed; }

private:
    bool Read(std::vector<CRecentLinesRecord>& records) const;

    QString m_path;
    bool m_loadFailed = false;
};
