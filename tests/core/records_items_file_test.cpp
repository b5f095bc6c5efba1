#include "core/records/item_registry.h"
#include "core/records/items_file.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "platform/ini_file.h"

#include "profile_file_test.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class ItemsFile : public ProfileFileTest
{
protected:
    ItemsFile() : ProfileFileTest(QStringLiteral("items.ini")) {}
    void SetUp() override { settings.channelList.sortType = 3; }
    void TearDown() override { IniDropCache(); }

    CSettings settings;

    // The key names of one section of the file, in file order.
    QStringList KeysOf(const QString& section) const
    {
        QStringList keys;
        bool inside = false;
        for (const QByteArray& line : folder.ReadBytes(QStringLiteral("items.ini")).split('\n')) {
            if (line.startsWith('['))
                inside = line.trimmed() == "[" + section.toUtf8() + "]";
            else if (inside && line.contains('='))
                keys << QString::fromUtf8(line.left(line.indexOf('=')));
        }
        return keys;
    }

    QStringList ChildNames(const CServerTree& tree, ItemId parent) const
    {
        QStringList names;
        for (ItemId child : tree.GetChildItems(parent))
            names << tree.GetItemText(child);
        return names;
    }

    int savedSort = 0;
};

} // namespace

TEST_F(ItemsFile, RoundTripSavesOnlyChannelsRenumberedFromZero)
{
    {
        CServerTree tree{settings};
        CServerItem settings;
        settings.host = QStringLiteral("irc.example.net");
        settings.port = 6697;
        settings.ssl = 1;
        settings.sslFingerprint = QStringLiteral("AB:CD");
        settings.startupCommands = {QStringLiteral("MODE me +i"), QStringLiteral("JOIN #x")};
        settings.macroSets = {QStringLiteral("beta"), QStringLiteral("alpha")};
        settings.groupMasks[2] = {QStringLiteral("*!*@host")};
        settings.codePage = 65001;
        settings.useProxy = 1;
        settings.proxyType = kItemProxyHttpConnect;
        const ItemId first = tree.AddItem(kTreeRoot, QStringLiteral("First"), kKindServerRegistered, &settings);
        tree.AddItem(first, QStringLiteral("bob"), kKindTalkOpen);
        CChannelItem channel;
        channel.autoJoin = 1;
        channel.hotKey = 0x374;
        channel.groupMasks[5] = {QStringLiteral("a!*@*"), QStringLiteral("b!*@*")};
        tree.AddItem(first, QStringLiteral("#one"), kKindChannelJoined, &channel);
        tree.AddItem(first, QStringLiteral("@carol"), kKindDccChatConnected);
        channel = CChannelItem();
        channel.password = QStringLiteral("key");
        tree.AddItem(first, QStringLiteral("#two"), kKindChannelNotJoined, &channel);
        const ItemId second = tree.AddItem(kTreeRoot, QStringLiteral("Second"), kKindServerDisconnected);
        tree.AddItem(second, QStringLiteral("#three"), kKindChannelLeft);
        ASSERT_TRUE(SaveItems(tree, path));
    }
    EXPECT_EQ(IniSectionNames(path), QStringList({"Server.00", "Server.01"}));
    EXPECT_EQ(IniReadString("Server.00", "Channel.00.Name", "", path), QStringLiteral("#one"));
    EXPECT_EQ(IniReadString("Server.00", "Channel.01.Name", "", path), QStringLiteral("#two"));
    EXPECT_EQ(IniReadString("Server.00", "Channel.02.Name", "", path), QString());
    EXPECT_EQ(IniReadString("Server.00", "Channel.00.HotKey", "", path), QStringLiteral("0x00000374"));

    CServerTree tree{settings};
    LoadItems(tree, path);
    ASSERT_EQ(tree.GetRootItems().size(), 2u);
    const ItemId first = tree.GetRootItems()[0];
    EXPECT_EQ(tree.GetItemKind(first), kKindServerDisconnected);
    EXPECT_TRUE(tree.IsExpanded(first));
    EXPECT_EQ(ChildNames(tree, first), QStringList({"#one", "#two"}));
    const CServerItem* server = tree.Records().FindServerItem(first);
    EXPECT_EQ(server->name, QStringLiteral("First"));
    EXPECT_EQ(server->host, QStringLiteral("irc.example.net"));
    EXPECT_EQ(server->port, 6697);
    EXPECT_EQ(server->ssl, 1);
    EXPECT_EQ(server->sslFingerprint, QStringLiteral("AB:CD"));
    EXPECT_EQ(server->startupCommands, QStringList({"MODE me +i", "JOIN #x"}));
    EXPECT_EQ(server->macroSets, std::set<QString>({"alpha", "beta"}));
    EXPECT_EQ(server->groupMasks[2], QStringList({"*!*@host"}));
    EXPECT_EQ(server->codePage, 65001);
    EXPECT_EQ(server->useProxy, 1);
    EXPECT_EQ(server->proxyType, int(kItemProxyHttpConnect));
    EXPECT_EQ(server->nickname, QStringLiteral("MyNick"));

    const ItemId one = tree.GetChildItems(first)[0];
    const ItemId two = tree.GetChildItems(first)[1];
    EXPECT_EQ(tree.GetItemKind(one), kKindChannelJoinPending);
    EXPECT_EQ(tree.GetItemKind(two), kKindChannelNotJoined);
    EXPECT_EQ(tree.Records().FindChannelItem(one)->hotKey, 0x374);
    EXPECT_EQ(tree.Records().FindChannelItem(one)->groupMasks[5], QStringList({"a!*@*", "b!*@*"}));
    EXPECT_EQ(tree.Records().FindChannelItem(two)->password, QStringLiteral("key"));
    EXPECT_EQ(tree.Records().FindChannelItem(two)->mode, QStringLiteral("+sn"));
    EXPECT_EQ(ChildNames(tree, tree.GetRootItems()[1]), QStringList({"#three"}));
}

