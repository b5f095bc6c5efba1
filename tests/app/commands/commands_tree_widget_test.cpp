// The commands' decisions over the tree, the user list and the dialogs, with the lines recorded.

#include "app/commands/channel_commands.h"
#include "app/commands/popup_menu_command.h"
#include "app/commands/server_commands.h"
#include "app/commands/user_commands.h"
#include "app/frame/commands/frame_command_ids.h"
#include "app/user_list/user_list_commands.h"
#include "core/code_converter.h"
#include "core/macro_action.h"
#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"

#include "command_fakes.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

constexpr std::uint16_t kStripOp = 32841;
constexpr std::uint16_t kStripVoice = 32843;
constexpr std::uint16_t kKick = 32844;
constexpr std::uint16_t kDccSend = 32851;
constexpr std::uint16_t kDccChat = 32852;
constexpr std::uint16_t kTalk = 32860;
constexpr std::uint16_t kCopyIp = 32861;

struct RecordingChats final : IDccChatCommands
{
    bool Offer(ItemId chat) override
    {
        calls << QStringLiteral("offer %1").arg(chat);
        return true;
    }
    void Close(ItemId chat) override { calls << QStringLiteral("close %1").arg(chat); }
    bool SendLine(ItemId chat, const QString& text) override
    {
        calls << QStringLiteral("line %1 %2").arg(chat).arg(text);
        return true;
    }
    QStringList calls;
};

struct RecordingSendTasks final : IDccSendTasks
{
    void AddSendTask(ItemId server, const QString& nick, const QString& path) override
    {
        tasks << QStringLiteral("%1 %2 %3").arg(server).arg(nick, path);
    }
    QStringList tasks;
};

class CommandDecisions : public ::testing::Test
{
protected:
    CommandDecisions()
    {
        LoadGeneralSettings(folder.Path(QStringLiteral("general.ini")), settings, folder.Path(QStringLiteral("docs")));
        settings.channelList.sortType = 3;
        QDir().mkpath(paths.profileFolder);
        services.send = [this](ItemId server, const QString& line) {
            sent << QStringLiteral("%1 %2").arg(server).arg(line);
            return true;
        };
    }
    ~CommandDecisions() override { tree.DeleteAllItems(); }

    ItemId AddServer(int kind = kKindServerRegistered)
    {
        CServerItem record;
        record.name = QStringLiteral("srv");
        record.nickname = QStringLiteral("me");
        record.codePage = 65001;
        record.status.currentNick = QStringLiteral("me");
        return tree.AddItem(kTreeRoot, record.name, kind, &record);
    }
    ItemId AddChannel(ItemId server, const QString& name, int kind, const QString& password = {})
    {
        CChannelItem record;
        record.name = name;
        record.password = password;
        const ItemId channel = tree.AddItem(server, name, kind, &record);
        if (kind == kKindChannelJoined)
            tree.Records().FindChannelItem(channel)->status.joinedName = name;
        return channel;
    }
    // The lines sent, without the server item.
    QStringList Lines() const
    {
        QStringList lines;
        for (const QString& line : sent)
            lines << line.section(u' ', 1);
        return lines;
    }

    TempFolder folder;
    CProfilePaths paths =
        MakeProfilePaths(folder.Path(QStringLiteral("profile")), folder.Path(QStringLiteral("program")));
    CSettings settings;
    CServerTree tree{settings};
    CUserListModel users{tree, settings, [](ItemId, const QString&) { return true; }};
    AnsweringQuestions questions;
    RecordingDialogs dialogs;
    CountingBeeper beeper;
    RecordingUrlOpener opener;
    NicksWindow window;
    CFrameCommandServices services{tree, users, settings, paths, questions, dialogs, beeper, opener};
    CServerCommands serverCommands{services, window};
    CChannelCommands channelCommands{services, window};
    CUserCommands userCommands{services, window};
    QStringList sent;
};

