// Reads any bytes as a recent-lines file (first byte even) or as its uncompressed records (odd): no
// crash, names within their field, lines without the units that separate them and never empty.
// What was read, written again and read back, gives the same records, less those whose names fill
// their field.
//
// Input: one byte of mode, then the bytes.
#include "fuzz_support.h"

#include "log/recent_lines_store.h"

#include <cstdint>
#include <vector>

namespace {

void CheckRecords(const std::vector<CRecentLinesRecord>& records)
{
    for (const CRecentLinesRecord& record : records) {
        Check(record.server.size() <= kRecentLinesNameUnits);
        Check(record.channel.size() <= kRecentLinesNameUnits);
        Check(!record.server.contains(QChar(u'\0')) && !record.channel.contains(QChar(u'\0')));
        for (const QString& line : record.lines) {
            Check(!line.isEmpty());
            Check(!line.contains(QChar(u'\n')) && !line.contains(QChar(u'\0')));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool raw = (data[0] & 1) != 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    std::vector<CRecentLinesRecord> records;
    if (raw)
        ParseRecentLinesData(bytes, records);
    else if (!DecodeRecentLines(bytes, records))
        Check(records.empty());
    CheckRecords(records);

    std::vector<CRecentLinesRecord> kept;
    for (const CRecentLinesRecord& record : records) {
        if (record.server.size() < kRecentLinesNameUnits && record.channel.size() < kRecentLinesNameUnits)
            kept.push_back(record);
    }
    const QByteArray file = EncodeRecentLines(records);
    Check(file.size() >= 4);
    std::vector<CRecentLinesRecord> again;
    const bool read = DecodeRecentLines(file, again);
    Check(read == !kept.empty());
    Check(again == kept);
    return 0;
}
