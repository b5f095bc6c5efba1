#include "log/log_file.h"

#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/log_settings.h"
#include "platform/path_combine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kFallbackNames = 9;
// What a gathering file keeps at most before it writes; and the room it keeps for the next lines.
constexpr qsizetype kGatherLimit = 256 * 1024;
constexpr qsizetype kKeptRoom = 4096;

bool IsUnsafeInFileName(char16_t c)
{
    switch (c) {
    case u'/':
    case u'<':
    case u'>':
    case u'*':
    case u'?':
    case u'"':
    case u'|':
    case u':':
    case u';':
    case u'\\':
        return true;
    default:
        return c < 0x20 || c == 0x7F;
    }
}

bool IsOnlyDots(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c != u'.')
            return false;
    return true;
}

int CheckOf(const CLogFileSettings& settings, int kind)
{
    switch (kind) {
    case kLogFileChannel:
        return settings.channelLogCheck;
    case kLogFileTalk:
        return settings.talkLogCheck;
    case kLogFileDccChat:
        return settings.dccChatLogCheck;
    case kLogFileUrl:
        return settings.urlLogCheck;
    default:
        return 0;
    }
}

const QString* PatternOf(const CLogFileSettings& settings, int kind)
{
    switch (kind) {
    case kLogFileChannel:
        return &settings.channelLogFormat;
    case kLogFileTalk:
        return &settings.talkLogFormat;
    case kLogFileDccChat:
        return &settings.dccChatLogFormat;
    case kLogFileUrl:
        return &settings.urlLogFormat;
    default:
        return nullptr;
    }
}

const CServerItem* ServerRecordOf(const CServerTree* tree, ItemId item)
{
    if (!tree || item == kNoItem)
        return nullptr;
    return tree->Records().FindServerItem(tree->GetServerItem(item));
}

} // namespace

int LogFileKindFor(ItemId item, int itemKind)
{
    if (item == kNoItem)
        return kLogFileUrl;
    if (IsChannelKind(itemKind))
        return kLogFileChannel;
    if (IsTalkKind(itemKind))
        return kLogFileTalk;
    if (IsDccChatKind(itemKind))
        return kLogFileDccChat;
    return kLogFileNone;
}

CLogFile::CLogFile(ItemId item, const CServerTree& tree, const CLogFileSettings& settings)
    : CLogFile(item, item == kNoItem ? kKindNone : tree.GetItemKind(item), &tree, settings)
{}

CLogFile::CLogFile(ItemId item, int itemKind, const CServerTree* tree, const CLogFileSettings& settings)
    : m_item(item), m_kind(LogFileKindFor(item, itemKind)), m_tree(tree), m_settings(settings)
{}

CLogFile::~CLogFile()
{
    Close();
}

void CLogFile::Close()
{
    WritePending();
    m_file.close();
    m_currentPath.clear();
}

void CLogFile::WriteGathered()
{
    m_gathering = false;
    WritePending();
}

void CLogFile::WritePending()
{
    if (m_pending.isEmpty())
        return;
    const bool written = m_file.isOpen() && m_file.write(m_pending) == m_pending.size();
    if (m_pending.capacity() > kKeptRoom)
        m_pending = QByteArray();
    else
        m_pending.resize(0);
    if (!written)
        Close();
}

void CLogFile::SetClock(Clock now)
{
    m_clock = std::move(now);
}

QDateTime CLogFile::Now() const
{
    // UTC is read without a time-zone lookup; the local time is worked out only when a path is made.
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

bool CLogFile::IsLogged() const
{
    const CLogFileSettings& settings = m_settings;
    if (m_kind == kLogFileNone || !CheckOf(settings, m_kind))
        return false;
    if (m_kind != kLogFileChannel)
        return true;
    const CChannelItem* record = m_tree ? m_tree->Records().FindChannelItem(m_item) : nullptr;
    const QString name = record ? record->name : QString();
    bool listed = false;
    for (const QString& entry : settings.channels)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            listed = true;
            break;
        }
    return settings.listType == 0 ? !listed : listed;
}