TEST_F(ItemsFile, ServerSectionKeyOrder)
{
    CServerTree tree{settings};
    CServerItem settings;
    settings.startupCommands = {QStringLiteral("A")};
    settings.macroSets = {QStringLiteral("m")};
    settings.groupMasks[0] = {QStringLiteral("x!*@*")};
    settings.groupMasks[3] = {QStringLiteral("y!*@*")};
    const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("Net"), kKindServerDisconnected, &settings);
    CChannelItem channel;
    channel.groupMasks[1] = {QStringLiteral("z!*@*")};
    tree.AddItem(server, QStringLiteral("#c"), kKindChannelNotJoined, &channel);
    ASSERT_TRUE(SaveItems(tree, path));

    const QStringList expected = {"Name",
                                  "Host",
                                  "Port",
                                  "SSL",
                                  "SSLFingerprint",
                                  "UserID",
                                  "Password",
                                  "Nickname",
                                  "Realname",
                                  "AutoConnect",
                                  "PartMessage",
                                  "QuitMessage",
                                  "AwayMessage",
                                  "UserInfo",
                                  "CodePage",
                                  "Invisible",
                                  "FastQuery",
                                  "StartupCommand.00",
                                  "UseProxy",
                                  "ProxyHost",
                                  "ProxyPort",
                                  "ProxyType",
                                  "ProxyUserID",
                                  "ProxyPassword",
                                  "Macro.00",
                                  "Group.00.Mask.00",
                                  "Group.03.Mask.00",
                                  "Channel.00.Name",
                                  "Channel.00.Password",
                                  "Channel.00.Mode",
                                  "Channel.00.Topic",
                                  "Channel.00.HotKey",
                                  "Channel.00.AutoJoin",
                                  "Channel.00.EventNotify",
                                  "Channel.00.UnreadNotify",
                                  "Channel.00.CatchKeyword",
                                  "Channel.00.Group.01.Mask.00"};
    EXPECT_EQ(KeysOf(QStringLiteral("Server.00")), expected);
    // Strings are quoted, integers plain.
    const QByteArray text = folder.ReadBytes(QStringLiteral("items.ini"));
    EXPECT_TRUE(text.contains("Name=\"Net\"\n"));
    EXPECT_TRUE(text.contains("Port=6667\n"));
    EXPECT_TRUE(text.contains("Channel.00.HotKey=0x00000000\n"));
}

TEST_F(ItemsFile, DeletingTheThirdOfThreeServersRemovesItsSection)
{
    CServerTree tree{settings};
    for (const char* name : {"A", "B", "C"})
        tree.AddItem(kTreeRoot, QString::fromUtf8(name), kKindServerDisconnected);
    ASSERT_TRUE(SaveItems(tree, path));
    EXPECT_EQ(IniSectionNames(path), QStringList({"Server.00", "Server.01", "Server.02"}));
    tree.DeleteItem(tree.GetRootItems()[2]);
    ASSERT_TRUE(SaveItems(tree, path));
    EXPECT_EQ(IniSectionNames(path), QStringList({"Server.00", "Server.01"}));
}

TEST_F(ItemsFile, ASectionOfAnotherKindNeverCostsASavedServer)
{
    Write("[Notes]\nx=1\n[Server.00]\nName=\"A\"\n[Server.01]\nName=\"B\"\n");
    CServerTree tree{settings};
    LoadItems(tree, path);
    ASSERT_EQ(tree.GetRootItems().size(), 2u);
    ASSERT_TRUE(SaveItems(tree, path));
    EXPECT_EQ(IniSectionNames(path), QStringList({"Notes", "Server.00", "Server.01"}));
    tree.DeleteItem(tree.GetRootItems()[0]);
    ASSERT_TRUE(SaveItems(tree, path));
    EXPECT_EQ(IniSectionNames(path), QStringList({"Notes", "Server.00"}));
    EXPECT_EQ(IniReadString("Server.00", "Name", "", path), QStringLiteral("B"));
}

