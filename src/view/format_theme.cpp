#include "view/format_theme.h"

#include "core/profile.h"
#include "core/settings/settings_table.h"
#include "res/string_table.h"
#include "view/control_codes.h"
#include "view/log_view_theme.h"
#include "view/theme_page.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const QString kSection = QStringLiteral("Theme.Format");
constexpr unsigned kFirstFormatText = 61610;

struct BuiltInEvent
{
    const char16_t* eventName;
    int style;
    unsigned textId; // 0: the text is "%m"
};

constexpr BuiltInEvent kBuiltInEvents[] = {
    {u"SYSTEM", StyleSystem, 0},     {u"SYSTEM_ALL", StyleSystem, 0}, {u"PRINT", StyleMacro, 0},
    {u"JOINED", StyleSystem, 61666}, {u"PARTED", StyleSystem, 61667}, {u"KICKED", StyleError, 61668},
    {u"306", StyleSystem, 61669},    {u"305", StyleSystem, 61670},
};
constexpr int kBuiltInEventCount = int(std::size(kBuiltInEvents));
static_assert(EventUnAway == kEventFormatCount + kBuiltInEventCount - 1);
constexpr int kBothLogs = kShowMainLog | kShowEventLog;

// The event names of the records and of the built-in events, sorted for lookup by a number made of
// their length and a few of their units; ids of built-in events follow the records' numbers.
struct NameIndex
{
    struct Entry
    {
        std::uint64_t key;
        QStringView name;
        int id;
    };
    NameIndex()
    {
        for (int i = 0; i < kEventFormatCount; ++i)
            Add(QStringView(kEventFormats[i].eventName), i);
        for (int i = 0; i < kBuiltInEventCount; ++i)
            Add(QStringView(kBuiltInEvents[i].eventName), kEventFormatCount + i);
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    int Find(QStringView name) const
    {
        const std::uint64_t key = Key(name);
        auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const Entry& e, std::uint64_t value) { return e.key < value; });
        for (; it != entries.end() && it->key == key; ++it)
            if (std::char_traits<char16_t>::compare(it->name.utf16(), name.utf16(), name.size()) == 0)
                return it->id;
        return -1;
    }
    // The length and the first two and last units; names with the same key are told apart in Find.
    static std::uint64_t Key(QStringView name)
    {
        const qsizetype size = name.size();
        if (size == 0)
            return 0;
        const char16_t* units = name.utf16();
        const std::uint64_t second = size > 1 ? units[1] : 0;
        return std::uint64_t(std::min<qsizetype>(size, 0xffff)) << 48 | std::uint64_t(units[0]) << 32 | second << 16 |
               units[size - 1];
    }
    void Add(QStringView name, int id) { entries.push_back({Key(name), name, id}); }
    std::vector<Entry> entries;
};

const NameIndex& EventNames()
{
    static const NameIndex index;
    return index;
}

// The fixed lines of the built-in events, and the one of unknown events, made once.
struct BuiltInLines
{
    BuiltInLines()
    {
        for (int i = 0; i < kBuiltInEventCount; ++i) {
            lines[i] = SharedStyleSwitch(kBuiltInEvents[i].style);
            lines[i] += kBuiltInEvents[i].textId ? LoadResourceString(kBuiltInEvents[i].textId) : QStringLiteral("%m");
        }
        unknown = SharedStyleSwitch(StyleReply) + QStringLiteral("%p");
    }
    std::array<QString, kBuiltInEventCount> lines;
    QString unknown;
};

const BuiltInLines& BuiltIns()
{
    static const BuiltInLines lines;
    return lines;
}

QString Key(int record, const char16_t* name)
{
    return QString::fromUtf16(kEventFormats[record].keyPrefix) + QString::fromUtf16(name);
}

bool StoresShowMainLog(int record)
{
    return record == RecordTime || record >= RecordPrivmsg;
}

} // namespace

