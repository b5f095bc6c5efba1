#include "core/profile_paths.h"
#include "core/settings/list_settings.h"
#include "core/settings/misc_settings.h"
#include "core/settings/settings.h"
#include "platform/ini_file.h"

#include "profile_file_test.h"

#include <gtest/gtest.h>

namespace {

class SettingsSectionsTest : public ProfileFileTest
{
protected:
    SettingsSectionsTest() : ProfileFileTest(QStringLiteral("general.ini")) {}

    const QString documents = QStringLiteral("/home/tester/Documents/");
};

// Out of line: for a group without texts the compiler would otherwise size a QString against it.
[[gnu::noinline]] void SetText(QString& field, const QString& text)
{
    field = text;
}

// Gives every row of a table a value other than its default, the way a user's edits would.
template <class Group> void ChangeEveryRow(std::span<const SettingRow<Group>> rows, Group& group, int seed)
{
    for (const SettingRow<Group>& row : rows) {
        if (row.kind == SettingKind::Text)
            SetText(group.*row.textField, QStringLiteral(" %1 \"text\" ").arg(seed++));
        else if (row.kind == SettingKind::Flag)
            group.*row.intField = 1 - row.defaultValue;
        else
            group.*row.intField = row.defaultValue + 1000 + seed++;
    }
}

TEST_F(SettingsSectionsTest, EmptyOrMissingFileLoadsTheDefaults)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("\n\n"), QByteArray("[Other]\nA=1\n")}) {
        Write(content);
        CConnectSettings connect;
        LoadConnectSettings(path, connect);
        EXPECT_EQ(connect.pongInterval, 120);
        EXPECT_EQ(connect.autoReconnect, 1);
        CLogFileSettings logFile;
        LoadLogFileSettings(path, logFile, documents);
        EXPECT_EQ(logFile.savePath, QStringLiteral("/home/tester/Documents/VeskerLog/"));
        EXPECT_EQ(logFile.headerFormat, QStringLiteral("-------- Start logging at %y/%m/%d %H:%M:%S"));
        CLogViewSettings logView;
        LoadLogViewSettings(path, logView);
        EXPECT_EQ(logView.schemes, DefaultLinkSchemes());
        CHotKeySettings keys;
        LoadHotKeySettings(path, keys);
        EXPECT_EQ(keys.keys[0], 0x443);
        EXPECT_EQ(keys.keys[kCommandKeyCount - 1], 0x070);
    }
}

TEST_F(SettingsSectionsTest, BadNumbersReadAsTheIniLayerReadsThemAndAreKeptOutOfRange)
{
    Write("[Connect]\nPongInterval=abc\nReconnectInterval=5\nReconnectFrequency=-3\nAutoReconnect=0x10\n"
          "ForcePong=\nExpandItemOnConnected=  7  \n");
    CConnectSettings connect;
    LoadConnectSettings(path, connect);
    EXPECT_EQ(connect.pongInterval, 0);        // not a number
    EXPECT_EQ(connect.reconnectInterval, 5);   // below the page's range, kept
    EXPECT_EQ(connect.reconnectFrequency, -3); // kept
    EXPECT_EQ(connect.autoReconnect, 16);      // hexadecimal form
    EXPECT_EQ(connect.forcePong, 0);           // empty value: the default
    EXPECT_EQ(connect.expandItemOnConnected, 7);

    SaveConnectSettings(path, connect);
    EXPECT_EQ(IniReadString(QStringLiteral("Connect"), QStringLiteral("ReconnectInterval"), QString(), path),
              QStringLiteral("5"));
    EXPECT_EQ(IniReadString(QStringLiteral("Connect"), QStringLiteral("ReconnectFrequency"), QString(), path),
              QStringLiteral("-3"));
}

