#include "app/util/ddx_error.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "settings/group/group_editor.h"
#include "settings/network_dialogs/mask_list_edits.h"
#include "settings/network_dialogs/whois_dlg.h"

#include <gtest/gtest.h>

namespace {

TEST(WhoisEntryChannel, DropsTheMembershipPrefixAndJoinsOnlyOneChannel)
{
    const struct
    {
        const char* entry;
        const char* channel;
    } cases[] = {
        {"@#room", "#room"}, {"~&local", "&local"}, {"+#v", "#v"}, {"#plain", "#plain"}, {"%+x", "+x"},
        {"0", ""},           {"#a,#b", ""},         {"@", ""},     {"#a b", ""},         {"nick", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WhoisEntryChannel(QString::fromUtf8(c.entry)), QString::fromUtf8(c.channel)) << c.entry;
}

TEST(MaskListEdits, RefusesBareNicksAndMasksThatOverlapEitherWay)
{
    CMaskListEdits edits;
    edits.OnMaskAdded(QStringLiteral("bad!*@*.example.com"));
    EXPECT_EQ(edits.Add(QStringLiteral("nick")).stringId, kDdxBadMask);
    EXPECT_EQ(edits.Add(QStringLiteral("nick!user")).stringId, kDdxBadMask);
    const CMaskListEdits::CRefusal covered = edits.Add(QStringLiteral("BAD!x@host.example.com"));
    EXPECT_EQ(covered.stringId, kDdxDuplicateMask);
    EXPECT_EQ(covered.row, QStringLiteral("bad!*@*.example.com"));
    EXPECT_EQ(edits.Add(QStringLiteral("*!*@*")).stringId, kDdxDuplicateMask); // covers the row
    EXPECT_EQ(edits.Rows().size(), 1);
    EXPECT_TRUE(edits.Added().empty());
    EXPECT_EQ(edits.Add(QStringLiteral("good!*@elsewhere")).stringId, 0u);
    EXPECT_EQ(edits.Rows().size(), 2);
}

TEST(MaskListEdits, FourRemovalsAndOneAdditionMakeTwoLines)
{
    CMaskListEdits edits;
    for (const char* mask : {"m1!*@a", "m2!*@b", "m3!*@c", "m4!*@d"})
        edits.OnMaskAdded(QString::fromUtf8(mask));
    edits.Delete({3, 0, 2, 1});
    ASSERT_EQ(edits.Add(QStringLiteral("new!*@e")).stringId, 0u);
    EXPECT_EQ(edits.ModeLines(QStringLiteral("#c"), u'b'),
              (QStringList{QStringLiteral("MODE #c -bbb m1!*@a m2!*@b m3!*@c"),
                           QStringLiteral("MODE #c -b+b m4!*@d new!*@e")}));
}

TEST(MaskListEdits, LocalEditsThatCancelOutOrThatTheServerConfirmsSendNothing)
{
    CMaskListEdits edits;
    edits.OnMaskAdded(QStringLiteral("m1!*@a"));
    edits.Delete({0});
    ASSERT_EQ(edits.Add(QStringLiteral("m1!*@a")).stringId, 0u); // removed and added back
    EXPECT_TRUE(edits.ModeLines(QStringLiteral("#c"), u'e').isEmpty());

    ASSERT_EQ(edits.Add(QStringLiteral("x!*@z")).stringId, 0u);
    edits.OnMaskAdded(QStringLiteral("x!*@z")); // someone set it meanwhile
    EXPECT_TRUE(edits.ModeLines(QStringLiteral("#c"), u'e').isEmpty());
    EXPECT_EQ(edits.Rows(), (QStringList{"m1!*@a", "x!*@z"}));

    int row = -1;
    ASSERT_EQ(edits.Overwrite(QStringLiteral("y!*@z"), {1}, row).stringId, 0u); // over the row it covers
    EXPECT_EQ(row, 1);
    EXPECT_EQ(edits.ModeLines(QStringLiteral("#c"), u'I'),
              (QStringList{QStringLiteral("MODE #c -I+I x!*@z y!*@z")}));
}

TEST(GroupPolicy, IgnoringAndAcceptingExcludeEachOther)
{
    const int both = kPolicyAcceptInvite | kPolicyAcceptDcc;
    EXPECT_EQ(PolicyAfterToggle(both | kPolicyAutoOp, kPolicyIgnore, true), kPolicyIgnore | kPolicyAutoOp);
    EXPECT_EQ(PolicyAfterToggle(kPolicyIgnore, kPolicyAcceptDcc, true), kPolicyAcceptDcc);
    EXPECT_EQ(PolicyAfterToggle(both, kPolicyAcceptDcc, false), kPolicyAcceptInvite);
}

class GroupEditorTest : public ::testing::Test
{
protected:
    GroupEditorTest()
    {
        CServerItem net;
        net.name = QStringLiteral("net");
        net.groupMasks[0] = QStringList{QStringLiteral("s!*@*")};
        server = tree.AddItem(kTreeRoot, net.name, kKindServerDisconnected, &net);
        CChannelItem room;
        room.name = QStringLiteral("#room");
        channel = tree.AddItem(server, room.name, kKindChannelNotJoined, &room);
        tree.AddItem(server, QStringLiteral("friend"), kKindTalkOffline);
    }
    CSettings settings;
    CServerTree tree{settings};
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
};

TEST_F(GroupEditorTest, TheFirstGroupListsChannelsAndTheOthersServersOnly)
{
    const CGroupEditor first(tree, settings.userGroups, 0);
    ASSERT_EQ(first.Targets().size(), 3u);
    EXPECT_EQ(first.TargetText(0), QStringLiteral("全体"));
    EXPECT_EQ(first.TargetText(1), QStringLiteral("net (1)"));
    EXPECT_EQ(first.Targets()[2].item, channel);
    EXPECT_EQ(CGroupEditor(tree, settings.userGroups, 3).Targets().size(), 2u);
}

TEST_F(GroupEditorTest, MasksAreKeptOnceIgnoringCaseAndCommittedOnlyOnRequest)
{
    CGroupEditor editor(tree, settings.userGroups, 2);
    EXPECT_EQ(editor.AddMasks(1, QStringLiteral("Foo!*@*\r\n\r\nfoo!*@*\nbar!*@*")), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(editor.Targets()[1].masks, (QStringList{"Foo!*@*", "bar!*@*"}));
    EXPECT_TRUE(tree.Records().FindServerItem(server)->groupMasks[2].isEmpty());

    const QString removed = editor.RemoveMasks(1, {1, 0});
    EXPECT_EQ(removed, QStringLiteral("Foo!*@*\nbar!*@*\n"));
    int start = 0;
    EXPECT_EQ(AppendRemovedMasks(QStringLiteral("typed\n\n"), removed, start), QStringLiteral("typed\nFoo!*@*\nbar!*@*\n"));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(AppendRemovedMasks(QString(), removed, start), removed);

    editor.AddMasks(0, QStringLiteral("all!*@*"));
    editor.AddMasks(1, QStringLiteral("net!*@*"));
    editor.Commit(tree, settings.userGroups);
    EXPECT_EQ(settings.userGroups[2].masks, QStringList{QStringLiteral("all!*@*")});
    EXPECT_EQ(tree.Records().FindServerItem(server)->groupMasks[2], QStringList{QStringLiteral("net!*@*")});
}

} // namespace
