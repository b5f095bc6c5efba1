#include "core/settings/log_settings.h"

#include "platform/ini_file.h"

#include <algorithm>
#include <vector>

namespace {

using V = CLogViewSettings;
const SettingRow<V> kLogViewRows[] = {
    FlagSetting(u"AutoCopy", &V::autoCopy, 0),
    FlagSetting(u"MemorizePosition", &V::memorizePosition, 0),
    FlagSetting(u"KeepBottom", &V::keepBottom, 0),
    FlagSetting(u"OutputUnvisibleLog", &V::outputUnvisibleLog, 1),
    FlagSetting(u"OutputActiveLog", &V::outputActiveLog, 0),
    FlagSetting(u"Link", &V::link, 1),
    FlagSetting(u"OpenNewWindow", &V::openNewWindow, 0),
    IntSetting(u"ChannelLogMaxLines", &V::channelLogMaxLines, 2000, 1, 10000),
    IntSetting(u"EventLogMaxLines", &V::eventLogMaxLines, 2000, 1, 10000),
    IntSetting(u"LineSpacing", &V::lineSpacing, 0, 0, 100),
    IntSetting(u"WrapIndent", &V::wrapIndent, 8, 0, 300),
    IntSetting(u"TopIndent", &V::topIndent, 2, 0, 100),
    IntSetting(u"LeftIndent", &V::leftIndent, 3, 0, 100),
    IntSetting(u"RightIndent", &V::rightIndent, 3, 0, 100),
    IntSetting(u"BottomIndent", &V::bottomIndent, 5, 0, 100),
};

const char16_t* const kDefaultSchemes[] = {
    u"http://", u"https://", u"ttp://", u"ftp://", u"mms://", u"mmst://", u"mmsu://", u"rtsp://", u"mailto:",
};
constexpr int kDefaultSchemeCount = static_cast<int>(std::size(kDefaultSchemes));

using F = CLogFileSettings;
const SettingRow<F> kLogFileRows[] = {
    TextSetting(u"SavePath", &F::savePath, &DefaultLogFolder, 260),
    FlagSetting(u"ChannelLog.Check", &F::channelLogCheck, 0),
    TextSetting(u"ChannelLog.Format", &F::channelLogFormat, u"%c\\%y%m%d-%s.txt", 260),
    FlagSetting(u"TalkLog.Check", &F::talkLogCheck, 0),
    TextSetting(u"TalkLog.Format", &F::talkLogFormat, u"Talk\\%y%m%d-%c-%s.txt", 260),
    FlagSetting(u"DccChatLog.Check", &F::dccChatLogCheck, 0),
    TextSetting(u"DccChatLog.Format", &F::dccChatLogFormat, u"DccChat\\%y%m%d-%c-%s.txt", 260),
    FlagSetting(u"UrlLog.Check", &F::urlLogCheck, 0),
    TextSetting(u"UrlLog.Format", &F::urlLogFormat, u"Url\\%y%m%d.txt", 260),
    FlagSetting(u"Header.Check", &F::headerCheck, 0),
    TextSetting(u"Header.Format", &F::headerFormat, u"-------- Start logging at %y/%m/%d %H:%M:%S", 260),
    ChoiceSetting(u"ListType", &F::listType, 0, 2),
};

const QString kLogView = QStringLiteral("LogView");
const QString kLogFile = QStringLiteral("LogFile");
const QString kSchemeCount = QStringLiteral("SchemeCount");
const QString kScheme = QStringLiteral("Scheme");
const QString kChannel = QStringLiteral("Channel");

// The indexes from first up to (not including) count of the "Scheme.%02d" keys that the section holds,
// in order. Indexes without a default only matter when their key exists, so a huge SchemeCount costs
// nothing.
std::vector<int> StoredSchemeIndexes(const QString& path, int first, int count)
{
    std::vector<int> indexes;
    const QString prefix = kScheme + QLatin1Char('.');
    for (const QString& name : IniKeyNames(kLogView, path)) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int index = QStringView(name).mid(prefix.size()).toInt(&ok);
        if (!ok || index < first || index >= count)
            continue;
        if (NumberedKey(kScheme, index).compare(name, Qt::CaseInsensitive) == 0)
            indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

} // namespace

std::span<const SettingRow<CLogViewSettings>> LogViewSettingRows()
{
    return kLogViewRows;
}

QStringList DefaultLinkSchemes()
{
    QStringList schemes;
    for (const char16_t* scheme : kDefaultSchemes)
        schemes.append(QString::fromUtf16(scheme));
    return schemes;
}

void LoadLogViewSettings(const QString& path, CLogViewSettings& settings)
{
    CProfile profile(path);
    LoadSettingRows(profile, path, kLogView, LogViewSettingRows(), settings);
    const int count = ReadIntSetting(path, kLogView, kSchemeCount, kDefaultSchemeCount);
    settings.schemes.clear();
    auto addScheme = [&](int index, const QString& defaultText) {
        const QString scheme = ReadTextSetting(profile, kLogView, NumberedKey(kScheme, index), defaultText);
        if (!scheme.isEmpty())
            settings.schemes.append(scheme);
    };
    for (int index = 0; index < std::min(count, kDefaultSchemeCount); ++index)
        addScheme(index, QString::fromUtf16(kDefaultSchemes[index]));
    if (count > kDefaultSchemeCount)
        for (int index : StoredSchemeIndexes(path, kDefaultSchemeCount, count))
            addScheme(index, QString());
}

void SaveLogViewSettings(const QString& path, const CLogViewSettings& settings)
{
    CProfile profile(path);
    BatchSettingRows(profile, LogViewSettingRows(), settings);
    QStringList schemes = settings.schemes;
    schemes.removeAll(QString());
    BatchIntSetting(profile, kSchemeCount, static_cast<int>(schemes.size()));
    BatchNumberedList(profile, kScheme, schemes);
    profile.FlushSection(kLogView);
}

std::span<const SettingRow<CLogFileSettings>> LogFileSettingRows()
{
    return kLogFileRows;
}

QString DefaultLogFolder(const QString& documentsFolder)
{
    return documentsFolder + QStringLiteral("VeskerLog/");
}

void LoadLogFileSettings(const QString& path, CLogFileSettings& settings, const QString& documentsFolder)
{
    CProfile profile(path);
    LoadSettingRows(profile, path, kLogFile, LogFileSettingRows(), settings, documentsFolder);
    settings.channels = ReadNumberedList(profile, kLogFile, kChannel);
}

void SaveLogFileSettings(const QString& path, const CLogFileSettings& settings)
{
    CProfile profile(path);
    BatchSettingRows(profile, LogFileSettingRows(), settings);
    BatchNumberedList(profile, kChannel, settings.channels);
    profile.FlushSection(kLogFile);
}
