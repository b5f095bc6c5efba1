#include "log/recent_lines_store.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kOutputBufferBytes = 4096;
constexpr int kNameBytes = kRecentLinesNameUnits * 2;
// zlib inflates at most this many bytes from one compressed byte.
constexpr std::uint64_t kMaxInflateRatio = 1032;

void PutU32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const char* at)
{
    unsigned char bytes[4];
    std::memcpy(bytes, at, 4);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void PutName(char* at, const QString& name)
{
    std::memset(at, 0, kNameBytes);
    for (qsizetype i = 0; i < name.size() && i < kRecentLinesNameUnits - 1; ++i) {
        const char16_t unit = name[i].unicode();
        at[2 * i] = char(unit & 0xFF);
        at[2 * i + 1] = char(unit >> 8);
    }
}

char16_t GetUnit(const char* at)
{
    return char16_t(static_cast<unsigned char>(at[0]) | static_cast<unsigned char>(at[1]) << 8);
}

// Text of UTF-16LE units that may lie at any address.
QString UnitsText(const char* at, qsizetype units)
{
    QString text(units, Qt::Uninitialized);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        std::memcpy(text.data(), at, size_t(units) * 2);
    } else {
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(GetUnit(at + 2 * i));
    }
    return text;
}

QString GetName(const char* at)
{
    QString name;
    for (int i = 0; i < kRecentLinesNameUnits; ++i) {
        const char16_t unit = GetUnit(at + 2 * i);
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    return name;
}

bool Saved(const CRecentLinesRecord& record)
{
    return record.server.size() < kRecentLinesNameUnits && record.channel.size() < kRecentLinesNameUnits;
}

bool HoldsSeparators(const QString& line)
{
    for (const QChar c : line) {
        if (c.unicode() == 0 || c.unicode() == u'\n')
            return true;
    }
    return false;
}

// A line without the units that separate lines and records.
QString WithoutSeparators(const QString& line)
{
    QString clean;
    clean.reserve(line.size());
    for (const QChar c : line) {
        if (c.unicode() != 0 && c.unicode() != u'\n')
            clean.append(c);
    }
    return clean;
}

// The UTF-16LE bytes of a text.
QByteArrayView LittleEndianUnits(const QString& text, QByteArray& scratch)
{
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        return QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        scratch.resize(text.size() * 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            scratch[2 * i] = char(text[i].unicode() & 0xFF);
            scratch[2 * i + 1] = char(text[i].unicode() >> 8);
        }
        return scratch;
    }
}

qsizetype StoredUnits(const QString& line)
{
    qsizetype units = line.size() + 1;
    for (const QChar c : line) {
        if (c.unicode() == 0 || c.unicode() == u'\n')
            --units;
    }
    return units;
}

class CDeflater
{
public:
    explicit CDeflater(QIODevice& device) : m_device(device)
    {
        m_ok = deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) == Z_OK;
        m_started = m_ok;
    }
    ~CDeflater()
    {
        if (m_started)
            deflateEnd(&m_stream);
    }
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;

    bool Ok() const { return m_ok; }

    void Add(const char* data, qsizetype size)
    {
        while (m_ok && size > 0) {
            const uInt chunk = uInt(std::min<qsizetype>(size, 1 << 30));
            m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
            m_stream.avail_in = chunk;
            while (m_ok && m_stream.avail_in > 0)
                Run(Z_NO_FLUSH);
            data += chunk;
            size -= chunk;
        }
    }
    // Writes out what deflate has produced so far.
    void WritePending()
    {
        if (m_ok && m_used > 0)
            m_ok = m_device.write(m_buffer.data(), m_used) == m_used;
        m_used = 0;
    }
    void Finish()
    {
        m_stream.next_in = nullptr;
        m_stream.avail_in = 0;
        int result = Z_OK;
        while (m_ok && result != Z_STREAM_END)
            result = Run(Z_FINISH);
        WritePending();
    }

private:
    int Run(int flush)
    {
        m_stream.next_out = reinterpret_cast<Bytef*>(m_buffer.data() + m_used);
        m_stream.avail_out = uInt(kOutputBufferBytes - m_used);
        const int result = deflate(&m_stream, flush);
        if (result == Z_STREAM_ERROR) {
            m_ok = false;
            return result;
        }
        m_used = kOutputBufferBytes - int(m_stream.avail_out);
        if (m_used == kOutputBufferBytes)
            WritePending();
        return result;
    }

    QIODevice& m_device;
    z_stream m_stream{};
    std::array<char, kOutputBufferBytes> m_buffer{};
    int m_used = 0;
    bool m_ok = false;
    bool m_started = false;
};

} // namespace

std::uint64_t RecentLinesDataSize(const std::vector<CRecentLinesRecord>& records)
{
    std::uint64_t size = 0;
    for (const CRecentLinesRecord& record : records) {
        if (!Saved(record))
            continue;
        size += kRecentLinesHeadBytes + 2;
        for (const QString& line : record.lines)
            size += 2 * std::uint64_t(StoredUnits(line));
    }
    return size;
}

