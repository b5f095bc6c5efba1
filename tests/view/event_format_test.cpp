#include "platform/ini_file.h"
#include "support/temp_profile.h"
#include "view/format_theme.h"
#include "view/theme_page.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RecordingPage : public IThemePage
{
public:
    void UpdatePreview() override { ++refreshes; }
    int refreshes = 0;
};

QStringList KeysEndingWith(const QStringList& keys, const QString& suffix)
{
    QStringList found;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(found),
                 [&](const QString& key) { return key.endsWith(suffix); });
    return found;
}

QStringList PrefixedKeys(std::initializer_list<int> records, const char16_t* suffix)
{
    QStringList keys;
    for (int record : records)
        keys << QString::fromUtf16(kEventFormats[record].keyPrefix) + QString::fromUtf16(suffix);
    return keys;
}

} // namespace

TEST(GetEventFormat, RecordsBuiltInsAndUnknownNames)
{
    const CFormatTheme theme = DefaultFormatTheme();
    struct Case
    {
        const char16_t* name;
        const char16_t* line;
        int shows;
    } cases[] = {
        {u"PRIVMSG", u"%n > %m", 3}, // no style of its own
        {u"CAPTION", u"<%n> %@%c(%p人) [%m] : %t", 3},
        {u"JOIN", u"\r18*%n Join (%l@%h)", 3},
        {u"TIME", u"\r00%H:%M ", 3},
        {u"ERRORREPLY", u"\r04*Error(%r) : %m", 3},
        {u"RECVSUCCESS", u"\r02*受信完了 \"%p\" from %n", 3},
        {u"SYSTEM", u"\r02%m", 3},
        {u"SYSTEM_ALL", u"\r02%m", 3},
        {u"PRINT", u"\r28%m", 3},
        {u"JOINED", u"\r02入室しました", 3},
        {u"KICKED", u"\r04キックされました", 3},
        {u"305", u"\r02離席状態が解除されました", 3},
        {u"WALLOPS", u"\r15", 0}, // no text and shown nowhere
        {u"999", u"\r03%p", 3},
        {u"join", u"\r03%p", 3}, // names are case-sensitive
        {u"", u"\r03%p", 3},
    };
    for (const Case& c : cases) {
        QString line;
        EXPECT_EQ(theme.GetEventFormat(QStringView(c.name), line), c.shows) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(line, QString::fromUtf16(c.line)) << QString::fromUtf16(c.name).toStdString();
    }
}

TEST(GetEventFormat, NumbersOfEventsGiveTheSameLines)
{
    const CFormatTheme theme = DefaultFormatTheme();
    const struct
    {
        const char16_t* name;
        int id;
    } cases[] = {{u"TIME", RecordTime},           {u"WALLOPS", RecordWallops},   {u"SYSTEM", EventSystem},
                 {u"SYSTEM_ALL", EventSystemAll}, {u"PRINT", EventPrint},        {u"JOINED", EventJoined},
                 {u"PARTED", EventParted},        {u"KICKED", EventKicked},      {u"306", EventNowAway},
                 {u"305", EventUnAway},           {u"999", kUnknownEventFormat}, {u"", kUnknownEventFormat}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(FindEventFormatId(name), c.id) << name.toStdString();
        QString byName;
        theme.GetEventFormat(name, byName);
        const QString byNumber = c.id >= 0 && c.id < kEventFormatCount
                                     ? RecordStyleSwitch(c.id) + theme.records[c.id].format
                                     : FixedEventFormatLine(c.id);
        EXPECT_EQ(byNumber, byName) << name.toStdString();
    }
    EXPECT_TRUE(RecordStyleSwitch(RecordPrivmsg).isEmpty());
    EXPECT_EQ(RecordStyleSwitch(RecordJoin), QStringLiteral("\r18"));
}