TEST_F(CommandDecisions, JoinAllSplitsPast450EncodedBytesAndLeavesJoinedAndPendingChannelsOut)
{
    const ItemId server = AddServer();
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        // Nine UTF-16 units that take 25 bytes in UTF-8: a line passes 450 bytes long before 450 units.
        const QString name = QStringLiteral("#チャンネル名%1").arg(i, 2, 10, QLatin1Char('0'));
        const int kind = i % 10 == 3   ? kKindChannelJoined
                         : i % 10 == 4 ? kKindChannelJoinPending
                         : i % 10 == 5 ? kKindChannelLeft
                                       : kKindChannelNotJoined;
        AddChannel(server, name, kind, i == 7 ? QStringLiteral("key7") : QString());
        if (kind == kKindChannelLeft || kind == kKindChannelNotJoined)
            expected << name;
    }
    AddChannel(server, QStringLiteral("!!safe"), kKindChannelNotJoined);
    expected << QStringLiteral("!!!safe");
    tree.AddItem(server, QStringLiteral("talker"), kKindTalkOpen);
    tree.SelectItem(server);

    serverCommands.Run(kCmdServerJoinAll);

    const CCodeConverter utf8(65001);
    const QStringList lines = Lines();
    ASSERT_GT(lines.size(), 1);
    QStringList joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u' ');
        ASSERT_EQ(parts.size(), 3) << lines[i].toStdString();
        ASSERT_EQ(parts[0], QStringLiteral("JOIN"));
        const QStringList names = parts[1].split(u',');
        const QStringList keys = parts[2].split(u',');
        ASSERT_EQ(names.size(), keys.size()) << "the lists stay aligned";
        for (qsizetype k = 0; k < names.size(); ++k)
            EXPECT_EQ(keys[k], names[k].endsWith(QStringLiteral("07")) ? QStringLiteral("key7") : QStringLiteral("*"));
        if (i + 1 < lines.size())
            EXPECT_GT(utf8.EncodedLength(lines[i]), 450) << "a line goes as soon as it passes 450 bytes";
        else
            EXPECT_LE(utf8.EncodedLength(lines[i]), 450 + 40);
        joined << names;
    }
    EXPECT_EQ(joined, expected);
}

TEST_F(CommandDecisions, PartAllPartsTheJoinedChannelsWithThePartMessage)
{
    const ItemId server = AddServer();
    AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    AddChannel(server, QStringLiteral("#b"), kKindChannelNotJoined);
    AddChannel(server, QStringLiteral("#c"), kKindChannelJoined);
    tree.SelectItem(server);
    serverCommands.Run(kCmdServerPartAll);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("PART #a,#c :See you...")}));
}

struct NewChannelCase
{
    const char* what;
    int autoJoin;
    int serverKind;
    int expectedKind;
};

TEST_F(CommandDecisions, NewChannelsArePendingOnlyWithAutoJoinWhileNotRegistered)
{
    const NewChannelCase cases[] = {
        {"auto-join, disconnected", 1, kKindServerDisconnected, kKindChannelJoinPending},
        {"auto-join, connecting", 1, kKindServerConnecting, kKindChannelJoinPending},
        {"auto-join, registered", 1, kKindServerRegistered, kKindChannelNotJoined},
        {"no auto-join, disconnected", 0, kKindServerDisconnected, kKindChannelNotJoined},
    };
    for (const NewChannelCase& c : cases) {
        tree.DeleteAllItems();
        const ItemId server = AddServer(c.serverKind);
        tree.SelectItem(server);
        CChannelItem record;
        record.autoJoin = c.autoJoin;
        record.password = QStringLiteral("pw");
        dialogs.channel = record;
        dialogs.channelNames = {QStringLiteral("#one"), QStringLiteral("#two")};
        serverCommands.Run(kCmdChannelNewChannel);
        const std::vector<ItemId>& children = tree.GetChildItems(server);
        ASSERT_EQ(children.size(), 2u) << c.what;
        for (ItemId child : children) {
            EXPECT_EQ(tree.GetItemKind(child), c.expectedKind) << c.what;
            EXPECT_EQ(tree.Records().FindChannelItem(child)->password, QStringLiteral("pw")) << c.what;
        }
        EXPECT_EQ(tree.GetItemText(children[0]), QStringLiteral("#one"));
    }
    QFile items(paths.itemsFile);
    ASSERT_TRUE(items.open(QIODevice::ReadOnly));
    EXPECT_TRUE(items.readAll().contains("#two")) << "the items file is written";

    dialogs.channel.reset();
    const ItemId server = tree.GetRootItems().front();
    serverCommands.Run(kCmdChannelNewChannel);
    EXPECT_EQ(tree.GetChildItems(server).size(), 2u) << "a cancelled dialog adds nothing";
}

