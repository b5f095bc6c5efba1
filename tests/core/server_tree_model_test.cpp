#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "support/test_attachment_maker.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class RecordingListener : public IServerTreeListener
{
public:
    explicit RecordingListener(const CServerTree& tree) : tree(tree) {}
    void OnItemInserted(ItemId item) override { events << QStringLiteral("insert %1").arg(item); }
    void OnItemDeleting(ItemId item) override
    {
        // Records are still there while the item is being deleted.
        events << QStringLiteral("delete %1%2")
                      .arg(item)
                      .arg(tree.Records().FindServerItem(item) || tree.Records().FindChannelItem(item) ? "" : " gone");
    }
    void OnSelectionChanged(ItemId previous, ItemId current) override
    {
        events << QStringLiteral("select %1 %2").arg(previous).arg(current);
    }
    const CServerTree& tree;
    QStringList events;
};

class ServerTreeModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.channelList.sortType = 3;
        settings.logView.channelLogMaxLines = 2000;
    }

    ItemId Server(const QString& name, int kind = kKindServerDisconnected)
    {
        return tree.AddItem(kTreeRoot, name, kind);
    }

    QStringList Names(ItemId parent) const
    {
        QStringList names;
        for (ItemId child : tree.GetChildItems(parent))
            names << tree.GetItemText(child);
        return names;
    }

    CSettings settings;
    CServerTree tree{settings};
};

} // namespace

TEST_F(ServerTreeModel, KindsAndLookups)
{
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId channel = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);
    const ItemId chat = tree.AddItem(server, QStringLiteral("@bob"), kKindDccChatClosed);
    ASSERT_TRUE(server && channel && talk && chat);
    EXPECT_NE(server, kTreeRoot);

    EXPECT_EQ(tree.GetItemKind(server), kKindServerDisconnected);
    EXPECT_EQ(tree.IsServerItem(server), kKindServerDisconnected);
    EXPECT_EQ(tree.IsServerItem(channel), 0);
    EXPECT_EQ(tree.IsChannelItem(channel), kKindChannelJoined);
    EXPECT_EQ(tree.IsTalkItem(talk), kKindTalkOpen);
    EXPECT_EQ(tree.IsDccChatItem(chat), kKindDccChatClosed);
    EXPECT_EQ(tree.GetItemKind(kNoItem), kKindNone);
    EXPECT_EQ(tree.GetItemKind(0x7FFFFFF), kKindNone);

    EXPECT_EQ(tree.GetServerItem(server), server);
    EXPECT_EQ(tree.GetServerItem(chat), server);
    EXPECT_EQ(tree.GetServerItem(kNoItem), kNoItem);
    tree.SelectItem(talk);
    EXPECT_EQ(tree.GetServerItem(kNoItem), server);
    tree.SetDropHighlight(channel);
    EXPECT_EQ(tree.GetCurrentItem(), channel);
    tree.SetDropHighlight(kNoItem);
    EXPECT_EQ(tree.GetCurrentItem(), talk);
    EXPECT_TRUE(tree.IsSelected(talk));
    EXPECT_FALSE(tree.IsSelected(kNoItem));

    EXPECT_NE(tree.Records().FindServerItem(server), nullptr);
    EXPECT_NE(tree.Records().FindChannelItem(channel), nullptr);
    EXPECT_TRUE(tree.Records().FindChannelItem(chat)->name == QStringLiteral("@bob"));
    EXPECT_TRUE(tree.IsExpanded(server));

    // A channel needs a server above it; kinds outside 2-14 are refused.
    EXPECT_EQ(tree.AddItem(channel, QStringLiteral("#x"), kKindChannelJoined), kNoItem);
    EXPECT_EQ(tree.AddItem(server, QStringLiteral("#x"), 15), kNoItem);
    EXPECT_EQ(tree.AddItem(server, QStringLiteral("#x"), 1), kNoItem);
}