const std::array<EventFormatInfo, kEventFormatCount> kEventFormats = {{
    {u"CAPTION", u"Caption", -1},
    {u"TIME", u"Time", StyleTime},
    {u"PLACE1", u"Place1", StylePlace},
    {u"PLACE2", u"Place2", StylePlace},
    {u"PRIVMSG", u"Privmsg", -1},
    {u"NOTICE", u"Notice", -1},
    {u"ACTION", u"Action", -1},
    {u"JOIN", u"Join", StyleJoin},
    {u"PART", u"Part", StylePart},
    {u"QUIT", u"Quit", StyleQuit},
    {u"INVITE", u"Invite", StyleInvite},
    {u"341", u"InviteReply", StyleInvite},
    {u"KICK", u"Kick", StyleKick},
    {u"NICK", u"Nick", StyleNick},
    {u"MODE", u"Mode", StyleMode},
    {u"324", u"ModeReply", StyleMode},
    {u"TOPIC", u"Topic", StyleTopic},
    {u"332", u"TopicReply", StyleTopic},
    {u"353", u"NamesReply", StyleReply},
    {u"301", u"AwayReply", StyleNotice},
    {u"CTCPQUERY", u"CTCPQuery", StyleCtcp},
    {u"CTCPREPLY", u"CTCPReply", StyleCtcp},
    {u"DCC", u"DCC", StyleDcc},
    {u"ERROR", u"Error", StyleError},
    {u"ERRORREPLY", u"ErrorReply", StyleError},
    {u"RECVSUCCESS", u"DccRecvSuccess", StyleSystem},
    {u"RECVFAILED", u"DccRecvFailed", StyleError},
    {u"SENDSUCCESS", u"DccSendSuccess", StyleSystem},
    {u"SENDFAILED", u"DccSendFailed", StyleError},
    {u"WALLOPS", nullptr, StyleNotice},
}};

const QString& RecordStyleSwitch(int record)
{
    static const QString none;
    if (record < 0 || record >= kEventFormatCount || kEventFormats[record].style < 0)
        return none;
    return SharedStyleSwitch(kEventFormats[record].style);
}

int FindEventFormatId(QStringView eventName)
{
    return EventNames().Find(eventName);
}

const QString& FixedEventFormatLine(int id)
{
    const int builtIn = id - kEventFormatCount;
    return builtIn >= 0 && builtIn < kBuiltInEventCount ? BuiltIns().lines[builtIn] : BuiltIns().unknown;
}

int CFormatTheme::GetEventFormat(int record, QString& line) const
{
    if (record < 0 || record >= kEventFormatCount) {
        line = BuiltIns().unknown;
        return kBothLogs;
    }
    const CEventFormat& format = records[record];
    if (kEventFormats[record].style < 0) {
        line = format.format;
    } else {
        const QString& styleSwitch = RecordStyleSwitch(record);
        QString styled(styleSwitch.size() + format.format.size(), Qt::Uninitialized);
        std::copy_n(format.format.constData(), format.format.size(),
                    std::copy_n(styleSwitch.constData(), styleSwitch.size(), styled.data()));
        line = std::move(styled);
    }
    return (format.showMainLog ? kShowMainLog : 0) | (format.showEventLog ? kShowEventLog : 0);
}

int CFormatTheme::GetEventFormat(QStringView eventName, QString& line) const
{
    const int id = EventNames().Find(eventName);
    if (id >= kEventFormatCount) {
        line = FixedEventFormatLine(id);
        return kBothLogs;
    }
    return GetEventFormat(id, line);
}

int FindEventFormatRecord(QStringView eventName)
{
    const int id = EventNames().Find(eventName);
    return id < kEventFormatCount ? id : -1;
}

QString EventFormatLabel(int record)
{
    return LoadResourceString(kFirstFormatText + unsigned(record)).section(u'\n', 0, 0);
}

QString DefaultEventFormatText(int record)
{
    return LoadResourceString(kFirstFormatText + unsigned(record)).section(u'\n', 1, 1);
}

CFormatTheme DefaultFormatTheme()
{
    CFormatTheme theme;
    for (int record = 0; record < kStoredEventFormatCount; ++record)
        theme.records[record] = {DefaultEventFormatText(record), 1, 1};
    return theme;
}

void LoadFormatTheme(const QString& path, CFormatTheme& theme, IThemePage* page)
{
    CProfile profile(path);
    for (int record = 0; record < kStoredEventFormatCount; ++record) {
        CEventFormat& format = theme.records[record];
        format.format = ReadTextSetting(profile, kSection, Key(record, u".Format"), DefaultEventFormatText(record),
                                        kFormatTextUnits);
        if (page)
            continue;
        format.showMainLog = ReadIntSetting(path, kSection, Key(record, u".ShowMainLog"), 1);
        format.showEventLog = ReadIntSetting(path, kSection, Key(record, u".ShowEventLog"), 1);
    }
    if (page)
        page->UpdatePreview();
}

void SaveFormatTheme(const QString& path, const CFormatTheme& theme, bool fromPage)
{
    CProfile profile(path);
    for (int record = 0; record < kStoredEventFormatCount; ++record) {
        const CEventFormat& format = theme.records[record];
        BatchTextSetting(profile, Key(record, u".Format"), format.format);
        if (fromPage || record == RecordCaption)
            continue;
        if (StoresShowMainLog(record))
            BatchIntSetting(profile, Key(record, u".ShowMainLog"), format.showMainLog);
        BatchIntSetting(profile, Key(record, u".ShowEventLog"), format.showEventLog);
    }
    profile.FlushSection(kSection);
}