TEST(GetEventFormat, ShowFlagsChooseTheLogs)
{
    CFormatTheme theme = DefaultFormatTheme();
    theme.records[RecordJoin].showMainLog = 0;
    theme.records[RecordPart].showEventLog = 0;
    theme.records[RecordQuit] = {QString(), 0, 0};
    QString line;
    EXPECT_EQ(theme.GetEventFormat(u"JOIN", line), kShowEventLog);
    EXPECT_EQ(theme.GetEventFormat(u"PART", line), kShowMainLog);
    EXPECT_EQ(theme.GetEventFormat(u"QUIT", line), 0);
    EXPECT_EQ(line, QStringLiteral("\r20"));
    EXPECT_EQ(theme.GetEventFormat(RecordJoin, line), kShowEventLog);
    EXPECT_EQ(theme.GetEventFormat(-1, line), 3);
    EXPECT_EQ(line, QStringLiteral("\r03%p"));
    EXPECT_EQ(FindEventFormatRecord(u"353"), RecordNamesReply);
    EXPECT_EQ(FindEventFormatRecord(u"SYSTEM"), -1);
}

TEST(FormatTheme, LabelsAndDefaultsComeFromTheStringTable)
{
    EXPECT_EQ(EventFormatLabel(RecordCaption), QStringLiteral("タイトル"));
    EXPECT_EQ(EventFormatLabel(RecordInviteReply), QStringLiteral("Inviteリプライ"));
    EXPECT_EQ(DefaultEventFormatText(RecordPlace2), QStringLiteral("[%s/%c] "));
    EXPECT_EQ(DefaultEventFormatText(RecordWallops), QString());

    TempFolder folder;
    CFormatTheme theme;
    LoadFormatTheme(folder.Path("missing.ini"), theme);
    EXPECT_EQ(theme, DefaultFormatTheme());
}

TEST(FormatTheme, WriterKeySets)
{
    TempFolder folder;
    const QString section = QStringLiteral("Theme.Format");
    std::initializer_list<int> all = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    std::initializer_list<int> exceptCaption = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    std::initializer_list<int> mainLogRecords = {1,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

    const QString running = folder.Path("running.ini");
    SaveFormatTheme(running, DefaultFormatTheme());
    const QStringList keys = IniKeyNames(section, running);
    EXPECT_EQ(KeysEndingWith(keys, ".Format"), PrefixedKeys(all, u".Format"));
    EXPECT_EQ(KeysEndingWith(keys, ".ShowEventLog"), PrefixedKeys(exceptCaption, u".ShowEventLog"));
    EXPECT_EQ(KeysEndingWith(keys, ".ShowMainLog"), PrefixedKeys(mainLogRecords, u".ShowMainLog"));
    EXPECT_EQ(keys.size(), 29 + 28 + 26);
    EXPECT_EQ(IniReadString(section, "Time.Format", QString(), running), QStringLiteral("%H:%M "));

    const QString page = folder.Path("page.ini");
    SaveFormatTheme(page, DefaultFormatTheme(), true);
    EXPECT_EQ(IniKeyNames(section, page), PrefixedKeys(all, u".Format"));
}

TEST(FormatTheme, RoundTripAndPageCopies)
{
    TempFolder folder;
    const QString path = folder.Path("general.ini");
    CFormatTheme theme = DefaultFormatTheme();
    theme.records[RecordTime].format = QStringLiteral("  %H:%M:%S  ");
    theme.records[RecordJoin] = {QStringLiteral("\"%n\" joined"), 0, 1};
    theme.records[RecordCaption].format = QString();
    SaveFormatTheme(path, theme);
    CFormatTheme loaded;
    LoadFormatTheme(path, loaded);
    EXPECT_EQ(loaded, theme);

    // A page's copy takes the texts only and is refreshed.
    CFormatTheme copy = DefaultFormatTheme();
    copy.records[RecordJoin].showEventLog = 0;
    RecordingPage page;
    LoadFormatTheme(path, copy, &page);
    EXPECT_EQ(page.refreshes, 1);
    EXPECT_EQ(copy.records[RecordJoin].format, QStringLiteral("\"%n\" joined"));
    EXPECT_EQ(copy.records[RecordJoin].showMainLog, 1);
    EXPECT_EQ(copy.records[RecordJoin].showEventLog, 0);
}
