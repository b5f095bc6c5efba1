#pragma once

#include "core/format.h"
#include "core/records/item_attachment.h"
#include "platform/item_id.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringView>

#include <functional>

class CServerTree;
struct CLogFileSettings;

// What a log file holds, fixed when it is made.
enum LogFileKind : int
{
    kLogFileNone = -1, // never written
    kLogFileChannel = 0,
    kLogFileTalk = 1,
    kLogFileDccChat = 2,
    kLogFileUrl = 3, // the URL log, tree item 0
};

// The kind of the log of a tree item of the given item kind (item_kind.h); item 0 is the URL log.
int LogFileKindFor(ItemId item, int itemKind);

// The log file of one channel, talk or DCC chat item, or the URL log. It opens on the first line
// written and stays open while its name pattern gives the same path; a date field in the pattern
// starts a new file at the first line after the date changes. Settings are read when a line is
// written: [LogFile]. Nothing is reported: a line that cannot be written is dropped,
// and the next one tries again. Lines are UTF-8, ended by CR LF, written to the system as they come,
// or, while the file gathers, kept and written together. UI thread only.
class CLogFile : public CItemAttachment
{
public:
    using Clock = std::function<QDateTime()>;

    // The kind comes from the item's kind in the tree; nothing is opened. The tree (which holds the
    // records that name the file) and the settings must outlive the log file; the URL log needs no tree.
    CLogFile(ItemId item, const CServerTree& tree, const CLogFileSettings& settings);
    CLogFile(ItemId item, int itemKind, const CServerTree* tree, const CLogFileSettings& settings);
    ~CLogFile() override;
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Writes one line (without control codes), opening or switching files as needed.
    void WriteLine(QStringView text);
    // Writes what was gathered, closes the file and forgets its path.
    void Close();
    // From now on lines are kept and written together, by WriteGathered, by a close or a switch to
    // another file, or when much has been kept.
    void GatherLines() { m_gathering = true; }
    // Writes the kept lines in one write; each line is written at once again.
    void WriteGathered();
    bool IsGathering() const { return m_gathering; }
    // Whether a line written now would go to a file: the kind's Check and, for a channel, the list.
    bool IsLogged() const;

    ItemId Item() const { return m_item; }
    int Kind() const { return m_kind; }
    const CLogFileSettings& Settings() const { return m_settings; }
    const CServerTree* Tree() const { return m_tree; }
    bool IsOpen() const { return m_file.isOpen(); }
    // The path the pattern gave for the open file (empty when closed); the file itself may carry a
    // "(1)".."(9)" before its extension when that name could not be opened.
    const QString& CurrentPath() const { return m_currentPath; }
    QString OpenedFileName() const { return m_file.isOpen() ? m_file.fileName() : QString(); }

    // The source of the current time (the system clock unless replaced), UTC or local: the names use
    // its local time.
    void SetClock(Clock now);
    QDateTime Now() const;

private:
    // What the path was last made from: it is made again only when one of these changes, so a busy
    // channel expands its pattern at most once a second.
    struct PathSource
    {
        qint64 second = 0;
        QString serverName;
        QString itemName;
        QString pattern;
        QString savePath;

        bool operator==(const PathSource&) const = default;
    };

    const QString& PathAt(const QDateTime& now);
    bool Open(const QString& path, const QDateTime& now);
    // Writes the pending bytes; a failed write closes the file and drops them.
    void WritePending();

    QString m_currentPath;
    QFile m_file;
    QByteArray m_pending; // the lines not yet written, for the open file
    bool m_gathering = false;
    ItemId m_item;
    int m_kind;
    const CServerTree* m_tree;
    const CLogFileSettings& m_settings;
    Clock m_clock;
    PathSource m_pathSource;
    QString m_path; // made from m_pathSource
    bool m_pathMade = false;
};

// The save folder: the program's folder joined with [LogFile] SavePath (an absolute SavePath replaces it).
QString LogSaveFolder(const CLogFileSettings& settings);

// A name from the network made fit to be one part of a file name: each of / < > * ? " | : ; \ and every
// control character becomes "_", and so does every dot of a name made only of dots.
QString SanitizeLogFileName(QStringView name);

// The names of a log's file: the server's name and the item's (a DCC chat's without its first
// character), as their records hold them; empty when the log has no such record.
struct LogFileNames
{
    QString server;
    QString item;
};
LogFileNames LogFileNamesOf(const CLogFile& log);

// The file-name parameters of a log: "s" the server's name, "c" the item's name, both sanitised.
CFormat LogFileNameFormat(const CLogFile& log);

// The full path of the log's file at the given local time: the kind's pattern expanded and placed in the
// save folder. Empty for kind -1, and when the path would not lie inside the save folder.
QString MakeLogFilePath(const CLogFile& log, const QDateTime& time);
// The same at the log's current time.
QString MakeLogFilePath(const CLogFile& log);

// The name tried when path cannot be opened: "(n)" inserted before the extension of the file name
// (its last dot not followed by a blank), or appended when there is none.
QString LogFileFallbackName(const QString& path, int n);