TEST_F(CommandDecisions, ChannelSetupMovesAnOfflineChannelBetweenPendingAndNotJoined)
{
    const ItemId server = AddServer(kKindServerDisconnected);
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelNotJoined);
    tree.SelectItem(channel);
    CChannelItem edited = *tree.Records().FindChannelItem(channel);
    edited.autoJoin = 1;
    dialogs.channel = edited;
    channelCommands.Run(kCmdChannelSetup);
    EXPECT_EQ(tree.GetItemKind(channel), kKindChannelJoinPending);
    edited.autoJoin = 0;
    dialogs.channel = edited;
    channelCommands.Run(kCmdChannelSetup);
    EXPECT_EQ(tree.GetItemKind(channel), kKindChannelNotJoined);
    EXPECT_EQ(window.captions, 2);

    tree.SetItemKind(server, kKindServerRegistered);
    edited.autoJoin = 1;
    dialogs.channel = edited;
    channelCommands.Run(kCmdChannelSetup);
    EXPECT_EQ(tree.GetItemKind(channel), kKindChannelNotJoined) << "a registered server's channel keeps its kind";
}

TEST_F(CommandDecisions, DeletingAsksFirstAndWritesTheItems)
{
    const ItemId server = AddServer(kKindServerDisconnected);
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelNotJoined);
    tree.SelectItem(channel);
    questions.answer = false;
    channelCommands.Run(kCmdChannelDelete);
    EXPECT_TRUE(tree.Contains(channel));
    EXPECT_EQ(questions.asked, QStringList({QStringLiteral("アイテムを削除します。よろしいですか？")}));
    questions.answer = true;
    channelCommands.Run(kCmdChannelDelete);
    EXPECT_FALSE(tree.Contains(channel));
    tree.SelectItem(server);
    serverCommands.Run(kCmdServerDelete);
    EXPECT_FALSE(tree.Contains(server));
    EXPECT_TRUE(QFile::exists(paths.itemsFile));
}

TEST_F(CommandDecisions, JoinAddsAThirdBangToASafeChannelAndItsKey)
{
    const ItemId server = AddServer();
    const ItemId safe = AddChannel(server, QStringLiteral("!!new"), kKindChannelNotJoined);
    const ItemId keyed = AddChannel(server, QStringLiteral("#k"), kKindChannelLeft, QStringLiteral("sesame"));
    tree.SelectItem(safe);
    channelCommands.Run(kCmdChannelJoin);
    tree.SelectItem(keyed);
    channelCommands.Run(kCmdChannelJoin);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("JOIN !!!new"), QStringLiteral("JOIN #k sesame")}));
}

TEST_F(CommandDecisions, TheModeDialogsLinesAndTheInvite)
{
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SelectItem(channel);
    dialogs.modes = QStringLiteral("+m\r\n\r\n+l 10\r\n");
    channelCommands.Run(kCmdChannelMode);
    dialogs.message = QStringLiteral("friend");
    channelCommands.Run(kCmdChannelInvite);
    channelCommands.Run(kCmdChannelBanList);
    channelCommands.Run(kCmdChannelReOpList);
    channelCommands.Run(kCmdChannelAutoOpList);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("MODE #a +m"), QStringLiteral("MODE #a +l 10"),
                                    QStringLiteral("INVITE friend #a")}));
    EXPECT_EQ(dialogs.shown, QStringList({QStringLiteral("mask list 0"), QStringLiteral("mask list 3"),
                                          QStringLiteral("group 0 %1 ").arg(channel)}));
}