void CLogFile::WriteLine(QStringView text)
{
    if (!IsLogged()) {
        Close();
        return;
    }
    const QDateTime now = Now();
    const QString& path = PathAt(now);
    if (path.isEmpty()) {
        Close();
        return;
    }
    // While the pattern gives the same path it is the very string the file was opened with.
    const bool samePath = (path.constData() == m_currentPath.constData() && path.size() == m_currentPath.size()) ||
                          path.compare(m_currentPath, Qt::CaseInsensitive) == 0;
    if (!m_file.isOpen() || !samePath) {
        Close();
        if (!Open(path, now))
            return;
    }
    m_pending += text.toUtf8();
    m_pending += "\r\n";
    if (!m_gathering || m_pending.size() >= kGatherLimit)
        WritePending();
}

const QString& CLogFile::PathAt(const QDateTime& now)
{
    const CLogFileSettings& settings = m_settings;
    const QString* pattern = PatternOf(settings, m_kind);
    LogFileNames names = LogFileNamesOf(*this);
    PathSource source{now.toSecsSinceEpoch(), std::move(names.server), std::move(names.item),
                      pattern ? *pattern : QString(), settings.savePath};
    if (!m_pathMade || !(source == m_pathSource)) {
        // The same path keeps its string, so that the open file's path is still known to be it.
        QString path = MakeLogFilePath(*this, now);
        if (!m_pathMade || path != m_path)
            m_path = std::move(path);
        m_pathSource = std::move(source);
        m_pathMade = true;
    }
    return m_path;
}

bool CLogFile::Open(const QString& path, const QDateTime& now)
{
    QDir().mkpath(QFileInfo(path).path());
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    m_file.setFileName(path);
    for (int n = 1; !m_file.open(mode); ++n) {
        if (n > kFallbackNames) {
            m_file.setFileName(QString());
            return false;
        }
        m_file.setFileName(LogFileFallbackName(path, n));
    }
    m_currentPath = path;
    const CLogFileSettings& settings = m_settings;
    if (settings.headerCheck) {
        CFormat format = LogFileNameFormat(*this);
        // Written with the line that opened the file.
        m_pending += "\r\n";
        m_pending += format.Format(settings.headerFormat, now).toUtf8();
        m_pending += "\r\n";
    }
    return true;
}

QString LogSaveFolder(const CLogFileSettings& settings)
{
    return CombinePath(QCoreApplication::applicationDirPath(), settings.savePath);
}

QString SanitizeLogFileName(QStringView name)
{
    QString out = name.toString();
    if (IsOnlyDots(name)) {
        out.fill(u'_');
        return out;
    }
    for (QChar& c : out)
        if (IsUnsafeInFileName(c.unicode()))
            c = u'_';
    return out;
}

LogFileNames LogFileNamesOf(const CLogFile& log)
{
    LogFileNames names;
    if (log.Item() == kNoItem)
        return names;
    if (const CServerItem* server = ServerRecordOf(log.Tree(), log.Item()))
        names.server = server->name;
    const CChannelItem* record = log.Tree() ? log.Tree()->Records().FindChannelItem(log.Item()) : nullptr;
    if (record)
        names.item = log.Kind() == kLogFileDccChat ? record->name.mid(1) : record->name;
    return names;
}

CFormat LogFileNameFormat(const CLogFile& log)
{
    const LogFileNames names = LogFileNamesOf(log);
    CFormat format;
    format.Set(u's', SanitizeLogFileName(names.server));
    format.Set(u'c', SanitizeLogFileName(names.item));
    return format;
}

QString MakeLogFilePath(const CLogFile& log, const QDateTime& time)
{
    const QString* pattern = PatternOf(log.Settings(), log.Kind());
    if (!pattern)
        return QString();
    CFormat format = LogFileNameFormat(log);
    const QString folder = LogSaveFolder(log.Settings());
    const QString path = PathInsideFolder(folder, format.Format(*pattern, time));
    return IsPathInsideFolder(path, folder) ? path : QString();
}

QString MakeLogFilePath(const CLogFile& log)
{
    return MakeLogFilePath(log, log.Now());
}

QString LogFileFallbackName(const QString& path, int n)
{
    // The extension starts at the last dot of the file name, unless a blank follows that dot.
    qsizetype insertAt = path.size();
    for (qsizetype i = path.size() - 1; i >= 0 && path[i] != u'/' && path[i] != u' '; --i)
        if (path[i] == u'.') {
            insertAt = i;
            break;
        }
    return path.left(insertAt) + u'(' + QString::number(n) + u')' + path.mid(insertAt);
}
