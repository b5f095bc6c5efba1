#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "platform/ini_file.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

TEST(UserGroups, Defaults)
{
    const CUserGroups groups = DefaultUserGroups();
    const char16_t* names[] = {u"自動オペレータ", u"無視", u"グループ3", u"グループ4", u"グループ5", u"グループ6"};
    const int policies[] = {1, 2, 0, 0, 0, 0};
    for (int i = 0; i < kUserGroupCount; ++i) {
        EXPECT_EQ(groups[i].name, QString::fromUtf16(names[i]));
        EXPECT_EQ(groups[i].policy, policies[i]);
        EXPECT_TRUE(groups[i].masks.isEmpty());
    }
}

TEST(UserGroups, SaveLeavesOutGroupZerosNameAndPolicy)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("general.ini"));
    CUserGroups groups = DefaultUserGroups();
    groups[0].name = QStringLiteral("Renamed");
    groups[0].policy = 0xF;
    groups[0].masks = {QStringLiteral("a!*@*"), QString(), QStringLiteral("c!*@*")};
    groups[3].name = QStringLiteral("Friends");
    groups[3].policy = kPolicyAcceptInvite | kPolicyAcceptDcc;
    groups[3].masks = {QStringLiteral("*!*@friend.example")};
    SaveGroups(path, groups);

    const QStringList keys = IniKeyNames(QStringLiteral("Group"), path);
    EXPECT_FALSE(keys.contains(QStringLiteral("Group.00.Name")));
    EXPECT_FALSE(keys.contains(QStringLiteral("Group.00.Policy")));
    EXPECT_EQ(keys.first(), QStringLiteral("Group.00.Mask.00"));
    EXPECT_EQ(IniReadString("Group", "Group.03.Policy", "", path), QStringLiteral("0x0000000c"));

    CUserGroups loaded;
    LoadGroups(path, loaded);
    EXPECT_EQ(loaded[0].name, QString::fromUtf16(u"自動オペレータ"));
    EXPECT_EQ(loaded[0].policy, kPolicyAutoOp);
    // Masks are written without gaps, so the whole list reads back.
    EXPECT_EQ(loaded[0].masks, QStringList({"a!*@*", "c!*@*"}));
    EXPECT_EQ(loaded[3].name, QStringLiteral("Friends"));
    EXPECT_EQ(loaded[3].policy, kPolicyAcceptInvite | kPolicyAcceptDcc);
    EXPECT_EQ(loaded[3].masks, QStringList({"*!*@friend.example"}));
    EXPECT_EQ(loaded[1].name, QString::fromUtf16(u"無視"));
}

TEST(UserGroups, LoadingAMissingSectionGivesTheDefaultsAndLongNamesAreCut)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("general.ini"));
    CUserGroups loaded;
    LoadGroups(path, loaded);
    EXPECT_EQ(loaded[1].name, QString::fromUtf16(u"無視"));
    EXPECT_EQ(loaded[1].policy, kPolicyIgnore);

    folder.WriteBytes(QStringLiteral("general.ini"), "[Group]\nGroup.02.Name=" + QByteArray(100, 'n') + "\n");
    IniDropCache(path);
    LoadGroups(path, loaded);
    EXPECT_EQ(loaded[2].name, QString(kMaxGroupNameUnits, u'n'));
}

namespace {

class GroupMatching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        groups = DefaultUserGroups();
        server = tree.AddItem(kTreeRoot, QStringLiteral("Net"), kKindServerDisconnected);
        channel = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
        otherChannel = tree.AddItem(server, QStringLiteral("#b"), kKindChannelJoined);
        const ItemId otherServer = tree.AddItem(kTreeRoot, QStringLiteral("Other"), kKindServerDisconnected);
        elsewhere = tree.AddItem(otherServer, QStringLiteral("#a"), kKindChannelJoined);
    }

    CSettings settings;
    CServerTree tree{settings};
    CUserGroups groups;
    ItemId server = 0, channel = 0, otherChannel = 0, elsewhere = 0;
};

} // namespace

TEST_F(GroupMatching, GlobalMasksApplyEverywhere)
{
    groups[1].masks = {QStringLiteral("*!*@*.spam.example")};
    for (ItemId item : {kNoItem, server, channel, elsewhere})
        EXPECT_TRUE(MatchUserGroups(&tree, groups, item, QStringLiteral("x!y@host.spam.example"), kPolicyIgnore));
    EXPECT_FALSE(MatchUserGroups(&tree, groups, channel, QStringLiteral("x!y@host.example"), kPolicyIgnore));
    // The group's policy has no auto-op bit.
    EXPECT_FALSE(MatchUserGroups(&tree, groups, channel, QStringLiteral("x!y@host.spam.example"), kPolicyAutoOp));
}