TEST_F(CommandDecisions, TheLogFolderOpensWhenItExistsElseABeep)
{
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SelectItem(channel);
    channelCommands.Run(kCmdChannelOpenLogFolder);
    EXPECT_EQ(beeper.beeps, 1) << "no log file";
    const QString logs = folder.Path(QStringLiteral("logs"));
    services.logFilePath = [&](ItemId) { return logs + QStringLiteral("/a.txt"); };
    channelCommands.Run(kCmdChannelOpenLogFolder);
    EXPECT_EQ(beeper.beeps, 2) << "the folder is not there yet";
    ASSERT_TRUE(QDir().mkpath(logs));
    channelCommands.Run(kCmdChannelOpenLogFolder);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].url, QUrl::fromLocalFile(logs));
}

TEST_F(CommandDecisions, StripOpAndStripVoiceTouchOnlyThatLevel)
{
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SelectItem(channel);
    for (const char* entry : {"@op1", "&admin", "~owner", "+voiced", "%half", "plain", "@op2"})
        users.AddUser(channel, QString::fromLatin1(entry));
    window.nicks = {QStringLiteral("op1"),  QStringLiteral("admin"), QStringLiteral("owner"), QStringLiteral("voiced"),
                    QStringLiteral("half"), QStringLiteral("plain"), QStringLiteral("op2")};
    userCommands.Run(kStripOp);
    userCommands.Run(kStripVoice);
    userCommands.Run(kCmdUserGiveOp);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("MODE #a -oo op1 op2"), QStringLiteral("MODE #a -v voiced"),
                                    QStringLiteral("MODE #a +ooo voiced half plain")}));
}

TEST_F(CommandDecisions, KickUsesTheKickMessageOrAsksForIt)
{
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SelectItem(channel);
    window.nicks = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    userCommands.Run(kKick);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    settings.authority.inputKickMessage = 1;
    dialogs.message = QStringLiteral("out");
    userCommands.Run(kKick);
    dialogs.message.reset();
    userCommands.Run(kKick);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("KICK #a a,b,c :You are not welcome"),
                                    QStringLiteral("KICK #a d :You are not welcome"),
                                    QStringLiteral("KICK #a a,b,c :out"), QStringLiteral("KICK #a d :out")}));
    EXPECT_EQ(dialogs.asked.value(0), QStringLiteral("message 5 You are not welcome"));

    settings.authority.kickWithBan = 0;
    sent.clear();
    window.nicks = {QStringLiteral("a")};
    userCommands.Run(kCmdUserBan);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("MODE #a +b a*!*@*")})) << "a ban without its kick";
}

TEST_F(CommandDecisions, TalkAndChatItemsAreOpenedForTheSelectedUsers)
{
    RecordingChats chats;
    services.dccChats = &chats;
    settings.dccChat.activate = 1;
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SelectItem(channel);
    window.nicks = {QStringLiteral("bob")};

    userCommands.Run(kTalk);
    const ItemId talk = tree.FindChildItem(server, QStringLiteral("bob"));
    ASSERT_NE(talk, kNoItem);
    EXPECT_EQ(tree.GetItemKind(talk), kKindTalkOpen);
    EXPECT_TRUE(users.HasUser(talk, QStringLiteral("bob")));
    EXPECT_TRUE(users.HasUser(talk, QStringLiteral("me")));
    EXPECT_EQ(tree.GetSelectedItem(), talk);

    tree.SelectItem(channel);
    userCommands.Run(kDccChat);
    const ItemId chat = tree.FindChildItem(server, QStringLiteral("@bob"));
    ASSERT_NE(chat, kNoItem);
    EXPECT_EQ(chats.calls, QStringList({QStringLiteral("offer %1").arg(chat)}));
    EXPECT_TRUE(users.HasUser(chat, QStringLiteral("bob")));
    EXPECT_EQ(tree.GetSelectedItem(), chat);

    tree.SetItemKind(chat, kKindDccChatConnecting);
    tree.SelectItem(channel);
    userCommands.Run(kDccChat);
    EXPECT_EQ(chats.calls.mid(1),
              QStringList({QStringLiteral("close %1").arg(chat), QStringLiteral("offer %1").arg(chat)}))
        << "a waiting offer is closed first";
    tree.SetItemKind(chat, kKindDccChatConnected);
    userCommands.Run(kDccChat);
    EXPECT_EQ(chats.calls.size(), 3) << "a connected chat is left alone";
}

