#include "platform/ini_file.h"

#include "platform/ini_file_document.h"
#include "platform/ini_file_save.h"
#include "platform/text_cut.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace {

// What identifies one version of a file on disk.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// The stamp of path; false when it cannot be told (anything but a file that exists or is missing).
bool StampOf(const QString& path, FileStamp* stamp)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        *stamp = FileStamp();
        return errno == ENOENT || errno == ENOTDIR;
    }
    stamp->exists = true;
    stamp->device = st.st_dev;
    stamp->inode = st.st_ino;
    stamp->size = st.st_size;
    stamp->modified = st.st_mtim;
    stamp->changed = st.st_ctim;
    return S_ISREG(st.st_mode);
}

struct CachedFile
{
    FileStamp stamp;
    IniDocument document;
};

QMutex g_cacheMutex;
QHash<QString, CachedFile> g_cache;

// The parsed file, from the cache when the file has not changed; nullptr when an existing file cannot be
// read. Called with g_cacheMutex held.
const IniDocument* LoadLocked(const QString& path)
{
    FileStamp stamp;
    if (!StampOf(path, &stamp)) {
        g_cache.remove(path);
        return nullptr;
    }
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->stamp == stamp)
        return &it->document;

    CachedFile cached;
    cached.stamp = stamp;
    if (stamp.exists) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            g_cache.remove(path);
            return nullptr;
        }
        cached.document = IniDocument::Parse(file.readAll());
        if (file.error() != QFileDevice::NoError) {
            g_cache.remove(path);
            return nullptr;
        }
    }
    return &g_cache.insert(path, std::move(cached))->document;
}

// Applies edit to a copy of the file and writes it back when it changed.
bool EditFile(const QString& path, const std::function<bool(IniDocument&)>& edit)
{
    if (path.isEmpty())
        return false;
    QMutexLocker lock(&g_cacheMutex);
    const IniDocument* current = LoadLocked(path);
    if (!current)
        return false;
    IniDocument edited = *current;
    if (!edit(edited))
        return true;
    const QByteArray bytes = edited.Serialize();
    if (!ReplaceFileAtomically(path, bytes)) {
        g_cache.remove(path);
        return false;
    }
    CachedFile cached;
    if (!StampOf(path, &cached.stamp) || !cached.stamp.exists) {
        g_cache.remove(path);
        return true;
    }
    cached.document = std::move(edited);
    g_cache.insert(path, std::move(cached));
    return true;
}

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString Sanitized(const QString& text)
{
    QString clean = text;
    for (QChar& c : clean)
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            c = QChar(u' ');
    return clean;
}

// A section or key name as written: no line breaks, no surrounding blanks.
QString CleanName(const QString& name)
{
    return TrimIniBlanks(Sanitized(name)).toString();
}

int CopyValue(const QString& value, QChar* buffer, int size)
{
    const int count = int(CutLength(value, size - 1));
    std::copy(value.constData(), value.constData() + count, buffer);
    buffer[count] = QChar(0);
    return count;
}

int CopyNameList(const QStringList& names, QChar* buffer, int size)
{
    QString list;
    for (const QString& name : names) {
        list += name;
        list += QChar(0);
    }
    if (list.size() < size) { // the list and its final NUL fit
        std::copy(list.constData(), list.constData() + list.size(), buffer);
        buffer[list.size()] = QChar(0);
        return int(list.size());
    }
    // Cut to leave room for two NULs (three when the cut falls before a surrogate pair).
    const int count = size < 2 ? 0 : int(CutLength(list, size - 2));
    std::copy(list.constData(), list.constData() + count, buffer);
    std::fill(buffer + count, buffer + size, QChar(0));
    return count;
}

