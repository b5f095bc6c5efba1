#include "app/util/ddx_error.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "settings/server_item/channel_rows.h"
#include "settings/server_item/server_fields.h"

#include <gtest/gtest.h>

namespace {

class ServerItemRules : public ::testing::Test
{
protected:
    ItemId AddServer(const QString& name, int kind = kKindServerDisconnected)
    {
        CServerItem record;
        record.name = name;
        record.partMessage = QStringLiteral("bye");
        return tree.AddItem(kTreeRoot, name, kind, &record);
    }
    ItemId AddChild(ItemId server, const QString& name, int kind, int autoJoin = 0)
    {
        CChannelItem record;
        record.name = name;
        record.autoJoin = autoJoin;
        const ItemId item = tree.AddItem(server, name, kind, &record);
        if (kind == kKindChannelJoined)
            tree.Records().FindChannelItem(item)->status.joinedName = name;
        return item;
    }
    QStringList ChildNames(ItemId server) const
    {
        QStringList names;
        for (ItemId child : tree.GetChildItems(server))
            names << tree.Records().FindChannelItem(child)->name;
        return names;
    }

    CSettings settings;
    CServerTree tree{settings};
};

struct ServerFieldCase
{
    CServerPageFields fields;
    std::optional<CFieldFault> fault;
};

TEST_F(ServerItemRules, ConnectionFieldsInOrder)
{
    AddServer("Existing");
    const CServerPageFields good{"mine", "irc.example.net", "user", "nick", ""};
    const auto with = [&](auto change) {
        CServerPageFields fields = good;
        change(fields);
        return fields;
    };
    const ServerFieldCase cases[] = {
        {good, std::nullopt},
        {with([](auto& f) { f.name.clear(); }), CFieldFault{kServerName, kDdxRequired, {}}},
        {with([](auto& f) { f.name = "two words"; }), CFieldFault{kServerName, kDdxBadCharacters, {}}},
        {with([](auto& f) { f.host.clear(); }), CFieldFault{kServerHost, kDdxRequired, {}}},
        {with([](auto& f) { f.host = "irc_host"; }), CFieldFault{kServerHost, kDdxBadCharacters, {}}},
        {with([](auto& f) { f.host = "::1"; }), std::nullopt},
        {with([](auto& f) { f.userId.clear(); }), CFieldFault{kServerUserId, kDdxRequired, {}}},
        {with([](auto& f) { f.userId = "a@b"; }), CFieldFault{kServerUserId, kDdxBadCharacters, {}}},
        {with([](auto& f) { f.userId = "a b"; }), CFieldFault{kServerUserId, kDdxBadCharacters, {}}},
        {with([](auto& f) { f.userId = QString::fromUtf8("ユーザー"); }), std::nullopt},
        {with([](auto& f) { f.nickname = "-nick"; }), CFieldFault{kServerNickname, kDdxBadCharacters, {}}},
        {with([](auto& f) { f.nickname = "1nick"; }), CFieldFault{kServerNickname, kDdxBadCharacters, {}}},
        {with([](auto& f) { f.fingerprint = "not a fingerprint"; }),
         CFieldFault{kServerFingerprint, kDdxBadCharacters, {}}},
        {with([](auto& f) { f.fingerprint = QString(64, u'a'); }), std::nullopt},
        {with([](auto& f) { f.name = "EXISTING"; }), CFieldFault{kServerName, kDdxNameInUse, "Existing"}},
        // The first failure stops the checks: the name's characters before its use.
        {with([](auto& f) {
             f.name = "a b";
             f.host.clear();
         }),
         CFieldFault{kServerName, kDdxBadCharacters, {}}},
    };
    for (const ServerFieldCase& c : cases)
        EXPECT_EQ(CheckServerPageFields(c.fields, tree, nullptr), c.fault)
            << c.fields.name.toStdString() << " " << c.fields.host.toStdString();
}

TEST_F(ServerItemRules, OwnNameIsNoConflictAndConnectedNamesAreLocked)
{
    const ItemId server = AddServer("Mine");
    CServerPageFields fields{"mine", "h", "u", "n", ""};
    EXPECT_FALSE(CheckServerPageFields(fields, tree, tree.Records().FindServerItem(server)));
    EXPECT_FALSE(IsServerNameLocked(tree, "Mine"));
    EXPECT_FALSE(IsServerNameLocked(tree, "Other"));
    for (int kind : {kKindServerRegistered, kKindServerConnecting}) {
        tree.SetItemKind(server, kind);
        EXPECT_TRUE(IsServerNameLocked(tree, "Mine")) << kind;
    }
}

struct ProxyCase
{
    CProxyPageFields fields;
    std::optional<CFieldFault> fault;
};

TEST(ServerProxyRules, HostOnlyWithTheProxyOnCredentialsOnlyForSocks5)
{
    const ProxyCase cases[] = {
        {{false, 0, "bad host!", "", ""}, std::nullopt},
        {{true, 0, "", "", ""}, CFieldFault{kProxyHost, kDdxRequired, {}}},
        {{true, 0, "bad host", "", ""}, CFieldFault{kProxyHost, kDdxBadCharacters, {}}},
        {{true, 0, "proxy", QString::fromUtf8("名前"), "\t"}, std::nullopt},
        {{true, 2, "proxy", QString::fromUtf8("名前"), "\t"}, std::nullopt},
        {{true, 1, "proxy", QString::fromUtf8("名前"), ""}, CFieldFault{kProxyUserId, kDdxBadCharacters, {}}},
        {{true, 1, "proxy", "user name", "pass\t"}, CFieldFault{kProxyPassword, kDdxBadCharacters, {}}},
        {{true, 1, "proxy", "", ""}, std::nullopt},
        {{true, 1, "proxy", " ~user", "p@ss word!"}, std::nullopt},
    };
    for (const ProxyCase& c : cases)
        EXPECT_EQ(CheckProxyPageFields(c.fields), c.fault) << c.fields.host.toStdString();
}

TEST(ServerDetailRules, CodePageChoicesEndWithTheSystemOne)
{
    const std::vector<CCodePageChoice> choices = CodePageChoices();
    std::vector<int> codes;
    for (const CCodePageChoice& choice : choices)
        codes.push_back(choice.codePage);
    EXPECT_EQ(codes, (std::vector<int>{50220, 50221, 949, 936, 54936, 950, 65001, 0}));
    EXPECT_EQ(choices.front().label, QString::fromUtf8("日本語 ISO-2022-JP 半角カナなし"));
    EXPECT_EQ(choices.back().label, QString::fromUtf8("OSの言語設定に従う"));
}

TEST_F(ServerItemRules, RowsCopyTheChannelsOnly)
{
    const ItemId server = AddServer("net");
    AddChild(server, "#b", kKindChannelNotJoined);
    AddChild(server, "#a", kKindChannelJoined);
    AddChild(server, "talker", kKindTalkOpen);
    AddChild(server, "@peer", kKindDccChatConnected);
    CChannelRows rows;
    rows.Load(tree, server);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Row(0).name, "#a");
    EXPECT_EQ(rows.Row(1).name, "#b");
    rows.Row(0).topic = "changed";
    EXPECT_TRUE(tree.Records().FindChannelItem(tree.FindChildItem(server, "#a"))->topic.isEmpty());