TEST_F(SettingsSectionsTest, EverySectionRoundTripsChangedValues)
{
    CConnectSettings connect;
    ChangeEveryRow(ConnectSettingRows(), connect, 1);
    CEventSettings event;
    ChangeEveryRow(EventSettingRows(), event, 2);
    CUnreadSettings unread;
    ChangeEveryRow(UnreadSettingRows(), unread, 3);
    CKeywordSettings keyword;
    ChangeEveryRow(KeywordSettingRows(), keyword, 4);
    keyword.validKeys = {QStringLiteral("alpha"), QStringLiteral(" spaced "), QStringLiteral("\"quoted\"")};
    keyword.invalidKeys = {QStringLiteral("beta")};
    CSoundSettings sound;
    for (int i = 0; i < kSoundEventCount; ++i)
        sound.files[i] = i % 2 ? QStringLiteral("*Alias%1").arg(i) : QStringLiteral("file %1.wav").arg(i);
    sound.muteOnAway = 1;
    CActionSettings action;
    ChangeEveryRow(ActionSettingRows(), action, 5);
    CAuthoritySettings authority;
    ChangeEveryRow(AuthoritySettingRows(), authority, 6);
    CLogViewSettings logView;
    ChangeEveryRow(LogViewSettingRows(), logView, 7);
    logView.schemes = {QStringLiteral("irc://"), QStringLiteral("https://")};
    CLogFileSettings logFile;
    ChangeEveryRow(LogFileSettingRows(), logFile, 8);
    logFile.channels = {QStringLiteral("#a"), QStringLiteral("#b")};
    CChannelListSettings channelList;
    ChangeEveryRow(ChannelListSettingRows(), channelList, 9);
    CUserListSettings userList;
    ChangeEveryRow(UserListSettingRows(), userList, 10);
    CHotKeySettings hotKeys;
    for (int i = 0; i < kCommandKeyCount; ++i)
        hotKeys.keys[i] = 0x200 | (0x41 + i % 26);
    hotKeys.keys[3] = -1; // 0xffffffff
    CDccCtcpSettings dccCtcp;
    ChangeEveryRow(DccCtcpSettingRows(), dccCtcp, 11);
    CDccRecvSettings dccRecv;
    ChangeEveryRow(DccRecvSettingRows(), dccRecv, 12);
    CDccSendSettings dccSend;
    ChangeEveryRow(DccSendSettingRows(), dccSend, 13);
    CDccChatSettings dccChat;
    ChangeEveryRow(DccChatSettingRows(), dccChat, 14);
    CMiscSettings misc;
    misc.textEditorSendNotice = 0;
    misc.eventViewType = 2;
    for (int i = 0; i < kCustomColorCount; ++i)
        misc.customColors[i] = 0x010203 * i;
    const QStringList nicks = {QStringLiteral("nick"), QStringLiteral("+away")};

    SaveConnectSettings(path, connect);
    SaveEventSettings(path, event);
    SaveUnreadSettings(path, unread);
    SaveKeywordSettings(path, keyword);
    SaveSoundSettings(path, sound);
    SaveActionSettings(path, action);
    SaveAuthoritySettings(path, authority);
    SaveLogViewSettings(path, logView);
    SaveLogFileSettings(path, logFile);
    SaveChannelListSettings(path, channelList);
    SaveUserListSettings(path, userList);
    SaveHotKeySettings(path, hotKeys);
    SaveDccCtcpSettings(path, dccCtcp);
    SaveDccRecvSettings(path, dccRecv);
    SaveDccSendSettings(path, dccSend);
    SaveDccChatSettings(path, dccChat);
    SaveMiscSettings(path, misc);
    SaveNickList(path, nicks);
    IniDropCache(path); // read back from the disk

    CConnectSettings connect2;
    LoadConnectSettings(path, connect2);
    EXPECT_EQ(connect2, connect);
    CEventSettings event2;
    LoadEventSettings(path, event2);
    EXPECT_EQ(event2, event);
    CUnreadSettings unread2;
    LoadUnreadSettings(path, unread2);
    EXPECT_EQ(unread2, unread);
    CKeywordSettings keyword2;
    LoadKeywordSettings(path, keyword2);
    EXPECT_EQ(keyword2, keyword);
    CSoundSettings sound2;
    LoadSoundSettings(path, sound2);
    EXPECT_EQ(sound2, sound);
    CActionSettings action2;
    LoadActionSettings(path, action2);
    EXPECT_EQ(action2, action);
    CAuthoritySettings authority2;
    LoadAuthoritySettings(path, authority2);
    EXPECT_EQ(authority2, authority);
    CLogViewSettings logView2;
    LoadLogViewSettings(path, logView2);
    EXPECT_EQ(logView2, logView);
    CLogFileSettings logFile2;
    LoadLogFileSettings(path, logFile2, documents);
    EXPECT_EQ(logFile2, logFile);
    CChannelListSettings channelList2;
    LoadChannelListSettings(path, channelList2);
    EXPECT_EQ(channelList2, channelList);
    CUserListSettings userList2;
    LoadUserListSettings(path, userList2);
    EXPECT_EQ(userList2, userList);
    CHotKeySettings hotKeys2;
    LoadHotKeySettings(path, hotKeys2);
    EXPECT_EQ(hotKeys2, hotKeys);
    CDccCtcpSettings dccCtcp2;
    LoadDccCtcpSettings(path, dccCtcp2);
    EXPECT_EQ(dccCtcp2, dccCtcp);
    CDccRecvSettings dccRecv2;
    LoadDccRecvSettings(path, dccRecv2, documents);
    EXPECT_EQ(dccRecv2, dccRecv);
    CDccSendSettings dccSend2;
    LoadDccSendSettings(path, dccSend2);
    EXPECT_EQ(dccSend2, dccSend);
    CDccChatSettings dccChat2;
    LoadDccChatSettings(path, dccChat2);
    EXPECT_EQ(dccChat2, dccChat);
    CMiscSettings misc2;
    LoadMiscSettings(path, misc2);
    EXPECT_EQ(misc2, misc);
    QStringList nicks2;
    LoadNickList(path, nicks2);
    EXPECT_EQ(nicks2, nicks);
}