std::optional<QString> LookUp(const QString& section, const QString& key, const QString& path)
{
    if (section.isNull() || key.isNull() || path.isEmpty())
        return std::nullopt;
    QMutexLocker lock(&g_cacheMutex);
    const IniDocument* doc = LoadLocked(path);
    return doc ? doc->Value(section, key) : std::nullopt;
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

QString FoldIniName(const QString& name)
{
    QString folded = TrimIniBlanks(name).toString();
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

int IniGetString(const QString& section, const QString& key, const QString& defaultValue, QChar* buffer, int size,
                 const QString& path)
{
    if (!buffer || size < 1)
        return 0;
    if (section.isNull())
        return CopyNameList(IniSectionNames(path), buffer, size);
    if (key.isNull())
        return CopyNameList(IniKeyNames(section, path), buffer, size);
    return CopyValue(IniReadString(section, key, defaultValue, path), buffer, size);
}

QString IniReadString(const QString& section, const QString& key, const QString& defaultValue, const QString& path)
{
    std::optional<QString> value = LookUp(section, key, path);
    return value ? *value : WithoutTrailingBlanks(defaultValue);
}

QStringList IniSectionNames(const QString& path)
{
    if (path.isEmpty())
        return {};
    QMutexLocker lock(&g_cacheMutex);
    const IniDocument* doc = LoadLocked(path);
    return doc ? doc->SectionNames() : QStringList();
}

QStringList IniKeyNames(const QString& section, const QString& path)
{
    if (section.isNull() || path.isEmpty())
        return {};
    QMutexLocker lock(&g_cacheMutex);
    const IniDocument* doc = LoadLocked(path);
    return doc ? doc->KeyNames(section) : QStringList();
}

int IniGetInt(const QString& section, const QString& key, int defaultValue, const QString& path)
{
    std::optional<QString> value = LookUp(section, key, path);
    if (!value || value->isEmpty())
        return defaultValue;
    const QString& text = *value;
    qsizetype i = 0;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+')
        negative = text[i++] == u'-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    std::uint32_t result = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || unsigned(digit) >= base)
            break;
        result = result * base + unsigned(digit);
    }
    if (negative)
        result = 0u - result;
    return int(result);
}

bool IniGetStruct(const QString& section, const QString& key, void* buffer, int size, const QString& path)
{
    if (size < 0 || (size > 0 && !buffer))
        return false;
    std::optional<QString> value = LookUp(section, key, path);
    if (!value || value->size() != qsizetype(size) * 2 + 2)
        return false;
    QByteArray bytes(size + 1, Qt::Uninitialized);
    unsigned sum = 0;
    for (int i = 0; i <= size; ++i) {
        const int high = HexDigit(value->at(2 * i));
        const int low = HexDigit(value->at(2 * i + 1));
        if (high < 0 || low < 0)
            return false;
        bytes[i] = char(high * 16 + low);
        if (i < size)
            sum += unsigned(high * 16 + low);
    }
    if (char(sum & 0xff) != bytes[size])
        return false;
    if (size > 0)
        std::memcpy(buffer, bytes.constData(), size_t(size));
    return true;
}

bool IniWriteString(const QString& section, const QString& key, const QString& value, const QString& path)
{
    if (section.isNull())
        return false;
    const QString cleanSection = CleanName(section);
    if (key.isNull())
        return EditFile(path, [&](IniDocument& doc) { return doc.DeleteSection(cleanSection); });
    const QString cleanKey = CleanName(key);
    if (cleanKey.isEmpty())
        return false;
    if (value.isNull())
        return EditFile(path, [&](IniDocument& doc) { return doc.DeleteKey(cleanSection, cleanKey); });
    const QString cleanValue = Sanitized(value);
    return EditFile(path, [&](IniDocument& doc) { return doc.SetValue(cleanSection, cleanKey, cleanValue); });
}

QString IniStructText(const void* bytes, int count)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    QByteArray raw(reinterpret_cast<const char*>(data), count);
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += data[i];
    raw.append(char(sum & 0xff));
    return QString::fromLatin1(raw.toHex().toUpper());
}

bool IniWriteStruct(const QString& section, const QString& key, const void* bytes, int count, const QString& path)
{
    if (!bytes)
        return IniWriteString(section, key, QString(), path);
    if (count < 0)
        return false;
    return IniWriteString(section, key, IniStructText(bytes, count), path);
}

bool IniWriteSection(const QString& section, const QStringList& lines, const QString& path)
{
    if (section.isNull())
        return false;
    const QString cleanSection = CleanName(section);
    QStringList cleanLines;
    for (const QString& line : lines) {
        QString clean = Sanitized(line);
        if (!clean.trimmed().isEmpty())
            cleanLines.append(clean);
    }
    return EditFile(path, [&](IniDocument& doc) { return doc.ReplaceSection(cleanSection, cleanLines); });
}

void IniDropCache(const QString& path)
{
    QMutexLocker lock(&g_cacheMutex);
    if (path.isNull())
        g_cache.clear();
    else
        g_cache.remove(path);
}