bool WriteRecentLines(QIODevice& device, const std::vector<CRecentLinesRecord>& records)
{
    const std::uint64_t size = RecentLinesDataSize(records);
    if (size > UINT32_MAX)
        return false;
    char sizeWord[4];
    PutU32(sizeWord, std::uint32_t(size));
    if (device.write(sizeWord, 4) != 4)
        return false;
    if (size == 0)
        return true;

    CDeflater deflater(device);
    char head[kRecentLinesHeadBytes];
    QByteArray scratch;
    QString clean;
    for (const CRecentLinesRecord& record : records) {
        if (!Saved(record))
            continue;
        PutName(head, record.server);
        PutName(head + kNameBytes, record.channel);
        PutU32(head + 256, record.firstVisibleLine);
        PutU32(head + 260, record.rowInLine);
        PutU32(head + 264, record.atBottom ? 1 : 0);
        PutU32(head + 268, record.selected ? 1 : 0);
        PutU32(head + 272, record.unread);
        deflater.Add(head, kRecentLinesHeadBytes);
        for (const QString& line : record.lines) {
            const QString& stored = HoldsSeparators(line) ? (clean = WithoutSeparators(line)) : line;
            const QByteArrayView bytes = LittleEndianUnits(stored, scratch);
            deflater.Add(bytes.data(), bytes.size());
            deflater.Add("\n\0", 2);
        }
        deflater.Add("\0\0", 2);
        deflater.WritePending();
    }
    deflater.Finish();
    return deflater.Ok();
}

QByteArray EncodeRecentLines(const std::vector<CRecentLinesRecord>& records)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteRecentLines(buffer, records))
        return {};
    return bytes;
}

void ParseRecentLinesData(QByteArrayView data, std::vector<CRecentLinesRecord>& records)
{
    const char* bytes = data.data();
    const qsizetype size = data.size();
    qsizetype offset = 0;
    while (offset + kRecentLinesHeadBytes <= size) {
        const char* head = bytes + offset;
        CRecentLinesRecord record;
        record.server = GetName(head);
        record.channel = GetName(head + kNameBytes);
        record.firstVisibleLine = GetU32(head + 256);
        record.rowInLine = GetU32(head + 260);
        record.atBottom = GetU32(head + 264) != 0;
        record.selected = GetU32(head + 268) != 0;
        record.unread = GetU32(head + 272);
        offset += kRecentLinesHeadBytes;

        // The text runs to its NUL, or to the end of the data when that is missing.
        const qsizetype textStart = offset;
        qsizetype textEnd = offset;
        bool closed = false;
        while (textEnd + 2 <= size) {
            if (GetUnit(bytes + textEnd) == 0) {
                closed = true;
                break;
            }
            textEnd += 2;
        }
        qsizetype lineStart = textStart;
        for (qsizetype at = textStart; at <= textEnd; at += 2) {
            if (at < textEnd && GetUnit(bytes + at) != u'\n')
                continue;
            if (at > lineStart)
                record.lines.append(UnitsText(bytes + lineStart, (at - lineStart) / 2));
            lineStart = at + 2;
        }
        offset = closed ? textEnd + 2 : size;
        records.push_back(std::move(record));
        if (!closed)
            break;
    }
}

bool DecodeRecentLines(QByteArrayView file, std::vector<CRecentLinesRecord>& records)
{
    if (file.size() < 4)
        return false;
    const std::uint32_t recorded = GetU32(file.data());
    const QByteArrayView compressed = file.sliced(4);
    if (recorded == 0 || recorded > kRecentLinesMaxDataBytes ||
        recorded > std::uint64_t(compressed.size()) * kMaxInflateRatio)
        return false;
    QByteArray data(qsizetype(recorded), Qt::Uninitialized);
    uLongf length = recorded;
    const int result = uncompress(reinterpret_cast<Bytef*>(data.data()), &length,
                                  reinterpret_cast<const Bytef*>(compressed.data()), uLong(compressed.size()));
    if (result != Z_OK)
        return false;
    ParseRecentLinesData(QByteArrayView(data.constData(), qsizetype(length)), records);
    return true;
}

bool CRecentLinesFile::Save(const std::vector<CRecentLinesRecord>& records)
{
    if (m_loadFailed && std::all_of(records.begin(), records.end(),
                                    [](const CRecentLinesRecord& record) { return record.lines.isEmpty(); }))
        return true;
    const bool existed = QFileInfo::exists(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A new file is the user's alone, as every file of the profile; an old one keeps its mode.
    const bool modeSet = existed || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!modeSet || !WriteRecentLines(file, records)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    m_loadFailed = false;
    return true;
}

bool CRecentLinesFile::Load(std::vector<CRecentLinesRecord>& records)
{
    const bool read = Read(records);
    m_loadFailed = !read && QFileInfo::exists(m_path);
    return read;
}

bool CRecentLinesFile::Read(std::vector<CRecentLinesRecord>& records) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 4)
        return false;
    const qint64 size = file.size();
    const uchar* mapped = file.map(0, size);
    if (mapped == nullptr) {
        const QByteArray bytes = file.readAll();
        return DecodeRecentLines(bytes, records);
    }
    const bool read =
        DecodeRecentLines(QByteArrayView(reinterpret_cast<const char*>(mapped), qsizetype(size)), records);
    file.unmap(const_cast<uchar*>(mapped));
    return read;
}
