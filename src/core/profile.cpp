#include "core/profile.h"

#include "platform/ini_file.h"

#include <QStringList>

namespace {

constexpr int kFirstReadSize = 256;
constexpr int kLargestReadSize = 1 << 30;

int Result(bool ok)
{
    return ok ? 1 : 0;
}

} // namespace

CProfile::CProfile(const QString& path) : m_path(path) {}

CProfile::~CProfile()
{
    ClearCache();
}

int CProfile::GetString(const QString& section, const QString& key, const QString& defaultValue, QChar* buffer,
                        int size) const
{
    // The platform strips trailing blanks of a default; carried as LF they survive.
    QString modified = defaultValue;
    modified.replace(QChar(u' '), QChar(u'\n'));
    const int count = IniGetString(section, key, modified, buffer, size, m_path);
    if (count < 1)
        return count;
    for (int i = 0; i < count; ++i) {
        if (buffer[i] == u'\n')
            buffer[i] = QChar(u' ');
        else if (buffer[i] == QChar(0))
            buffer[i] = QChar(u'\n');
    }
    return count;
}

int CProfile::ReadString(const QString& section, const QString& key, const QString& defaultValue, QString& value) const
{
    // A cut result is size - 1 units (size - 2 for a name list), or one fewer when the cut falls before
    // a surrogate pair: only a shorter result is certainly whole.
    const int reserve = (section.isNull() || key.isNull()) ? 3 : 2;
    QString buffer;
    for (int size = kFirstReadSize; size <= kLargestReadSize; size *= 2) {
        buffer.resize(size);
        const int count = GetString(section, key, defaultValue, buffer.data(), size);
        if (count < size - reserve) {
            buffer.truncate(count);
            value = buffer;
            return count;
        }
    }
    return 0;
}

int CProfile::WriteString(const QString& section, const QString& key, const QString& value, bool quote)
{
    if (value.isNull())
        return section.isNull() ? 0 : Result(IniWriteString(section, key, QString(), m_path));
    const QString text = quote ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    if (!section.isNull())
        return Result(IniWriteString(section, key, text, m_path));
    if (key.isNull())
        return 0;
    const QString folded = FoldIniName(key);
    auto it = m_batchIndex.constFind(folded);
    if (it != m_batchIndex.cend()) {
        m_batch[*it].value = text;
    } else {
        m_batchIndex.insert(folded, int(m_batch.size()));
        m_batch.push_back(BatchEntry{key, text});
    }
    return 1;
}

int CProfile::WriteInt(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

int CProfile::WriteHex(const QString& section, const QString& key, unsigned value)
{
    return WriteString(section, key, QString::asprintf("0x%08x", value));
}

int CProfile::WriteStruct(const QString& section, const QString& key, const void* bytes, int count)
{
    if (!bytes || count < 0)
        return 0;
    return WriteString(section, key, IniStructText(bytes, count));
}

int CProfile::FlushSection(const QString& section, const QString& text)
{
    if (section.isNull())
        return 0;
    if (!text.isNull()) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        return Result(IniWriteSection(section, lines, m_path));
    }
    if (m_batch.empty())
        return Result(IniWriteString(section, QString(), QString(), m_path));
    QStringList lines;
    lines.reserve(qsizetype(m_batch.size()));
    for (const BatchEntry& entry : m_batch)
        lines.append(entry.key + QLatin1Char('=') + entry.value);
    ClearCache();
    return Result(IniWriteSection(section, lines, m_path));
}

void CProfile::ClearCache()
{
    m_batch.clear();
    m_batchIndex.clear();
}