TEST_F(ServerTreeModel, AddingAnExistingNameReturnsTheItemUnchanged)
{
    CServerItem settings;
    settings.host = QStringLiteral("irc.example.net");
    const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("Net"), kKindServerDisconnected, &settings);
    settings.host = QStringLiteral("other.example.net");
    EXPECT_EQ(tree.AddItem(kTreeRoot, QStringLiteral("NET"), kKindServerRegistered, &settings), server);
    EXPECT_EQ(tree.GetItemKind(server), kKindServerDisconnected);
    EXPECT_EQ(tree.Records().FindServerItem(server)->host, QStringLiteral("irc.example.net"));

    CChannelItem channelSettings;
    channelSettings.password = QStringLiteral("key");
    const ItemId channel = tree.AddItem(server, QStringLiteral("#Chan"), kKindChannelNotJoined, &channelSettings);
    EXPECT_EQ(tree.Records().FindChannelItem(channel)->password, QStringLiteral("key"));
    EXPECT_EQ(tree.AddItem(server, QStringLiteral("#chan"), kKindChannelJoined), channel);
    EXPECT_EQ(tree.GetItemKind(channel), kKindChannelNotJoined);

    // A channel joined under a longer name ("!ABCDEchan") is also found by that name.
    tree.Records().FindChannelItem(channel)->status.joinedName = QStringLiteral("!ABCDEchan");
    EXPECT_EQ(tree.FindChildItem(server, QStringLiteral("!abcdeCHAN")), channel);
    EXPECT_EQ(tree.FindChildItem(server, QStringLiteral("#other")), kNoItem);
    tree.SelectItem(channel);
    EXPECT_EQ(tree.FindChildItem(kNoItem, QStringLiteral("#CHAN")), channel);
    EXPECT_EQ(tree.FindChildItem(kTreeRoot, QStringLiteral("net")), server);
}

TEST_F(ServerTreeModel, ChannelNamesCompareAsIso2022JpBytes)
{
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId japanese = tree.AddItem(server, QStringLiteral("#日本語Chat"), kKindChannelNotJoined);
    EXPECT_EQ(tree.FindChildItem(server, QStringLiteral("#日本語chat")), japanese);
    EXPECT_EQ(tree.FindChildItem(server, QStringLiteral("#日本人chat")), kNoItem);

    // Names the coder cannot hold would all become "?": they are told apart as UTF-16.
    const ItemId korean = tree.AddItem(server, QStringLiteral("#한국"), kKindChannelNotJoined);
    const ItemId other = tree.AddItem(server, QStringLiteral("#한글"), kKindChannelNotJoined);
    EXPECT_NE(korean, other);
    EXPECT_EQ(tree.FindChildItem(server, QStringLiteral("#한글")), other);
    EXPECT_EQ(tree.FindChildItem(server, QStringLiteral("#??")), kNoItem);
}

TEST_F(ServerTreeModel, UnreadWordIsCappedAndClearedOnTheSelectedItem)
{
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId a = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
    const ItemId b = tree.AddItem(server, QStringLiteral("#b"), kKindChannelJoined);

    settings.logView.channelLogMaxLines = 5;
    for (int i = 0; i < 7; ++i)
        tree.AddUnread(a, 1);
    EXPECT_EQ(tree.GetUnreadState(a), 5u);
    tree.AddUnread(a, kUnreadKeywordFlag);
    EXPECT_EQ(tree.GetUnreadState(a), kUnreadKeywordFlag | 5u);
    EXPECT_EQ(tree.GetItemText(a), QStringLiteral("#a (5)"));
    tree.AddUnread(a, 0);
    EXPECT_EQ(tree.GetUnreadState(a), 0u);
    EXPECT_EQ(tree.GetItemText(a), QStringLiteral("#a"));

    // The count is 16 bits even when the setting allows more.
    settings.logView.channelLogMaxLines = 100000;
    tree.AddUnread(a, 0xFFFF);
    tree.AddUnread(a, 0xFFFF);
    EXPECT_EQ(tree.GetUnreadState(a), 0xFFFFu);

    // The whole tree: counts added up to 65535, flags or-ed.
    tree.AddUnread(b, 0x10000 | 3);
    EXPECT_EQ(tree.GetUnreadState(kNoItem), 0x10000u | 0xFFFFu);

    // The selected item does not count while the main window shows.
    tree.SelectItem(b);
    tree.AddUnread(b, 1);
    EXPECT_EQ(tree.GetUnreadState(b), 0u);
    tree.SetMainWindowMinimized(true);
    tree.AddUnread(b, 1);
    EXPECT_EQ(tree.GetUnreadState(b), 1u);
}

