#include "core/profile.h"
#include "core/profile_paths.h"
#include "core/settings/list_settings.h"
#include "core/settings/misc_settings.h"
#include "core/settings/settings.h"
#include "core/settings/window_layout_settings.h"
#include "platform/ini_file.h"
#include "support/temp_profile.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The lines of one section as they stand in the file (blank lines left out), read without the ini layer.
QStringList SectionLines(const QByteArray& fileBytes, const QString& section)
{
    const QStringList lines = QString::fromUtf8(fileBytes).split(QLatin1Char('\n'));
    QStringList result;
    bool inSection = false;
    int sectionsFound = 0;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            sectionsFound += inSection ? 1 : 0;
            continue;
        }
        if (inSection && !line.isEmpty())
            result.append(line);
    }
    EXPECT_LE(sectionsFound, 1) << section.toStdString();
    return result;
}

std::string Text(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

std::string Joined(std::initializer_list<const char16_t*> lines)
{
    QStringList list;
    for (const char16_t* line : lines)
        list.append(QString::fromUtf16(line));
    return Text(list);
}

class SettingsGoldenTest : public ::testing::Test
{
protected:
    // Loads every section from a profile with no files, saves them all into fresh files.
    void LoadEmptyAndSave()
    {
        const QString missing = folder.Path(QStringLiteral("missing.ini"));
        CSettings settings;
        LoadGeneralSettings(missing, settings, QStringLiteral("/home/tester/Documents/"));
        LoadNickList(missing, settings.nickList);
        LoadPopupMenu(missing, settings.popupMenu);
        LoadMiscSettings(missing, settings.misc);
        LoadWindowLayouts(folder.Path(QStringLiteral("missing-window.ini")), settings);

        const QString general = folder.Path(QStringLiteral("general.ini"));
        SaveGeneralSettings(general, settings);
        SaveNickList(general, settings.nickList);
        SavePopupMenu(general, settings.popupMenu);
        SaveMiscSettings(general, settings.misc);
        SaveWindowLayouts(folder.Path(QStringLiteral("window.ini")), settings);
        generalBytes = folder.ReadBytes(QStringLiteral("general.ini"));
        windowBytes = folder.ReadBytes(QStringLiteral("window.ini"));
    }

    std::string General(const char* section) const
    {
        return Text(SectionLines(generalBytes, QString::fromLatin1(section)));
    }
    std::string Window(const char* section) const
    {
        return Text(SectionLines(windowBytes, QString::fromLatin1(section)));
    }

    TempFolder folder;
    QByteArray generalBytes;
    QByteArray windowBytes;
};

TEST_F(SettingsGoldenTest, EmptyProfileSavesEveryBehaviourSectionWithItsDefaults)
{
    LoadEmptyAndSave();
    EXPECT_EQ(General("Connect"),
              Joined({u"ExpandItemOnConnected=1", u"ForcePong=0", u"AutoReconnect=1", u"RejoinOnReconnect=1",
                      u"RestoreOnReconnect=0", u"PongInterval=120", u"ReconnectInterval=30", u"ReconnectFrequency=10",
                      u"ExtendedListHosts=\"\""}));
    EXPECT_EQ(General("Event"), Joined({u"ActivateOnJoin=1", u"ActivateOnTalk=1", u"IgnoreNoticeTalk=1",
                                        u"RejoinOnKick=0", u"ActionOnInvite=0", u"InviteDialogLimit=10"}));
    EXPECT_EQ(General("Unread"), Joined({u"CountUnreadNotice=0", u"BlinkOnUnread=0", u"BalloonOnNoActive=0",
                                         u"BalloonOnMinimize=1", u"BalloonOnFullscreen=1", u"BalloonPopupTime=7",
                                         u"BalloonPosition=3", u"BalloonX=0", u"BalloonY=0"}));
    EXPECT_EQ(General("Keyword"),
              Joined({u"CheckCase=0", u"ExcludeURL=1", u"ExcludeNotice=0", u"BlinkOnKeyword=0", u"UseRegExp=0"}));
    EXPECT_EQ(General("Sound"),
              Joined({u"Connected.File=\"\"", u"Disconnect.File=\"\"", u"Message.File=\"\"", u"NewTalk.File=\"\"",
                      u"Talk.File=\"\"", u"Invited.File=\"*MailBeep\"", u"Kicked.File=\"\"",
                      u"Keyword.File=\"*DeviceConnect\"", u"Balloon.File=\"*SystemNotification\"",
                      u"DCCChatRequest.File=\"*MailBeep\"", u"DCCChatMessage.File=\"\"",
                      u"DCCRecvRequest.File=\"*MailBeep\"", u"DCCRecvSuccess.File=\"*SystemAsterisk\"",
                      u"DCCRecvFailed.File=\"*SystemExclamation\"", u"DCCSendSuccess.File=\"*SystemAsterisk\"",
                      u"DCCSendFailed.File=\"*SystemExclamation\"", u"MuteOnAway=0"}));
    EXPECT_EQ(General("Action"),
              Joined({u"OnceProfile=1", u"QueryExit=1", u"UseHotKey=0", u"NicknameCorrection=0",
                      u"MinimizeOnSendEmpty=0", u"MinimizeToTray=1", u"MoreWhoisInfo=0", u"RestoreState=0",
                      u"ClickTypeForRestore=0", u"ActionOnNickUsed=0", u"HotKey=1603", u"MaxRestoreLines=100"}));
    EXPECT_EQ(General("Authority"),
              Joined({u"KickWithBan=1", u"InputKickMessage=0", u"WarnsOfLoseOp=0", u"RejoinForRestoreOp=0",
                      u"DistributeOp=0", u"AutoMasking=1", u"MaskNick=0", u"MaskLoginId=0", u"MaskHost=1",
                      u"AutoOpDelay=5", u"KickMessage=\"You are not welcome\""}));
    EXPECT_EQ(General("Misc"),
              Joined({u"TextEditor.SendNotice=1", u"EventViewType=1", u"CustomColor.00=0x00ffffff",
                      u"CustomColor.01=0x00ffffff", u"CustomColor.02=0x00ffffff", u"CustomColor.03=0x00ffffff",
                      u"CustomColor.04=0x00ffffff", u"CustomColor.05=0x00ffffff", u"CustomColor.06=0x00ffffff",
                      u"CustomColor.07=0x00ffffff", u"CustomColor.08=0x00ffffff", u"CustomColor.09=0x00ffffff",
                      u"CustomColor.10=0x00ffffff", u"CustomColor.11=0x00ffffff", u"CustomColor.12=0x00ffffff",
                      u"CustomColor.13=0x00ffffff", u"CustomColor.14=0x00ffffff"}));
    // An empty nick list leaves no section behind.
    EXPECT_EQ(General("NickList"), "");
}

TEST_F(SettingsGoldenTest, EmptyProfileSavesEveryLogListAndDccSectionWithItsDefaults)
{
    LoadEmptyAndSave();
    EXPECT_EQ(General("LogView"), Joined({u"AutoCopy=0",
                                          u"MemorizePosition=0",
                                          u"KeepBottom=0",
                                          u"OutputUnvisibleLog=1",
                                          u"OutputActiveLog=0",
                                          u"Link=1",
                                          u"OpenNewWindow=0",
                                          u"ChannelLogMaxLines=2000",
                                          u"EventLogMaxLines=2000",
                                          u"LineSpacing=0",
                                          u"WrapIndent=8",
                                          u"TopIndent=2",
                                          u"LeftIndent=3",
                                          u"RightIndent=3",
                                          u"BottomIndent=5",
                                          u"SchemeCount=9",
                                          u"Scheme.00=\"http://\"",
                                          u"Scheme.01=\"https://\"",
                                          u"Scheme.02=\"ttp://\"",
                                          u"Scheme.03=\"ftp://\"",
                                          u"Scheme.04=\"mms://\"",
                                          u"Scheme.05=\"mmst://\"",
                                          u"Scheme.06=\"mmsu://\"",
                                          u"Scheme.07=\"rtsp://\"",
                                          u"Scheme.08=\"mailto:\""}));
    EXPECT_EQ(General("LogFile"),
              Joined({u"SavePath=\"/home/tester/Documents/VeskerLog/\"", u"ChannelLog.Check=0",
                      u"ChannelLog.Format=\"%c\\%y%m%d-%s.txt\"", u"TalkLog.Check=0",
                      u"TalkLog.Format=\"Talk\\%y%m%d-%c-%s.txt\"", u"DccChatLog.Check=0",
                      u"DccChatLog.Format=\"DccChat\\%y%m%d-%c-%s.txt\"", u"UrlLog.Check=0",
                      u"UrlLog.Format=\"Url\\%y%m%d.txt\"", u"Header.Check=0",
                      u"Header.Format=\"-------- Start logging at %y/%m/%d %H:%M:%S\"", u"ListType=0"}));
    EXPECT_EQ(General("ChannelList"), Joined({u"SortType=3", u"ActionOnOfflineServer=1", u"ActionOnOnlineServer=0",
                                              u"ActionOnOfflineChannel=0", u"ActionOnOnlineChannel=2"}));
    EXPECT_EQ(General("UserList"),
              Joined({u"SortType=0", u"ActionOnDoubleClick=1", u"ShowAddress=0", u"NoChangeStyle=0", u"DnsLookup=0"}));
    EXPECT_EQ(General("DccCtcp"), Joined({u"MyAddress=\"\"", u"AutoCloseOnTaskEmpty=0", u"IgnoreCtcp=0", u"BlockCtcp=1",
                                          u"Port.Begin=2300", u"Port.End=2400", u"BlockCtcpSpan=3"}));
    EXPECT_EQ(General("DccRecv"),
              Joined({u"SavePath=\"/home/tester/Documents/\"", u"ShowWindowOnNewTask=1", u"BlinkWindowOnNewTask=0",
                      u"AutoResume=0", u"ResumeCancel=0", u"ActionOnRequest=0", u"TaskLimit=0", u"ResumeWaitTime=20"}));
    EXPECT_EQ(General("DccSend"), Joined({u"ShowWindowOnNewTask=1", u"AutoStart=1", u"DeleteFinishedTask=0",
                                          u"FileNameExtend=0", u"TaskLimit=0"}));
    EXPECT_EQ(General("DccChat"), Joined({u"Activate=1", u"Action=0", u"DialogLimit=10"}));
}

TEST_F(SettingsGoldenTest, EmptyProfileSavesEveryCommandKey)
{
    LoadEmptyAndSave();
    EXPECT_EQ(General("HotKey"), Joined({u"Server.Connect=0x00000443",
                                         u"Server.Disconnect=0x00000451",
                                         u"Server.DisconMsg=0x00000551",
                                         u"Server.StopRetry=0x00000552",
                                         u"Server.Nickname=0x0000044e",
                                         u"Server.Away=0x00000441",
                                         u"Server.AwayMsg=0x00000541",
                                         u"Server.PublicChannelList=0x0000044c",
                                         u"Server.JoinAll=0x00000000",
                                         u"Server.PartAll=0x00000000",
                                         u"Server.NewServer=0x0000055a",
                                         u"Server.Delete=0x00000000",
                                         u"Server.Setup=0x0000045a",
                                         u"Channel.Join=0x0000044a",
                                         u"Channel.Part=0x00000450",
                                         u"Channel.PartMsg=0x00000550",
                                         u"Channel.Topic=0x00000454",
                                         u"Channel.Mode=0x0000044d",
                                         u"Channel.Invite=0x00000449",
                                         u"Channel.BanList=0x00000442",
                                         u"Channel.ExceptList=0x00000445",
                                         u"Channel.InviteList=0x00000456",
                                         u"Channel.ReOpList=0x00000452",
                                         u"Channel.AutoOpList=0x0000044f",
                                         u"Channel.OpenLogFolder=0x00000000",
                                         u"Channel.NewChannel=0x00000558",
                                         u"Channel.Delete=0x00000000",
                                         u"Channel.Setup=0x00000458",
                                         u"User.GiveOp=0x00000000",
                                         u"User.StripOp=0x00000000",
                                         u"User.GiveVoice=0x00000000",
                                         u"User.StripVoice=0x00000000",
                                         u"User.Kick=0x00000000",
                                         u"User.Ban=0x00000000",
                                         u"User.CtcpPing=0x00000000",
                                         u"User.CtcpTime=0x00000000",
                                         u"User.CtcpUserInfo=0x00000000",
                                         u"User.CtcpClientInfo=0x00000000",
                                         u"User.CtcpVersion=0x00000000",
                                         u"User.DccSend=0x00000446",
                                         u"User.DccChat=0x00000000",
                                         u"User.AddGroup1=0x00000000",
                                         u"User.AddGroup2=0x00000000",
                                         u"User.AddGroup3=0x00000000",
                                         u"User.AddGroup4=0x00000000",
                                         u"User.AddGroup5=0x00000000",
                                         u"User.AddGroup6=0x00000000",
                                         u"User.Whois=0x00000457",
                                         u"User.Talk=0x00000000",
                                         u"User.CopyIp=0x00000000",
                                         u"Edit.QuotePaste=0x00000242",
                                         u"Edit.PasteMyIp=0x00000459",
                                         u"Edit.Clear=0x00000244",
                                         u"Edit.EffectBold=0x00000342",
                                         u"Edit.EffectUnderline=0x00000355",
                                         u"Edit.EffectRebirth=0x00000352",
                                         u"Edit.EffectReset=0x00000353",
                                         u"Edit.EffectBar=0x00000343",
                                         u"Edit.Find=0x00000246",
                                         u"Edit.FindNext=0x00000072",
                                         u"Edit.FindPrev=0x00000172",
                                         u"Edit.ClearMainLog=0x0000024b",
                                         u"Edit.ClearEventLog=0x0000024d",
                                         u"Edit.MultiLine=0x0000010d",
                                         u"Option.General=0x00000453",
                                         u"Option.PopupMenu=0x00000000",
                                         u"Option.Macro=0x00000000",
                                         u"Option.Group1=0x00000000",
                                         u"Option.Group2=0x00000000",
                                         u"Option.Group3=0x00000000",
                                         u"Option.Group4=0x00000000",
                                         u"Option.Group5=0x00000000",
                                         u"Option.Group6=0x00000000",
                                         u"View.MenuBar=0x0000007a",
                                         u"View.ToolBar=0x00000000",
                                         u"View.StatusBar=0x00000000",
                                         u"View.ChannelList=0x00000000",
                                         u"View.UserList=0x00000000",
                                         u"View.EventLog=0x0000007b",
                                         u"View.DccTask=0x00000444",
                                         u"View.AllLog=0x00000000",
                                         u"View.UrlLog=0x00000000",
                                         u"View.ProtocolLog=0x00000000",
                                         u"View.LockReBar=0x00000000",
                                         u"View.Gripper=0x00000000",
                                         u"View.Balloon=0x00000000",
                                         u"View.TopMost=0x00000073",
                                         u"Misc.PrevItem=0x00000926",
                                         u"Misc.NextItem=0x00000928",
                                         u"Misc.PrevUnread=0x00000a26",
                                         u"Misc.NextUnread=0x00000a28",
                                         u"Misc.Help=0x00000070"}));
}

TEST_F(SettingsGoldenTest, EmptyProfileSavesTheBuiltInPopupMenu)
{
    LoadEmptyAndSave();
    EXPECT_EQ(General("PopupMenu"), Joined({u"MenuItem.00=\"0\x01新規作成\x01Void\x01\x01\"",
                                            u"MenuItem.01=\"1\x01サーバー(&S)...\x01Menu\x01\x01"
                                            u"0,10\"",
                                            u"MenuItem.02=\"1\x01チャンネル(&C)...\x01Menu\x01\x01"
                                            u"0,11\"",
                                            u"MenuItem.03=\"0\x01サーバー\x01Void\x01\x01\"",
                                            u"MenuItem.04=\"1\x01接続(&C)\x01Menu\x01\x01"
                                            u"0,0\"",
                                            u"MenuItem.05=\"1\x01切断(&D)\x01Menu\x01\x01"
                                            u"0,1\"",
                                            u"MenuItem.06=\"0\x01チャンネル\x01Void\x01\x01\"",
                                            u"MenuItem.07=\"1\x01入室(&J)\x01Menu\x01\x01"
                                            u"1,0\"",
                                            u"MenuItem.08=\"1\x01退室(&P)\x01Menu\x01\x01"
                                            u"1,1\"",
                                            u"MenuItem.09=\"0\x01-\x01Void\x01\x01\"",
                                            u"MenuItem.10=\"0\x01ニックネームの変更(&N)...\x01Menu\x01\x01"
                                            u"0,5\"",
                                            u"MenuItem.11=\"0\x01表題(&T)...\x01Menu\x01\x01"
                                            u"1,4\"",
                                            u"MenuItem.12=\"0\x01属性(&M)...\x01Menu\x01\x01"
                                            u"1,5\"",
                                            u"MenuItem.13=\"0\x01-\x01Void\x01\x01\"",
                                            u"MenuItem.14=\"0\x01選択範囲を表題にする(&S)\x01Topic\x01%a\x01%s\"",
                                            u"MenuItem.15=\"0\x01選択範囲をGoogleで検索(&G)\x01Open\x01\x01"
                                            u"https://www.google.com/search?q=$UrlEnc(%s)\"",
                                            u"MenuItem.16=\"0\x01選択範囲を英和翻訳(&J)\x01Open\x01\x01"
                                            u"https://translate.google.com/?sl=en&tl=ja&text=$UrlEnc(%s)\"",
                                            u"MenuItem.17=\"0\x01選択範囲を和英翻訳(&E)\x01Open\x01\x01"
                                            u"https://translate.google.com/?sl=ja&tl=en&text=$UrlEnc(%s)\"",
                                            u"MenuItem.18=\"0\x01-\x01Void\x01\x01\"",
                                            u"MenuItem.19=\"0\x01コピー(&C)\x01Menu\x01\x01"
                                            u"3,3\"",
                                            u"MenuItem.20=\"0\x01貼り付け(&V)\x01Menu\x01\x01"
                                            u"3,4\"",
                                            u"MenuItem.21=\"0\x01ログを消去(&L)...\x01Menu\x01\x01"
                                            u"3,14\""}));
}

TEST_F(SettingsGoldenTest, OneDamagedByteLosesNoOtherValue)
{
    LoadEmptyAndSave();
    std::vector<CPopupMenuItem> defaults;
    LoadPopupMenu(folder.Path(QStringLiteral("missing.ini")), defaults);
    ASSERT_EQ(defaults.front().caption, QStringLiteral("新規作成"));
    // The defaults with CR LF line ends, as a profile made on Windows has them, and one letter broken.
    QByteArray damaged = generalBytes;
    damaged.replace("\n", "\r\n");
    ASSERT_EQ(damaged.mid(176, 16), QByteArray("ndedListHosts=\"\"")); // [Connect] ExtendedListHosts
    damaged[184] = char(0xD7);
    const QString general = folder.Path(QStringLiteral("general.ini"));
    folder.WriteBytes(QStringLiteral("general.ini"), damaged);

    std::vector<CPopupMenuItem> read;
    LoadPopupMenu(general, read);
    EXPECT_EQ(read, defaults);

    // Saving other values keeps every other line as it was, a text that code page 932 cannot hold too.
    CProfile profile(general);
    profile.WriteInt(QStringLiteral("Connect"), QStringLiteral("PongInterval"), 90);
    profile.WriteString(QStringLiteral("Authority"), QStringLiteral("KickMessage"), QStringLiteral("さようなら 😀"),
                        true);
    QByteArray expected = damaged;
    expected.replace("PongInterval=120\r\n", "PongInterval=90\r\n");
    expected.replace("KickMessage=\"You are not welcome\"", QStringLiteral("KickMessage=\"さようなら 😀\"").toUtf8());
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("general.ini")), expected);
    IniDropCache();
    read.clear();
    LoadPopupMenu(general, read);
    EXPECT_EQ(read, defaults);
}