TEST_F(CommandDecisions, DccSendAsksForTheFileOnceForEveryUser)
{
    RecordingSendTasks tasks;
    services.dccSendTasks = &tasks;
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SelectItem(channel);
    window.nicks = {QStringLiteral("a"), QStringLiteral("b")};
    userCommands.Run(kDccSend);
    EXPECT_TRUE(tasks.tasks.isEmpty()) << "cancelled";
    dialogs.file = QStringLiteral("/tmp/f.bin");
    userCommands.Run(kDccSend);
    EXPECT_EQ(tasks.tasks, QStringList({QStringLiteral("%1 a /tmp/f.bin").arg(server),
                                        QStringLiteral("%1 b /tmp/f.bin").arg(server)}));
}

TEST_F(CommandDecisions, AddToGroupHandsTheMasksToTheGroupsDialog)
{
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    const ItemId talk = tree.AddItem(server, QStringLiteral("t"), kKindTalkOpen);
    tree.SelectItem(channel);
    users.AddUser(channel, QStringLiteral("bob!bob@host.example.com"));
    window.nicks = {QStringLiteral("bob")};
    userCommands.Run(kCmdUserAddGroup1);
    userCommands.Run(kCmdUserAddGroup1 + 2);
    tree.SelectItem(talk);
    users.AddUser(talk, QStringLiteral("bob"));
    userCommands.Run(kCmdUserAddGroup1);
    window.nicks.clear();
    userCommands.Run(kCmdUserAddGroup1);
    EXPECT_EQ(dialogs.shown, QStringList({QStringLiteral("group 0 %1 bob*!*bob@*.example.com\r\n").arg(channel),
                                          QStringLiteral("group 2 %1 bob*!*bob@*.example.com\r\n").arg(server),
                                          QStringLiteral("group 0 %1 bob*!*@*\r\n").arg(server)}));
}

TEST_F(CommandDecisions, CopyAddressPutsTheHostsOnTheClipboardAndBeeps)
{
    const ItemId server = AddServer();
    const ItemId channel = AddChannel(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SelectItem(channel);
    users.AddUser(channel, QStringLiteral("a!x@one.example"));
    users.AddUser(channel, QStringLiteral("b"));
    users.AddUser(channel, QStringLiteral("c!y@two.example"));
    window.nicks = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    userCommands.Run(kCopyIp);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one.example\ntwo.example"));
    EXPECT_EQ(beeper.beeps, 1);

    settings.userList.dnsLookup = 1;
    services.resolveHost = [](const QString& host) {
        return host == u"one.example" ? QStringLiteral("192.0.2.1") : QString();
    };
    userCommands.Run(kCopyIp);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("192.0.2.1\ntwo.example"));
    window.nicks = {QStringLiteral("b")};
    userCommands.Run(kCopyIp);
    EXPECT_EQ(beeper.beeps, 2) << "no address, no copy";
}