TEST_F(SettingsSectionsTest, NumberedListsStopAtTheFirstGapAndAreSavedWithoutOne)
{
    Write("[Keyword]\nValidKey.00=first\nValidKey.02=third\nInvalidKey.00=\nInvalidKey.01=unreached\n"
          "[NickList]\nNickname.01=late\n[LogFile]\nChannel.00=#one\nChannel.01=\"\"\nChannel.02=#three\n");
    CKeywordSettings keyword;
    LoadKeywordSettings(path, keyword);
    EXPECT_EQ(keyword.validKeys, QStringList{QStringLiteral("first")});
    EXPECT_TRUE(keyword.invalidKeys.isEmpty());
    QStringList nicks;
    LoadNickList(path, nicks);
    EXPECT_TRUE(nicks.isEmpty());
    CLogFileSettings logFile;
    LoadLogFileSettings(path, logFile, documents);
    EXPECT_EQ(logFile.channels, QStringList{QStringLiteral("#one")});

    SaveKeywordSettings(path, keyword);
    const QStringList keys = IniKeyNames(QStringLiteral("Keyword"), path);
    EXPECT_TRUE(keys.contains(QStringLiteral("ValidKey.00")));
    EXPECT_FALSE(keys.contains(QStringLiteral("ValidKey.02")));
    EXPECT_FALSE(keys.contains(QStringLiteral("InvalidKey.01")));

    // An empty entry in memory leaves no gap behind it.
    logFile.channels = {QStringLiteral("#a"), QString(), QStringLiteral("#c")};
    SaveLogFileSettings(path, logFile);
    CLogFileSettings reloaded;
    LoadLogFileSettings(path, reloaded, documents);
    EXPECT_EQ(reloaded.channels, (QStringList{QStringLiteral("#a"), QStringLiteral("#c")}));
}

