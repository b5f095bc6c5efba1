#pragma once

#include <QString>
#include <QStringView>

#include <array>

class IThemePage;

// The event-format records by number.
enum EventFormatRecord : int
{
    RecordCaption = 0,
    RecordTime,
    RecordPlace1,
    RecordPlace2,
    RecordPrivmsg,
    RecordNotice,
    RecordAction,
    RecordJoin,
    RecordPart,
    RecordQuit,
    RecordInvite,
    RecordInviteReply,
    RecordKick,
    RecordNick,
    RecordMode,
    RecordModeReply,
    RecordTopic,
    RecordTopicReply,
    RecordNamesReply,
    RecordAwayReply,
    RecordCtcpQuery,
    RecordCtcpReply,
    RecordDcc,
    RecordError,
    RecordErrorReply,
    RecordDccRecvSuccess,
    RecordDccRecvFailed,
    RecordDccSendSuccess,
    RecordDccSendFailed,
    RecordWallops,
};
inline constexpr int kEventFormatCount = 30;
// Records 0 to 28 are stored in Theme.Format; WALLOPS has no keys.
inline constexpr int kStoredEventFormatCount = 29;

// Where a format line shows (the result of GetEventFormat).
enum EventFormatShow : int
{
    kShowMainLog = 1,  // the item's own log
    kShowEventLog = 2, // the event log
};

// One record's event name, key prefix in Theme.Format (null for WALLOPS) and the style put in front of
// its text (-1: none).
struct EventFormatInfo
{
    const char16_t* eventName;
    const char16_t* keyPrefix;
    int style;
};
extern const std::array<EventFormatInfo, kEventFormatCount> kEventFormats;

// The units a format text is read into, terminator included.
inline constexpr int kFormatTextUnits = 256;

struct CEventFormat
{
    QString format;
    int showMainLog = 0;
    int showEventLog = 0;

    bool operator==(const CEventFormat&) const = default;
};

// Theme.Format: the event-format records.
struct CFormatTheme
{
    std::array<CEventFormat, kEventFormatCount> records;

    // The display line of a record: the style switch of its style (as "\r" and two digits) and the text,
    // or the bare text when the record has no style. Returns the record's EventFormatShow bits.
    int GetEventFormat(int record, QString& line) const;

    // The same by event name, compared exactly: a record's name, or one of the built-in events SYSTEM,
    // SYSTEM_ALL, PRINT, JOINED, PARTED, KICKED, 306 and 305, which show in both logs; any other name
    // gives style 3 with "%p", in both logs.
    int GetEventFormat(QStringView eventName, QString& line) const;

    bool operator==(const CFormatTheme&) const = default;
};

// The record of an event name, or -1.
int FindEventFormatRecord(QStringView eventName);

// Event formats by number: the records, then the built-in events, which show in both logs with a fixed
// line; any other event is kUnknownEventFormat (style 3 with "%p", in both logs).
enum BuiltInEventFormat : int
{
    EventSystem = kEventFormatCount,
    EventSystemAll,
    EventPrint,
    EventJoined,
    EventParted,
    EventKicked,
    EventNowAway, // 306
    EventUnAway,  // 305
};
inline constexpr int kUnknownEventFormat = -1;
// The number of an event name, compared exactly, or kUnknownEventFormat.
int FindEventFormatId(QStringView eventName);
// The fixed line of a built-in or unknown event (any number that is not a record's).
const QString& FixedEventFormatLine(int id);
// The style switch that goes before a record's text; empty for a record without a style.
const QString& RecordStyleSwitch(int record);

// The label of a record on the theme page, and its default text (both from the string table).
QString EventFormatLabel(int record);
QString DefaultEventFormatText(int record);

// Every stored record with its default text and both flags set; WALLOPS empty with both flags 0.
CFormatTheme DefaultFormatTheme();

// Reads Theme.Format. Into the running records: the format texts and both flags of records 0 to 28.
// Into a page's copy (page given): the format texts only, then the page is refreshed.
void LoadFormatTheme(const QString& path, CFormatTheme& theme, IThemePage* page = nullptr);

// Writes Theme.Format whole. From the running records: ".Format" of records 0 to 28, ".ShowMainLog" of
// records 1 and 4 to 28, ".ShowEventLog" of records 1 to 28. From a page's copy: ".Format" only.
void SaveFormatTheme(const QString& path, const CFormatTheme& theme, bool fromPage = false);