TEST_F(SettingsGoldenTest, EmptyProfileSavesEveryWindowSection)
{
    LoadEmptyAndSave();
    const char16_t* zero = u"Rectangle=0000000000000000000000000000000000";
    EXPECT_EQ(Window("TextEditor"), Joined({zero}));
    EXPECT_EQ(Window("MacroSelector"), Joined({zero}));
    EXPECT_EQ(Window("PublicChannelList"),
              Joined({zero, u"ColumnWidth.0=130", u"ColumnWidth.1=45", u"ColumnWidth.2=45", u"ColumnWidth.3=290"}));
    // 0, 0, 700 (0x2BC), 500 (0x1F4), little-endian, checksum 0xBC + 0x02 + 0xF4 + 0x01 = 0x1B3.
    EXPECT_EQ(Window("DccTask"),
              Joined({u"Rectangle=0000000000000000BC020000F4010000B3", u"PaneSize=220", u"DccRecv.ColumnWidth.0=200",
                      u"DccRecv.ColumnWidth.1=100", u"DccRecv.ColumnWidth.2=100", u"DccRecv.ColumnWidth.3=170",
                      u"DccRecv.ColumnWidth.4=70", u"DccRecv.ColumnWidth.5=70", u"DccRecv.ColumnWidth.6=180",
                      u"DccRecv.ColumnWidth.7=200", u"DccSend.ColumnWidth.0=200", u"DccSend.ColumnWidth.1=100",
                      u"DccSend.ColumnWidth.2=100", u"DccSend.ColumnWidth.3=170", u"DccSend.ColumnWidth.4=70",
                      u"DccSend.ColumnWidth.5=70", u"DccSend.ColumnWidth.6=180"}));
    EXPECT_EQ(Window("PopupMenuEditor"), Joined({zero, u"ColumnWidth.0=50", u"ColumnWidth.1=160", u"ColumnWidth.2=100",
                                                 u"ColumnWidth.3=100", u"ColumnWidth.4=200"}));
    EXPECT_EQ(Window("MacroEditor"),
              Joined({zero, u"ColumnWidth.0=100", u"ColumnWidth.1=100", u"ColumnWidth.2=100", u"ColumnWidth.3=100",
                      u"ColumnWidth.4=100", u"ColumnWidth.5=100", u"ColumnWidth.6=100", u"ColumnWidth.7=100",
                      u"ColumnWidth.8=100", u"ColumnWidth.9=100", u"ColumnWidth.10=100"}));
}

} // namespace