TEST_F(GroupMatching, ChannelListsApplyInTheChannelServerListsInTheServer)
{
    tree.Records().FindChannelItem(channel)->groupMasks[0] = {QStringLiteral("Alice!*@*")};
    tree.Records().FindServerItem(server)->groupMasks[0] = {QStringLiteral("bob!*@*")};
    const QString alice = QStringLiteral("alice!a@host"), bob = QStringLiteral("BOB!b@host");

    EXPECT_TRUE(MatchGroupMasks(&tree, groups, channel, alice, 0));
    EXPECT_FALSE(MatchGroupMasks(&tree, groups, otherChannel, alice, 0));
    EXPECT_FALSE(MatchGroupMasks(&tree, groups, server, alice, 0));
    EXPECT_FALSE(MatchGroupMasks(&tree, groups, kNoItem, alice, 0));

    EXPECT_TRUE(MatchGroupMasks(&tree, groups, channel, bob, 0));
    EXPECT_TRUE(MatchGroupMasks(&tree, groups, otherChannel, bob, 0));
    EXPECT_TRUE(MatchGroupMasks(&tree, groups, server, bob, 0));
    EXPECT_FALSE(MatchGroupMasks(&tree, groups, elsewhere, bob, 0));
    EXPECT_FALSE(MatchGroupMasks(&tree, groups, channel, bob, 1));
    EXPECT_FALSE(MatchGroupMasks(&tree, groups, channel, bob, kUserGroupCount));

    EXPECT_TRUE(MatchUserGroups(&tree, groups, otherChannel, bob, kPolicyAutoOp | kPolicyIgnore));
}

TEST_F(GroupMatching, FindUserGroupGivesTheFirstGroupMatched)
{
    const QString carol = QStringLiteral("Carol!c@host.example");
    EXPECT_EQ(FindUserGroup(&tree, groups, channel, carol), -1);
    groups[4].masks = {QStringLiteral("*!*@*.example")};
    EXPECT_EQ(FindUserGroup(&tree, groups, channel, carol), 4);
    // A channel's list and a server's count for their own items and those below.
    tree.Records().FindServerItem(server)->groupMasks[3] = {QStringLiteral("x!*@*"), QStringLiteral("carol!*@*")};
    EXPECT_EQ(FindUserGroup(&tree, groups, channel, carol), 3);
    tree.Records().FindChannelItem(channel)->groupMasks[1] = {QStringLiteral("*!c@*")};
    EXPECT_EQ(FindUserGroup(&tree, groups, channel, carol), 1);
    EXPECT_EQ(FindUserGroup(&tree, groups, otherChannel, carol), 3);
    EXPECT_EQ(FindUserGroup(&tree, groups, elsewhere, carol), 4);
    EXPECT_EQ(FindUserGroup(&tree, groups, kNoItem, carol), 4);
    // Without a tree there are no records: only the global lists count.
    EXPECT_EQ(FindUserGroup(nullptr, groups, channel, carol), 4);
    EXPECT_EQ(FindUserGroup(nullptr, groups, otherChannel, carol), 4);
    for (int group = 0; group < kUserGroupCount; ++group)
        EXPECT_EQ(MatchGroupMasks(&tree, groups, channel, carol, group), group == 1 || group == 3 || group == 4);
}

TEST_F(GroupMatching, AGroupWithoutPolicyMatchesNoBit)
{
    groups[2].masks = {QStringLiteral("*!*@*")};
    EXPECT_TRUE(MatchGroupMasks(&tree, groups, channel, QStringLiteral("n!u@h"), 2));
    EXPECT_FALSE(MatchUserGroups(&tree, groups, channel, QStringLiteral("n!u@h"), 0xF));
}

TEST_F(GroupMatching, TheSettingsGroupsWithTheTree)
{
    settings.userGroups[4].masks = {QStringLiteral("[x]*!*@*")};
    settings.userGroups[4].policy = kPolicyAcceptDcc;
    EXPECT_TRUE(MatchUserGroups(&tree, settings.userGroups, channel, QStringLiteral("[x]bot!u@h"), kPolicyAcceptDcc));
    EXPECT_FALSE(MatchUserGroups(&tree, settings.userGroups, channel, QStringLiteral("xbot!u@h"), kPolicyAcceptDcc));
}