TEST_F(SettingsSectionsTest, SchemeCountSelectsTheSchemesRead)
{
    struct Case
    {
        const char* file;
        QStringList expected;
    };
    const QStringList defaults = DefaultLinkSchemes();
    const Case cases[] = {
        {"[LogView]\nSchemeCount=2\n", {QStringLiteral("http://"), QStringLiteral("https://")}},
        {"[LogView]\nSchemeCount=12\n", defaults},
        {"[LogView]\nSchemeCount=0\nScheme.00=irc://\n", {}},
        {"[LogView]\nSchemeCount=-5\n", {}},
        {"[LogView]\nSchemeCount=abc\n", {}},
        // Not up to the first gap: an empty Scheme.01 is skipped and Scheme.10 still read.
        {"[LogView]\nSchemeCount=12\nScheme.01=\nscheme.10=gopher://\nScheme.11=\nScheme.12=beyond://\n",
         {QStringLiteral("http://"), QStringLiteral("ttp://"), QStringLiteral("ftp://"), QStringLiteral("mms://"),
          QStringLiteral("mmst://"), QStringLiteral("mmsu://"), QStringLiteral("rtsp://"), QStringLiteral("mailto:"),
          QStringLiteral("gopher://")}},
        // A huge count reads the stored keys without visiting every index; "Scheme.9" is not "Scheme.09".
        {"[LogView]\nSchemeCount=2147483647\nScheme.500=a:\nScheme.9=b:\nScheme.100=c:\n",
         defaults + QStringList{QStringLiteral("c:"), QStringLiteral("a:")}},
    };
    for (const Case& c : cases) {
        Write(c.file);
        CLogViewSettings logView;
        LoadLogViewSettings(path, logView);
        EXPECT_EQ(logView.schemes, c.expected) << c.file;
    }

    CLogViewSettings logView;
    LoadLogViewSettings(Write("[LogView]\nSchemeCount=2\nScheme.07=gone\n"), logView);
    logView.schemes.append(QStringLiteral("irc://"));
    SaveLogViewSettings(path, logView);
    EXPECT_EQ(IniGetInt(QStringLiteral("LogView"), QStringLiteral("SchemeCount"), -1, path), 3);
    EXPECT_EQ(IniReadString(QStringLiteral("LogView"), QStringLiteral("Scheme.02"), QString(), path),
              QStringLiteral("irc://"));
    EXPECT_FALSE(IniKeyNames(QStringLiteral("LogView"), path).contains(QStringLiteral("Scheme.07")));
}

TEST_F(SettingsSectionsTest, EventViewTypeOtherThanTheTwoLogsIsSavedAsZero)
{
    for (int stored : {7, 0, -1, 1, 2}) {
        CMiscSettings misc;
        LoadMiscSettings(Write(QStringLiteral("[Misc]\nEventViewType=%1\n").arg(stored).toUtf8()), misc);
        EXPECT_EQ(misc.eventViewType, stored);
        SaveMiscSettings(path, misc);
        EXPECT_EQ(IniGetInt(QStringLiteral("Misc"), QStringLiteral("EventViewType"), -9, path),
                  stored == 1 || stored == 2 ? stored : 0);
    }
}

TEST_F(SettingsSectionsTest, TextsKeepTheirBlanksAndQuotesAndAreCutToTheirBuffers)
{
    CAuthoritySettings authority;
    LoadAuthoritySettings(path, authority);
    authority.kickMessage = QStringLiteral("  \"bye\"  ");
    SaveAuthoritySettings(path, authority);
    IniDropCache(path);
    CAuthoritySettings reloaded;
    LoadAuthoritySettings(path, reloaded);
    EXPECT_EQ(reloaded.kickMessage, authority.kickMessage);

    const QString longText(3000, QLatin1Char('x'));
    Write(("[Authority]\nKickMessage=" + longText + "\n[DccCtcp]\nMyAddress=" + longText +
           "\n[Sound]\nTalk.File=" + longText + "\n[Keyword]\nValidKey.00=" + longText + "\n")
              .toUtf8());
    LoadAuthoritySettings(path, reloaded);
    EXPECT_EQ(reloaded.kickMessage.size(), 511);
    CDccCtcpSettings dcc;
    LoadDccCtcpSettings(path, dcc);
    EXPECT_EQ(dcc.myAddress.size(), 1024);
    CSoundSettings sound;
    LoadSoundSettings(path, sound);
    EXPECT_EQ(sound.files[kSoundTalk].size(), kSoundFileUnits - 1);
    CKeywordSettings keyword;
    LoadKeywordSettings(path, keyword);
    EXPECT_EQ(keyword.validKeys.value(0), longText); // lists have no fixed buffer
}