TEST_F(ServerTreeModel, UnreadThatChangesNothingTellsNoListener)
{
    class ChangeCounter : public IServerTreeListener
    {
    public:
        void OnItemChanged(ItemId) override { ++changes; }
        void OnChildrenReordered(ItemId) override { ++reorders; }
        int changes = 0;
        int reorders = 0;
    };
    settings.channelList.sortType = 2;
    settings.logView.channelLogMaxLines = 2;
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId shown = tree.AddItem(server, QStringLiteral("#shown"), kKindChannelJoined);
    const ItemId busy = tree.AddItem(server, QStringLiteral("#busy"), kKindChannelJoined);
    tree.SelectItem(shown);
    tree.AddUnread(busy, 2);
    ChangeCounter counter;
    tree.AddListener(&counter);

    // Lines of the channel on show, lines past the cap, and a clear of a clear item.
    for (int i = 0; i < 3; ++i) {
        tree.AddUnread(shown, 1);
        tree.AddUnread(busy, 1);
        tree.AddUnread(shown, 0);
    }
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(counter.reorders, 0);
    EXPECT_EQ(tree.GetItemText(busy), QStringLiteral("#busy (2)"));

    tree.AddUnread(busy, kUnreadKeywordFlag);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(counter.reorders, 1);
    tree.RemoveListener(&counter);
}

TEST_F(ServerTreeModel, LabelsFollowTheFormats)
{
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId channel = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
    tree.SetMemberCounter([](ItemId) { return 12u; });
    tree.SetLabelFormats(QStringLiteral("%c [%p]"), QStringLiteral("%c *%u* [%p]"));
    tree.UpdateItemText(server);
    EXPECT_EQ(tree.GetItemText(channel), QStringLiteral("#a [12]"));
    tree.AddUnread(channel, 2);
    EXPECT_EQ(tree.GetItemText(channel), QStringLiteral("#a *2* [12]"));

    tree.Records().FindServerItem(server)->name = QStringLiteral("Renamed");
    tree.UpdateItemText(server);
    EXPECT_EQ(tree.GetItemText(server), QStringLiteral("Renamed"));
}

TEST_F(ServerTreeModel, LongLabelFormatsAreCutBeforeAWholeCharacter)
{
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId channel = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
    // A format keeps 64 units; a character that would lose its second half there goes whole.
    const QString dashes(61, QChar(u'-'));
    const QString pair = QStringLiteral("\U0001F600");
    tree.SetLabelFormats(QStringLiteral("%c") + dashes + pair, QStringLiteral("%c") + dashes + u'!' + pair);
    tree.UpdateItemText(channel);
    EXPECT_EQ(tree.GetItemText(channel).toStdString(), (QStringLiteral("#a") + dashes).toStdString());
    tree.AddUnread(channel, 1);
    EXPECT_EQ(tree.GetItemText(channel).toStdString(), (QStringLiteral("#a") + dashes + u'!').toStdString());
}

