#pragma once

#include "core/settings/settings_table.h"

#include <QString>
#include <QStringList>

#include <span>

// [LogView]: the log views.
struct CLogViewSettings
{
    int autoCopy = 0;
    int memorizePosition = 0;
    int keepBottom = 0;
    int outputUnvisibleLog = 0;
    int outputActiveLog = 0;
    int link = 0;
    int openNewWindow = 0;
    int channelLogMaxLines = 0;
    int eventLogMaxLines = 0;
    int lineSpacing = 0;
    int wrapIndent = 0;
    int topIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int bottomIndent = 0;
    QStringList schemes; // URL schemes shown as links; stored as SchemeCount and Scheme.%02d

    bool operator==(const CLogViewSettings&) const = default;
};

// [LogFile]: the log files.
struct CLogFileSettings
{
    QString savePath;
    int channelLogCheck = 0;
    QString channelLogFormat;
    int talkLogCheck = 0;
    QString talkLogFormat;
    int dccChatLogCheck = 0;
    QString dccChatLogFormat;
    int urlLogCheck = 0;
    QString urlLogFormat;
    int headerCheck = 0;
    QString headerFormat;
    int listType = 0;     // 0 the listed channels are not logged, 1 only they are
    QStringList channels; // Channel.%02d

    bool operator==(const CLogFileSettings&) const = default;
};

// Rows up to BottomIndent; SchemeCount and the schemes follow them.
std::span<const SettingRow<CLogViewSettings>> LogViewSettingRows();
// The scheme defaults of Scheme.00 to Scheme.08.
QStringList DefaultLinkSchemes();
void LoadLogViewSettings(const QString& path, CLogViewSettings& settings);
void SaveLogViewSettings(const QString& path, const CLogViewSettings& settings);

// Rows up to ListType; the channel list follows them.
std::span<const SettingRow<CLogFileSettings>> LogFileSettingRows();
// The default log folder: "VeskerLog/" in the documents folder (which ends with "/").
QString DefaultLogFolder(const QString& documentsFolder);
// A missing SavePath takes the default log folder.
void LoadLogFileSettings(const QString& path, CLogFileSettings& settings, const QString& documentsFolder);
void SaveLogFileSettings(const QString& path, const CLogFileSettings& settings);