TEST_F(ItemsFile, ListsStopAtTheFirstMissingKey)
{
    Write("[Server.00]\nName=Net\nStartupCommand.00=first\nStartupCommand.02=third\n"
          "Group.01.Mask.00=a!*@*\nGroup.01.Mask.01=\nGroup.01.Mask.02=c!*@*\n");
    CServerTree tree{settings};
    LoadItems(tree, path);
    ASSERT_EQ(tree.GetRootItems().size(), 1u);
    const CServerItem* server = tree.Records().FindServerItem(tree.GetRootItems()[0]);
    EXPECT_EQ(server->startupCommands, QStringList({"first"}));
    EXPECT_EQ(server->groupMasks[1], QStringList({"a!*@*"}));
}

TEST_F(ItemsFile, BlanksAtTheEndsOfMessagesSurvive)
{
    {
        CServerTree tree{settings};
        CServerItem settings;
        settings.partMessage = QStringLiteral("  bye  ");
        settings.quitMessage = QStringLiteral(" \"quoted\" ");
        settings.awayMessage = QString();
        tree.AddItem(kTreeRoot, QStringLiteral("Net"), kKindServerDisconnected, &settings);
        ASSERT_TRUE(SaveItems(tree, path));
    }
    CServerTree tree{settings};
    LoadItems(tree, path);
    ASSERT_EQ(tree.GetRootItems().size(), 1u);
    const CServerItem* server = tree.Records().FindServerItem(tree.GetRootItems()[0]);
    EXPECT_EQ(server->partMessage, QStringLiteral("  bye  "));
    EXPECT_EQ(server->quitMessage, QStringLiteral(" \"quoted\" "));
    // A saved empty value stays empty rather than taking the default again.
    EXPECT_EQ(server->awayMessage, QString());
}

TEST_F(ItemsFile, HandEditedFileLoadsWhatMakesSenseAndSavesClean)
{
    Write("[Server.02]\nName=Third\nPort=99999\nProxyPort=-5\nProxyType=7\nCodePage=12345\nSSL=5\n"
          "Channel.03.Name=#late\nChannel.01.Name=#early\nChannel.01.AutoJoin=1\nChannel.02.Password=orphan\n"
          "Unknown=1\n"
          "[Server.00]\nName=First\nCodePage=932\n"
          "[Server.01]\nHost=no.name.example\n"
          "[Server.05]\nName=first\nHost=duplicate.example\n"
          "garbage line\n");
    CServerTree tree{settings};
    LoadItems(tree, path);
    ASSERT_EQ(tree.GetRootItems().size(), 2u);
    const CServerItem* first = tree.Records().FindServerItem(tree.GetRootItems()[0]);
    const CServerItem* third = tree.Records().FindServerItem(tree.GetRootItems()[1]);
    EXPECT_EQ(first->name, QStringLiteral("First"));
    EXPECT_EQ(first->host, QString());
    EXPECT_EQ(first->codePage, 932);
    EXPECT_EQ(third->name, QStringLiteral("Third"));
    EXPECT_EQ(third->port, 6667);
    EXPECT_EQ(third->proxyPort, 1080);
    EXPECT_EQ(third->proxyType, int(kItemProxySocks4a));
    EXPECT_EQ(third->codePage, 50220);
    EXPECT_EQ(third->ssl, 1);
    const ItemId thirdItem = tree.GetRootItems()[1];
    EXPECT_EQ(ChildNames(tree, thirdItem), QStringList({"#early", "#late"}));
    EXPECT_EQ(tree.GetItemKind(tree.GetChildItems(thirdItem)[0]), kKindChannelJoinPending);

    ASSERT_TRUE(SaveItems(tree, path));
    EXPECT_EQ(IniSectionNames(path), QStringList({"Server.00", "Server.01"}));
    EXPECT_EQ(IniReadString("Server.01", "Name", "", path), QStringLiteral("Third"));
    EXPECT_EQ(IniReadString("Server.01", "Unknown", "", path), QString());
    EXPECT_EQ(IniReadString("Server.01", "Channel.00.Name", "", path), QStringLiteral("#early"));
    EXPECT_EQ(IniReadString("Server.01", "Channel.01.Name", "", path), QStringLiteral("#late"));
}

TEST_F(ItemsFile, MissingOrEmptyFileLoadsNothing)
{
    CServerTree tree{settings};
    LoadItems(tree, path);
    EXPECT_TRUE(tree.GetRootItems().empty());
    Write("[Server.00]\nHost=x\n");
    LoadItems(tree, path);
    EXPECT_TRUE(tree.GetRootItems().empty());
    Write("\xff\xfe\x00junk\x01\x02[[[\n=\n");
    LoadItems(tree, path);
    EXPECT_TRUE(tree.GetRootItems().empty());
}