TEST_F(CommandDecisions, APopupMenuEntryRunsItsActionForAMenuMessageOfTheServer)
{
    std::vector<std::pair<CIrcMessage, CMacroAction>> runs;
    services.runMenuAction = [&](const CIrcMessage& message, const CMacroAction& action) {
        runs.emplace_back(message, action);
    };
    CPopupMenuItem entry;
    entry.caption = QStringLiteral("Topic");
    entry.action.command = QStringLiteral("Topic");
    entry.action.param1 = QStringLiteral("%a");
    entry.action.param2 = QStringLiteral("%s");
    settings.popupMenu = {CPopupMenuItem(), entry};

    RunPopupMenuCommand(services, kCmdPopupMenuFirst + 1);
    EXPECT_TRUE(runs.empty()) << "nothing selected";
    const ItemId server = AddServer();
    tree.SelectItem(AddChannel(server, QStringLiteral("#a"), kKindChannelJoined));
    RunPopupMenuCommand(services, kCmdPopupMenuFirst + 2);
    EXPECT_TRUE(runs.empty()) << "past the entries";
    RunPopupMenuCommand(services, kCmdPopupMenuFirst + 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first.command, QStringLiteral("MENU"));
    EXPECT_EQ(runs[0].first.serverItem, server);
    EXPECT_TRUE(runs[0].first.channel.isEmpty());
    EXPECT_EQ(runs[0].second, entry.action);
}

TEST_F(CommandDecisions, TheNicknameDialogChangesTheNickAndTheAwayState)
{
    const ItemId server = AddServer();
    tree.SelectItem(server);
    serverCommands.Run(kCmdServerNickname);
    EXPECT_TRUE(sent.isEmpty()) << "cancelled";
    dialogs.nickname = CNicknameAnswer{QStringLiteral("me"), false};
    serverCommands.Run(kCmdServerNickname);
    EXPECT_TRUE(sent.isEmpty()) << "nothing changed";
    dialogs.nickname = CNicknameAnswer{QStringLiteral("Me"), true};
    serverCommands.Run(kCmdServerNickname);
    tree.Records().FindServerItem(server)->status.userModes = QStringLiteral("+ai");
    dialogs.nickname = CNicknameAnswer{QStringLiteral("me"), false};
    serverCommands.Run(kCmdServerNickname);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("NICK Me"), QStringLiteral("AWAY :Away from keyboard"),
                                    QStringLiteral("AWAY")}))
        << "the comparison is exact, against the current nick";
}

TEST_F(CommandDecisions, TheServerSheetDoesTheTreeWorkAndSetupRefreshesTheCaption)
{
    serverCommands.Run(kCmdServerNewServer);
    dialogs.serverSheetOk = true;
    serverCommands.Run(kCmdServerNewServer);
    EXPECT_TRUE(tree.GetRootItems().empty()) << "adding the server is the sheet's own work";
    EXPECT_EQ(window.captions, 0);

    const ItemId server = AddServer();
    tree.SelectItem(server);
    dialogs.serverSheetOk = false;
    serverCommands.Run(kCmdServerSetup);
    EXPECT_EQ(window.captions, 0) << "cancelled";
    dialogs.serverSheetOk = true;
    serverCommands.Run(kCmdServerSetup);
    EXPECT_EQ(window.captions, 1);
    EXPECT_EQ(tree.GetRootItems().size(), 1u);
    EXPECT_EQ(dialogs.edited, QList<ItemId>({kNoItem, kNoItem, server, server}));

    serverCommands.Run(kCmdServerPublicChannelList);
    EXPECT_EQ(dialogs.shown, QStringList({QStringLiteral("public list")}));
}

TEST_F(CommandDecisions, PartWithAMessageAsksAndACancelSendsNothing)
{
    const ItemId server = AddServer();
    tree.SelectItem(AddChannel(server, QStringLiteral("#a"), kKindChannelJoined));
    channelCommands.Run(kCmdChannelPartMsg);
    dialogs.message = QStringLiteral("later");
    channelCommands.Run(kCmdChannelPartMsg);
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("PART #a :later")}));
    EXPECT_EQ(dialogs.asked.value(0), QStringLiteral("message 2 See you..."));
}

} // namespace