TEST_F(SettingsSectionsTest, WriterReplacesTheWholeSectionButLeavesOthers)
{
    Write("[Connect]\nStale=1\nPongInterval=60\n[Mine]\nKeep=yes\n");
    CConnectSettings connect;
    LoadConnectSettings(path, connect);
    EXPECT_EQ(connect.pongInterval, 60);
    SaveConnectSettings(path, connect);
    const QStringList keys = IniKeyNames(QStringLiteral("Connect"), path);
    EXPECT_FALSE(keys.contains(QStringLiteral("Stale")));
    EXPECT_EQ(keys.size(), static_cast<qsizetype>(ConnectSettingRows().size()));
    EXPECT_EQ(IniReadString(QStringLiteral("Mine"), QStringLiteral("Keep"), QString(), path), QStringLiteral("yes"));
}

TEST_F(SettingsSectionsTest, HotKeysAreReadByNameWhateverTheirForm)
{
    Write("[HotKey]\nserver.connect=0x0000034B\nMisc.Help=0\nEdit.Find=583\nView.TopMost=junk\n");
    CHotKeySettings keys;
    LoadHotKeySettings(path, keys);
    EXPECT_EQ(keys.keys[FindCommandKeyRow(u"Server.Connect")], 0x34B);
    EXPECT_EQ(keys.keys[FindCommandKeyRow(u"Misc.Help")], 0);
    EXPECT_EQ(keys.keys[FindCommandKeyRow(u"Edit.Find")], 583);
    EXPECT_EQ(keys.keys[FindCommandKeyRow(u"View.TopMost")], 0);
    EXPECT_EQ(keys.keys[FindCommandKeyRow(u"Server.Disconnect")], 0x451);
    EXPECT_EQ(FindCommandKeyRow(u"No.Such"), -1);
    SaveHotKeySettings(path, keys);
    EXPECT_EQ(IniReadString(QStringLiteral("HotKey"), QStringLiteral("Server.Connect"), QString(), path),
              QStringLiteral("0x0000034b"));
}

TEST_F(SettingsSectionsTest, CommandTableHoldsEachNameAndIdOnce)
{
    const auto rows = CommandKeyRows();
    for (int i = 0; i < kCommandKeyCount; ++i)
        for (int j = i + 1; j < kCommandKeyCount; ++j) {
            EXPECT_NE(rows[i].commandId, rows[j].commandId) << i << " " << j;
            EXPECT_NE(QStringView(rows[i].keyName), QStringView(rows[j].keyName)) << i << " " << j;
        }
    EXPECT_EQ(rows[25].commandId, 32783u); // Channel.NewChannel stands among the channel commands
    EXPECT_EQ(rows[87].defaultKey, kKeyExtended | kKeyShift | 0x26);
}

TEST_F(SettingsSectionsTest, LoadingIntoTheSettingsObjectUsesTheProfileFile)
{
    const CProfilePaths paths = MakeProfilePaths(folder.Path(QStringLiteral("profile")), QStringLiteral("/opt/vesker"));
    EXPECT_EQ(paths.generalFile, folder.Path(QStringLiteral("profile/general.ini")));
    EXPECT_EQ(paths.macroFileFolder, folder.Path(QStringLiteral("profile/macro/file/")));
    EXPECT_EQ(paths.programThemeImageFolder, QStringLiteral("/opt/vesker/theme/image/"));
    CSettings settings;
    settings.connect.pongInterval = 0;
    LoadGeneralSettings(paths.generalFile, settings, documents);
    EXPECT_EQ(settings.connect.pongInterval, 120);
    EXPECT_EQ(settings.dccChat.dialogLimit, 10);
    EXPECT_EQ(settings.sound.files[kSoundKeyword], QStringLiteral("*DeviceConnect"));
    EXPECT_EQ(settings.dccRecv.savePath, documents);
    EXPECT_EQ(settings.logFile.savePath, documents + QStringLiteral("VeskerLog/"));
}

} // namespace