TEST_F(ServerTreeModel, LabelNumbersStayRightAsTheirDigitsChange)
{
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId a = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
    const ItemId b = tree.AddItem(server, QStringLiteral("#b"), kKindChannelJoined);
    unsigned members = 4294967295u;
    tree.SetMemberCounter([&](ItemId item) { return item == a ? members : 0u; });
    tree.SetLabelFormats(QStringLiteral("%c [%p]"), QStringLiteral("%c *%u* [%p]"));
    tree.AddUnread(a, 9);
    EXPECT_EQ(tree.GetItemText(a), QStringLiteral("#a *9* [4294967295]"));
    members = 7;
    tree.AddUnread(a, 1);
    EXPECT_EQ(tree.GetItemText(a), QStringLiteral("#a *10* [7]"));
    tree.UpdateItemText(b);
    EXPECT_EQ(tree.GetItemText(b), QStringLiteral("#b [0]"));
    EXPECT_EQ(tree.GetItemText(a), QStringLiteral("#a *10* [7]")) << "a label keeps its own text";
}

TEST_F(ServerTreeModel, SortOrders)
{
    const ItemId server = Server(QStringLiteral("Net"));
    auto add = [&](const char* name, int kind) { return tree.AddItem(server, QString::fromUtf8(name), kind); };

    // Manual order (3): insertion order, with talks and then DCC chats after the channels.
    add("@dcc", kKindDccChatClosed);
    add("zed", kKindTalkOpen);
    const ItemId c = add("#c", kKindChannelNotJoined);
    const ItemId b = add("#b", kKindChannelJoined);
    add("amy", kKindTalkOpen);
    const ItemId a = add("#a", kKindChannelLeft);
    EXPECT_EQ(Names(server), QStringList({"#c", "#b", "#a", "zed", "amy", "@dcc"}));
    tree.SortChildren(server);
    EXPECT_EQ(Names(server), QStringList({"#c", "#b", "#a", "zed", "amy", "@dcc"}));

    settings.channelList.sortType = 0; // name
    tree.SortChildren(server);
    EXPECT_EQ(Names(server), QStringList({"#a", "#b", "#c", "amy", "zed", "@dcc"}));

    settings.channelList.sortType = 1; // kind, then name
    tree.SortChildren(server);
    EXPECT_EQ(Names(server), QStringList({"#b", "#a", "#c", "amy", "zed", "@dcc"}));
    tree.SetItemKind(a, kKindChannelJoined);
    EXPECT_EQ(Names(server), QStringList({"#a", "#b", "#c", "amy", "zed", "@dcc"}));
    tree.SetItemKind(a, kKindChannelNotJoined, false);
    EXPECT_EQ(Names(server), QStringList({"#a", "#b", "#c", "amy", "zed", "@dcc"}));

    settings.channelList.sortType = 2; // unread, then name
    tree.AddUnread(c, 3);
    tree.AddUnread(b, 1);
    EXPECT_EQ(Names(server), QStringList({"#c (3)", "#b (1)", "#a", "amy", "zed", "@dcc"}));

    // Servers at the root under the kind order: registered, connecting, disconnected.
    settings.channelList.sortType = 1;
    const ItemId second = Server(QStringLiteral("Alpha"));
    const ItemId third = Server(QStringLiteral("Beta"), kKindServerRegistered);
    tree.SetItemKind(second, kKindServerConnecting);
    EXPECT_EQ(tree.GetRootItems(), std::vector<ItemId>({third, second, server}));
}