    CChannelRows none;
    none.Load(tree, kNoItem);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(ServerItemRules, DuplicatesIgnoreCaseAndMarksToggle)
{
    CChannelRows rows;
    CChannelItem channel;
    channel.name = QString::fromUtf8("#Vesker日本");
    rows.Append(channel);
    EXPECT_EQ(rows.FindDuplicate(QString::fromUtf8("#vESKER日本")), QString::fromUtf8("#Vesker日本"));
    EXPECT_FALSE(rows.FindDuplicate("#other"));

    EXPECT_EQ(CChannelRows::CellText(rows.Row(0), 4), QString::fromUtf8("○"));
    EXPECT_TRUE(rows.ToggleColumn(0, 4));
    EXPECT_EQ(rows.Row(0).eventNotify, 0);
    EXPECT_TRUE(CChannelRows::CellText(rows.Row(0), 4).isEmpty());
    EXPECT_TRUE(rows.ToggleColumn(0, 5));
    EXPECT_EQ(rows.Row(0).unreadNotify, 0);
    EXPECT_TRUE(rows.ToggleColumn(0, 6));
    EXPECT_EQ(rows.Row(0).catchKeyword, 0);
    for (int column : {0, 1, 2, 3, 7})
        EXPECT_FALSE(rows.ToggleColumn(0, column)) << column;
    EXPECT_FALSE(rows.ToggleColumn(1, 4));
}

TEST_F(ServerItemRules, UpAndDownOnlyInTheManualOrder)
{
    CChannelRows rows;
    for (const char* name : {"#a", "#b", "#c"}) {
        CChannelItem channel;
        channel.name = name;
        rows.Append(channel);
    }
    rows.Select(1);
    for (int sortType : {0, 1, 2}) {
        EXPECT_FALSE(rows.Enabled(1064, sortType));
        EXPECT_FALSE(rows.Enabled(1065, sortType));
        EXPECT_TRUE(rows.Enabled(1062, sortType));
        EXPECT_TRUE(rows.Enabled(1063, sortType));
    }
    EXPECT_TRUE(rows.Enabled(1064, 3));
    EXPECT_TRUE(rows.Enabled(1065, 3));
    rows.MoveSelectedUp();
    EXPECT_EQ(rows.Row(0).name, "#b");
    EXPECT_FALSE(rows.Enabled(1064, 3));
    rows.Select(2);
    EXPECT_FALSE(rows.Enabled(1065, 3));
    rows.Select(-1);
    EXPECT_FALSE(rows.Enabled(1062, 3));
    EXPECT_FALSE(rows.Enabled(1063, 3));
}

TEST_F(ServerItemRules, ApplyKeepsTalksAndChatsAndAddsRowsByAutoJoin)
{
    const ItemId server = AddServer("net");
    AddChild(server, "#gone", kKindChannelNotJoined);
    const ItemId kept = AddChild(server, "#kept", kKindChannelLeft);
    tree.Records().FindChannelItem(kept)->status.topic = "live topic";
    AddChild(server, "talker", kKindTalkOpen);
    AddChild(server, "@peer", kKindDccChatConnected);

    CChannelRows rows;
    rows.Load(tree, server);
    rows.Select(0);
    ASSERT_EQ(rows.Row(0).name, "#gone");
    rows.RemoveSelected();
    rows.Row(0).topic = "new topic";
    CChannelItem joining;
    joining.name = "#join";
    joining.autoJoin = 1;
    rows.Append(joining);
    CChannelItem waiting;
    waiting.name = "#wait";
    rows.Append(waiting);

    QStringList sent;
    ApplyChannelRows(tree, server, rows, [&](ItemId, const QString& line) {
        sent << line;
        return true;
    });
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(tree.FindChildItem(server, "#gone"), kNoItem);
    EXPECT_NE(tree.FindChildItem(server, "talker"), kNoItem);
    EXPECT_NE(tree.FindChildItem(server, "@peer"), kNoItem);
    EXPECT_EQ(tree.FindChildItem(server, "#kept"), kept);
    EXPECT_EQ(tree.GetItemKind(kept), kKindChannelLeft);
    const CChannelItem* keptRecord = tree.Records().FindChannelItem(kept);
    EXPECT_EQ(keptRecord->topic, "new topic");
    EXPECT_EQ(keptRecord->status.topic, "live topic");
    EXPECT_EQ(tree.GetItemKind(tree.FindChildItem(server, "#join")), kKindChannelJoinPending);
    EXPECT_EQ(tree.GetItemKind(tree.FindChildItem(server, "#wait")), kKindChannelNotJoined);
}

TEST_F(ServerItemRules, ApplyOnARegisteredServerAddsChannelsNotJoined)
{
    const ItemId server = AddServer("net", kKindServerRegistered);
    CChannelRows rows;
    CChannelItem channel;
    channel.name = "#auto";
    channel.autoJoin = 1;
    rows.Append(channel);
    ApplyChannelRows(tree, server, rows, {});
    EXPECT_EQ(tree.GetItemKind(tree.FindChildItem(server, "#auto")), kKindChannelNotJoined);
    // A server without a connection takes no line.
    EXPECT_FALSE(SendThroughConnections(tree)(server, "PART #auto :bye"));
}

TEST_F(ServerItemRules, ApplyMatchesByExactNameAndKeepsTheManualOrder)
{
    settings.channelList.sortType = 3;
    const ItemId server = AddServer("net");
    AddChild(server, "#a", kKindChannelNotJoined);
    AddChild(server, "#b", kKindChannelNotJoined);
    AddChild(server, "#c", kKindChannelNotJoined);
    CChannelRows rows;
    rows.Load(tree, server);
    ASSERT_EQ(rows.Count(), 3);
    // #c to the top, and #b renamed in its letter case.
    rows.Select(2);
    rows.MoveSelectedUp();
    rows.MoveSelectedUp();
    rows.Row(2).name = "#B";
    CChannelItem added;
    added.name = "#d";
    rows.Append(added);
    rows.Select(3);
    rows.MoveSelectedUp();
    rows.StoreOrder();
    ApplyChannelRows(tree, server, rows, {});
    EXPECT_EQ(ChildNames(server), QStringList({"#c", "#a", "#d", "#B"}));
}

} // namespace