TEST_F(ServerTreeModel, PlacingADroppedItemInTheManualOrder)
{
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId a = tree.AddItem(server, QStringLiteral("#a"), kKindChannelNotJoined);
    const ItemId b = tree.AddItem(server, QStringLiteral("#b"), kKindChannelNotJoined);
    const ItemId c = tree.AddItem(server, QStringLiteral("#c"), kKindChannelNotJoined);
    const ItemId talk = tree.AddItem(server, QStringLiteral("bob"), kKindTalkOpen);

    EXPECT_TRUE(tree.PlaceItem(a, b, true));
    EXPECT_EQ(Names(server), QStringList({"#b", "#a", "#c", "bob"}));
    EXPECT_TRUE(tree.PlaceItem(c, b, false));
    EXPECT_EQ(Names(server), QStringList({"#c", "#b", "#a", "bob"}));
    // A talk stays after the channels wherever it is dropped.
    EXPECT_TRUE(tree.PlaceItem(talk, c, false));
    EXPECT_EQ(Names(server), QStringList({"#c", "#b", "#a", "bob"}));
    for (ItemId item : {a, b, c, talk})
        EXPECT_EQ(tree.Records().FindChannelItem(item)->orderKey, 0);

    EXPECT_FALSE(tree.PlaceItem(a, a, true));
    EXPECT_FALSE(tree.PlaceItem(a, server, true));
    settings.channelList.sortType = 0;
    EXPECT_FALSE(tree.CanDragItems());
    EXPECT_FALSE(tree.PlaceItem(a, b, true));

    // Users may be invited only between joined channels of one server.
    const ItemId other = Server(QStringLiteral("Other"));
    const ItemId elsewhere = tree.AddItem(other, QStringLiteral("#e"), kKindChannelJoined);
    tree.SetItemKind(a, kKindChannelJoined);
    tree.SetItemKind(b, kKindChannelJoined);
    EXPECT_TRUE(tree.CanInviteTo(a, b));
    EXPECT_FALSE(tree.CanInviteTo(a, a));
    EXPECT_FALSE(tree.CanInviteTo(a, c));
    EXPECT_FALSE(tree.CanInviteTo(a, elsewhere));
}

TEST_F(ServerTreeModel, DeletingAnItemDeletesItsRecordsAndMovesTheSelection)
{
    RecordingListener listener{tree};
    const ItemId first = Server(QStringLiteral("First"));
    const ItemId server = Server(QStringLiteral("Net"));
    const ItemId a = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
    const ItemId b = tree.AddItem(server, QStringLiteral("#b"), kKindChannelJoined);
    tree.AddListener(&listener);

    tree.SelectItem(b);
    tree.DeleteItem(b);
    EXPECT_EQ(tree.Records().FindChannelItem(b), nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), a);
    tree.DeleteItem(a);
    EXPECT_EQ(tree.GetSelectedItem(), server);

    const std::size_t servers = tree.Records().ServerItemCount();
    tree.DeleteItem(server);
    EXPECT_EQ(tree.Records().ServerItemCount(), servers - 1);
    EXPECT_EQ(tree.GetSelectedItem(), first);
    EXPECT_FALSE(tree.Contains(server));
    EXPECT_EQ(listener.events,
              QStringList({QStringLiteral("select 0 %1").arg(b), QStringLiteral("delete %1").arg(b),
                           QStringLiteral("select %1 %2").arg(b).arg(a), QStringLiteral("delete %1").arg(a),
                           QStringLiteral("select %1 %2").arg(a).arg(server), QStringLiteral("delete %1").arg(server),
                           QStringLiteral("select %1 %2").arg(server).arg(first)}));
    tree.RemoveListener(&listener);
}

TEST_F(ServerTreeModel, DestroyingTheTreeDestroysEveryRecordAndIdsAreNeverReused)
{
    struct Counted : CItemAttachment
    {
        explicit Counted(int& count) : count(count) { ++count; }
        ~Counted() override { --count; }
        int& count;
    };
    int alive = 0;
    CTestAttachmentMaker maker;
    maker.connection = maker.logFile = maker.chatSocket = [&alive](ItemId) { return std::make_unique<Counted>(alive); };
    ItemId last = kNoItem;
    {
        CServerTree other{settings, &maker};
        const ItemId server = other.AddItem(kTreeRoot, QStringLiteral("Net"), kKindServerDisconnected);
        last = other.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
        other.AddItem(server, QStringLiteral("@x"), kKindDccChatClosed);
        EXPECT_EQ(other.Records().ServerItemCount(), 1u);
        EXPECT_EQ(other.Records().ChannelItemCount(), 2u);
        EXPECT_EQ(alive, 4) << "a connection, two log files and a chat socket";
        EXPECT_EQ(tree.Records().ServerItemCount(), 0u) << "each tree has records of its own";
    }
    EXPECT_EQ(alive, 0);
    EXPECT_GT(Server(QStringLiteral("Net")), last);
}
