#include "app/drag_drop/drag_payloads.h"
#include "app/drag_drop/drag_source.h"
#include "app/server_list/server_list.h"
#include "app/server_list/server_list_delegate.h"
#include "app/server_list/server_tree_item_model.h"
#include "app/server_list/state_icons.h"
#include "core/records/items_file.h"
#include "core/server_tree/server_tree.h"
#include "core/server_tree/tree_actions.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"

#include "support/event_wait.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct RecordingTreeCommands : IServerListCommands
{
    struct Menu
    {
        TreeContextMenu menu;
        QPoint at;
        QRect avoid;
        ItemId current;
    };

    explicit RecordingTreeCommands(const CServerTree& tree) : tree(tree) {}
    void RunCommand(unsigned commandId) override
    {
        commands.push_back(commandId);
        currents.push_back(tree.GetCurrentItem());
    }
    void TrackContextMenu(TreeContextMenu menu, QPoint globalPoint, QRect avoid) override
    {
        menus.push_back({menu, globalPoint, avoid, tree.GetCurrentItem()});
    }

    const CServerTree& tree;
    std::vector<unsigned> commands;
    std::vector<ItemId> currents; // the current item when each command ran
    std::vector<Menu> menus;
};

// Sends the events of a drag that enters the viewport at a point and moves there; the action answered.
Qt::DropAction DragOver(QWidget* viewport, const QMimeData& data, QPoint point,
                        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
{
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
}

// A drop is delivered to the target of the drag's last enter, as in a real drag: the drag enters
// first at enterAt (by default at the drop point).
Qt::DropAction Drop(QWidget* viewport, const QMimeData& data, QPoint point,
                    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction, std::optional<QPoint> enterAt = {})
{
    QDragEnterEvent enter(enterAt.value_or(point), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(point), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

void Leave(QWidget* viewport)
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(viewport, &leave);
}

void Mouse(QWidget* viewport, QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::LeftButton, held, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

void DoubleClick(QWidget* viewport, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Mouse(viewport, QEvent::MouseButtonPress, point, modifiers);
    Mouse(viewport, QEvent::MouseButtonRelease, point, modifiers);
    Mouse(viewport, QEvent::MouseButtonDblClick, point, modifiers);
    Mouse(viewport, QEvent::MouseButtonRelease, point, modifiers);
}

std::unique_ptr<CInProcessDragData> UsersData(ItemId source, const QStringList& nicks)
{
    auto data = std::make_unique<CInProcessDragData>();
    data->setData(kListItemFormat, EncodeListItemPayload(source, nicks));
    return data;
}

std::unique_ptr<CInProcessDragData> TreeItemData(ItemId item)
{
    auto data = std::make_unique<CInProcessDragData>();
    data->setData(kTreeItemFormat, EncodeTreeItemPayload(item));
    return data;
}

class ServerListWidget : public ::testing::Test
{
protected:
    ServerListWidget()
    {
        settings.channelList.sortType = 3;
        settings.channelList.actionOnOfflineServer = 1;
        settings.channelList.actionOnOnlineServer = 0;
        settings.channelList.actionOnOfflineChannel = 0;
        settings.channelList.actionOnOnlineChannel = 2;
        settings.logView.channelLogMaxLines = 2000;
    }

    void SetUp() override
    {
        list = std::make_unique<CServerList>(
            tree, settings, commands,
            [this](ItemId server, const QString& line) {
                sent << QStringLiteral("%1 %2").arg(server).arg(line);
                return true;
            },
            folder.Path(QStringLiteral("items.ini")));
        list->resize(300, 400);
        list->show();
        QCoreApplication::processEvents();
    }

    ItemId Server(const QString& name, int kind = kKindServerDisconnected)
    {
        return tree.AddItem(kTreeRoot, name, kind);
    }

    // The labels of a parent's children in the order the view shows them, top to bottom.
    QStringList Shown(ItemId parent)
    {
        const QModelIndex parentIndex = parent == kTreeRoot ? QModelIndex() : list->ItemModel().IndexOf(parent);
        std::vector<std::pair<int, QString>> rows;
        for (int row = 0; row < list->ItemModel().rowCount(parentIndex); ++row) {
            const QModelIndex index = list->ItemModel().index(row, 0, parentIndex);
            rows.emplace_back(list->visualRect(index).top(), index.data().toString());
        }
        std::sort(rows.begin(), rows.end());
        QStringList labels;
        for (const auto& row : rows)
            labels << row.second;
        return labels;
    }

    QPoint Centre(ItemId item) { return list->ItemRect(item).center(); }
    QPoint UpperHalf(ItemId item) { return list->ItemRect(item).topLeft() + QPoint(40, 2); }
    QPoint LowerHalf(ItemId item) { return list->ItemRect(item).bottomLeft() + QPoint(40, -2); }
    QWidget* Viewport() { return list->viewport(); }

    TempFolder folder;
    CSettings settings;
    CServerTree tree{settings};
    CUserListModel users{tree, settings, [](ItemId, const QString&) { return true; }};
    RecordingTreeCommands commands{tree};
    QStringList sent; // "server line"
    std::unique_ptr<CServerList> list;
};

TEST_F(ServerListWidget, ShowsTheTreeWithoutDecorationsOrHeaderAndFollowsItsSelectionAndExpansion)
{
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_FALSE(list->expandsOnDoubleClick());
    const ItemId server = Server(QStringLiteral("net"));
    const ItemId channel = tree.AddItem(server, QStringLiteral("#a"), kKindChannelNotJoined);
    EXPECT_TRUE(list->isExpanded(list->ItemModel().IndexOf(server)));
    EXPECT_EQ(Shown(server), QStringList{QStringLiteral("#a")});
    tree.SelectItem(channel);
    EXPECT_EQ(CServerTreeItemModel::ItemOf(list->currentIndex()), channel);
    tree.Expand(server, false);
    EXPECT_FALSE(list->isExpanded(list->ItemModel().IndexOf(server)));
    list->expand(list->ItemModel().IndexOf(server));
    EXPECT_TRUE(tree.IsExpanded(server));

    // A click selects the item in the tree model at once.
    const ItemId other = tree.AddItem(server, QStringLiteral("#b"), kKindChannelNotJoined);
    Mouse(Viewport(), QEvent::MouseButtonPress, Centre(other));
    EXPECT_EQ(tree.GetSelectedItem(), other);
    Mouse(Viewport(), QEvent::MouseButtonRelease, Centre(other));

    // Deleting the selected item passes the selection on as the tree model decides.
    tree.DeleteItem(other);
    EXPECT_EQ(tree.GetSelectedItem(), channel);
    EXPECT_EQ(CServerTreeItemModel::ItemOf(list->currentIndex()), channel);
    EXPECT_EQ(Shown(server), QStringList{QStringLiteral("#a")});
    tree.DeleteAllItems();
    EXPECT_EQ(list->ItemModel().rowCount(), 0);
}

TEST_F(ServerListWidget, LabelsCountUnreadLinesOrUsers)
{
    const ItemId server = Server(QStringLiteral("net"));
    const ItemId channel = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
    const QModelIndex index = list->ItemModel().IndexOf(channel);
    EXPECT_EQ(index.data().toString(), QStringLiteral("#a"));
    for (int i = 0; i < 3; ++i)
        tree.AddUnread(channel, 1);
    EXPECT_EQ(list->ItemModel().IndexOf(channel).data().toString(), QStringLiteral("#a (3)"));

    tree.AddUnread(channel, 0);
    for (const char* nick : {"alice", "bob", "carol"})
        users.AddUser(channel, QString::fromLatin1(nick));
    CChannelListTheme theme = DefaultChannelListTheme();
    theme.formatNormal = QStringLiteral("%c (%p)");
    list->ApplyTheme(theme);
    EXPECT_EQ(list->ItemModel().IndexOf(channel).data().toString(), QStringLiteral("#a (3)"));
}

TEST_F(ServerListWidget, PaintsEachItemInTheColourPairOfItsState)
{
    CChannelListTheme theme = DefaultChannelListTheme();
    theme.colors[ChannelListNormal] = {0x000000, 0xF0F0F0};
    theme.colors[ChannelListSelect] = {0xFFFFFF, 0x802010};
    theme.colors[ChannelListUnread] = {0x0000FF, 0x10C010};
    theme.colors[ChannelListKeyword] = {0xFFFFFF, 0x1010C0};
    list->ApplyTheme(theme);
    const ItemId server = Server(QStringLiteral("net"));
    const ItemId plain = tree.AddItem(server, QStringLiteral("#plain"), kKindChannelJoined);
    const ItemId unread = tree.AddItem(server, QStringLiteral("#unread"), kKindChannelJoined);
    const ItemId keyword = tree.AddItem(server, QStringLiteral("#keyword"), kKindChannelJoined);
    tree.AddUnread(unread, 2);
    tree.AddUnread(keyword, kUnreadKeywordFlag | 1);
    tree.SelectItem(server);
    QCoreApplication::processEvents();

    const QImage image = Viewport()->grab().toImage();
    auto backAt = [&](ItemId item) {
        const QRect row = list->ItemRect(item);
        return image.pixelColor(row.right() - 4, row.center().y());
    };
    EXPECT_EQ(backAt(server), ToQColor(0x802010));
    EXPECT_EQ(backAt(plain), ToQColor(0xF0F0F0));
    EXPECT_EQ(backAt(unread), ToQColor(0x10C010));
    EXPECT_EQ(backAt(keyword), ToQColor(0x1010C0));
    // The indentation of the children takes the row's colour too.
    EXPECT_EQ(image.pixelColor(2, list->ItemRect(unread).center().y()), ToQColor(0x10C010));
    EXPECT_GE(list->ItemRect(plain).height(), kStateIconSize);
}

TEST_F(ServerListWidget, StateImagesAreDistinctForEveryKind)
{
    QSet<QByteArray> images;
    for (int kind = kKindServerRegistered; kind <= kKindDccChatClosed; ++kind) {
        const QPixmap icon = TreeStateIcon(kind);
        ASSERT_EQ(icon.size(), QSize(kStateIconSize, kStateIconSize)) << kind;
        const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
        images.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(images.size(), kKindDccChatClosed - kKindServerRegistered + 1);
    EXPECT_TRUE(TreeStateIcon(kKindNone).isNull());
    EXPECT_TRUE(TreeStateIcon(15).isNull());
}

TEST_F(ServerListWidget, SortsChannelsThenTalksThenDccChatsUnderEveryOrder)
{
    const struct
    {
        int sortType;
        QStringList order;
    } cases[] = {
        {0,
         {QStringLiteral("#a"), QStringLiteral("#B"), QStringLiteral("#c"), QStringLiteral("amy"),
          QStringLiteral("zed"), QStringLiteral("@x")}},
        {2,
         {QStringLiteral("#c (5)"), QStringLiteral("#a (1)"), QStringLiteral("#B"), QStringLiteral("amy"),
          QStringLiteral("zed"), QStringLiteral("@x")}},
        {3,
         {QStringLiteral("#c"), QStringLiteral("#a"), QStringLiteral("#B"), QStringLiteral("zed"),
          QStringLiteral("amy"), QStringLiteral("@x")}},
    };
    for (const auto& c : cases) {
        settings.channelList.sortType = c.sortType;
        const ItemId server = Server(QStringLiteral("net%1").arg(c.sortType));
        tree.AddItem(server, QStringLiteral("zed"), kKindTalkOpen);
        tree.AddItem(server, QStringLiteral("@x"), kKindDccChatClosed);
        const ItemId b = tree.AddItem(server, QStringLiteral("#c"), kKindChannelJoined);
        const ItemId a = tree.AddItem(server, QStringLiteral("#a"), kKindChannelJoined);
        tree.AddItem(server, QStringLiteral("#B"), kKindChannelNotJoined);
        tree.AddItem(server, QStringLiteral("amy"), kKindTalkOffline);
        if (c.sortType == 2) {
            tree.AddUnread(a, 1);
            tree.AddUnread(b, 5);
        }
        EXPECT_EQ(Shown(server), c.order) << c.sortType;
    }
}

TEST_F(ServerListWidget, ServersByKindPutRegisteredFirstThenConnectingThenDisconnected)
{
    settings.channelList.sortType = 1;
    const ItemId first = Server(QStringLiteral("first"), kKindServerDisconnected);
    Server(QStringLiteral("second"), kKindServerRegistered);
    Server(QStringLiteral("third"), kKindServerConnecting);
    EXPECT_EQ(Shown(kTreeRoot),
              QStringList({QStringLiteral("second"), QStringLiteral("third"), QStringLiteral("first")}));
    tree.SetItemKind(first, kKindServerRegistered);
    EXPECT_EQ(Shown(kTreeRoot),
              QStringList({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

TEST_F(ServerListWidget, DoubleClickRunsTheActionOfTheItemKind)
{
    const ItemId offline = Server(QStringLiteral("offline"));
    const ItemId online = Server(QStringLiteral("online"), kKindServerRegistered);
    const ItemId left = tree.AddItem(offline, QStringLiteral("#left"), kKindChannelNotJoined);
    const ItemId pending = tree.AddItem(offline, QStringLiteral("#pending"), kKindChannelJoinPending);
    const ItemId joined = tree.AddItem(online, QStringLiteral("#joined"), kKindChannelJoined);
    const ItemId talk = tree.AddItem(online, QStringLiteral("amy"), kKindTalkOpen);

    DoubleClick(Viewport(), Centre(offline));
    DoubleClick(Viewport(), Centre(left));
    DoubleClick(Viewport(), Centre(pending));
    DoubleClick(Viewport(), Centre(joined)); // ActionOnOnlineChannel 2: nothing
    DoubleClick(Viewport(), Centre(talk));
    DoubleClick(Viewport(), Centre(offline), Qt::AltModifier);
    DoubleClick(Viewport(), Centre(left), Qt::AltModifier);
    DoubleClick(Viewport(), Centre(talk), Qt::AltModifier);
    EXPECT_EQ(commands.commands, std::vector<unsigned>({kCommandServerConnect, kCommandChannelJoin, kCommandServerSetup,
                                                        kCommandChannelSetup}));
    // Each command finds its item current.
    EXPECT_EQ(commands.currents, std::vector<ItemId>({offline, left, offline, left}));

    // An online server with ActionOnOnlineServer 0 opens or closes; the view never does it by itself.
    ASSERT_TRUE(tree.IsExpanded(online));
    DoubleClick(Viewport(), Centre(online));
    EXPECT_FALSE(tree.IsExpanded(online));
    EXPECT_FALSE(list->isExpanded(list->ItemModel().IndexOf(online)));
    DoubleClick(Viewport(), Centre(online));
    EXPECT_TRUE(tree.IsExpanded(online));
    EXPECT_EQ(commands.commands.size(), 4u);
}

TEST_F(ServerListWidget, ContextMenuMarksTheClickedItemUntilTheMenuHasBeenHandled)
{
    const ItemId server = Server(QStringLiteral("net"));
    const ItemId channel = tree.AddItem(server, QStringLiteral("#a"), kKindChannelNotJoined);
    tree.SelectItem(server);

    const QPoint at = Centre(channel);
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, Viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(Viewport(), &mouse);
    ASSERT_EQ(commands.menus.size(), 1u);
    EXPECT_EQ(commands.menus[0].menu, TreeContextMenu::Channel);
    EXPECT_EQ(commands.menus[0].current, channel);
    EXPECT_EQ(commands.menus[0].at, Viewport()->mapToGlobal(at));
    EXPECT_EQ(tree.GetSelectedItem(), server);
    // The mark goes once the posted request is handled, after whatever the menu sent.
    EXPECT_EQ(tree.GetDropHighlight(), channel);
    ASSERT_TRUE(WaitUntil([&] { return tree.GetDropHighlight() == kNoItem; }));

    const QPoint empty(150, 390);
    QContextMenuEvent nothing(QContextMenuEvent::Mouse, empty, Viewport()->mapToGlobal(empty));
    QCoreApplication::sendEvent(Viewport(), &nothing);
    EXPECT_EQ(commands.menus.back().menu, TreeContextMenu::NoItem);

    // From the keyboard: the selected item's menu, below its label, leaving the label uncovered.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(Viewport(), &key);
    const QRect label = list->LabelRect(server);
    EXPECT_EQ(commands.menus.back().menu, TreeContextMenu::Server);
    EXPECT_EQ(commands.menus.back().avoid, QRect(Viewport()->mapToGlobal(label.topLeft()), label.size()));
    EXPECT_EQ(commands.menus.back().at.y(), Viewport()->mapToGlobal(label.bottomLeft()).y() + 1);
}

TEST_F(ServerListWidget, ReordersByDragOnlyInTheManualOrderAndWritesTheItemsFile)
{
    const ItemId server = Server(QStringLiteral("net"));
    const ItemId a = tree.AddItem(server, QStringLiteral("#a"), kKindChannelNotJoined);
    const ItemId b = tree.AddItem(server, QStringLiteral("#b"), kKindChannelNotJoined);
    const ItemId c = tree.AddItem(server, QStringLiteral("#c"), kKindChannelNotJoined);

    std::unique_ptr<CInProcessDragData> data = list->MakeDragData(a);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(DecodeTreeItemPayload(data->data(kTreeItemFormat)), a);
    EXPECT_EQ(DragOver(Viewport(), *data, LowerHalf(c)), Qt::MoveAction);
    EXPECT_EQ(list->InsertMarkItem(), c);
    EXPECT_TRUE(list->InsertMarkBelow());
    EXPECT_EQ(DragOver(Viewport(), *data, UpperHalf(c)), Qt::MoveAction);
    EXPECT_FALSE(list->InsertMarkBelow());
    // Over itself: no drop, no mark.
    EXPECT_EQ(DragOver(Viewport(), *data, Centre(a)), Qt::IgnoreAction);
    EXPECT_EQ(list->InsertMarkItem(), kNoItem);

    EXPECT_EQ(Drop(Viewport(), *data, LowerHalf(c)), Qt::MoveAction);
    EXPECT_EQ(list->InsertMarkItem(), kNoItem);
    EXPECT_EQ(Shown(server), QStringList({QStringLiteral("#b"), QStringLiteral("#c"), QStringLiteral("#a")}));
    EXPECT_EQ(Drop(Viewport(), *list->MakeDragData(a), UpperHalf(b)), Qt::MoveAction);
    EXPECT_EQ(Shown(server), QStringList({QStringLiteral("#a"), QStringLiteral("#b"), QStringLiteral("#c")}));
    EXPECT_EQ(Drop(Viewport(), *list->MakeDragData(c), UpperHalf(a)), Qt::MoveAction);

    CSettings loadedSettings;
    loadedSettings.channelList.sortType = 3;
    CServerTree loaded(loadedSettings);
    LoadItems(loaded, folder.Path(QStringLiteral("items.ini")));
    ASSERT_EQ(loaded.GetRootItems().size(), 1u);
    QStringList saved;
    for (ItemId child : loaded.GetChildItems(loaded.GetRootItems()[0]))
        saved << loaded.GetItemText(child);
    EXPECT_EQ(saved, QStringList({QStringLiteral("#c"), QStringLiteral("#a"), QStringLiteral("#b")}));

    // Under any other order an item cannot be dragged, and forged drag data places nothing.
    for (int sortType : {0, 1, 2}) {
        settings.channelList.sortType = sortType;
        EXPECT_EQ(list->MakeDragData(b), nullptr);
        const auto forged = TreeItemData(b);
        EXPECT_EQ(DragOver(Viewport(), *forged, LowerHalf(c)), Qt::IgnoreAction);
        EXPECT_EQ(Drop(Viewport(), *forged, LowerHalf(c)), Qt::IgnoreAction);
    }
    settings.channelList.sortType = 3;
    EXPECT_EQ(Shown(server), QStringList({QStringLiteral("#c"), QStringLiteral("#a"), QStringLiteral("#b")}));
}

TEST_F(ServerListWidget, DropsThatAreNotOnASiblingOrNotFromThisProcessPlaceNothing)
{
    const ItemId first = Server(QStringLiteral("first"));
    const ItemId a = tree.AddItem(first, QStringLiteral("#a"), kKindChannelNotJoined);
    const ItemId b = tree.AddItem(first, QStringLiteral("#b"), kKindChannelNotJoined);
    const ItemId second = Server(QStringLiteral("second"));
    const ItemId other = tree.AddItem(second, QStringLiteral("#other"), kKindChannelNotJoined);
    const QStringList before = Shown(first);

    // A channel over a channel of another server, or over a server: the check is made again at the
    // drop, so dropping there without a drag move reorders nothing either.
    const auto data = list->MakeDragData(a);
    for (QPoint at : {LowerHalf(other), UpperHalf(second), QPoint(150, 390)}) {
        EXPECT_EQ(DragOver(Viewport(), *data, at), Qt::IgnoreAction);
        EXPECT_EQ(Drop(Viewport(), *data, at), Qt::IgnoreAction);
        EXPECT_EQ(Drop(Viewport(), *data, at, Qt::MoveAction, LowerHalf(b)), Qt::IgnoreAction);
    }
    // The same bytes from another program, a deleted item, short bytes.
    QMimeData outside;
    outside.setData(kTreeItemFormat, EncodeTreeItemPayload(a));
    EXPECT_EQ(DragOver(Viewport(), outside, LowerHalf(b)), Qt::IgnoreAction);
    EXPECT_EQ(Drop(Viewport(), outside, LowerHalf(b)), Qt::IgnoreAction);
    const ItemId gone = tree.AddItem(first, QStringLiteral("#gone"), kKindChannelNotJoined);
    const auto stale = TreeItemData(gone);
    tree.DeleteItem(gone);
    EXPECT_EQ(Drop(Viewport(), *stale, LowerHalf(b)), Qt::IgnoreAction);
    CInProcessDragData shortData;
    shortData.setData(kTreeItemFormat, QByteArray("\x01\x00", 2));
    EXPECT_EQ(Drop(Viewport(), shortData, LowerHalf(b)), Qt::IgnoreAction);
    // Data of neither format.
    CInProcessDragData text;
    text.setText(QStringLiteral("#a"));
    EXPECT_EQ(DragOver(Viewport(), text, LowerHalf(b)), Qt::IgnoreAction);
    EXPECT_EQ(Drop(Viewport(), text, LowerHalf(b)), Qt::IgnoreAction);

    EXPECT_EQ(Shown(first), before);
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("items.ini"))));
}

TEST_F(ServerListWidget, UsersAreInvitedOnlyToAJoinedSiblingOfTheirJoinedChannel)
{
    const ItemId net = Server(QStringLiteral("net"), kKindServerRegistered);
    const ItemId source = tree.AddItem(net, QStringLiteral("#source"), kKindChannelJoined);
    const ItemId target = tree.AddItem(net, QStringLiteral("#target"), kKindChannelJoined);
    const ItemId notJoined = tree.AddItem(net, QStringLiteral("#idle"), kKindChannelNotJoined);
    const ItemId far = Server(QStringLiteral("far"), kKindServerRegistered);
    const ItemId elsewhere = tree.AddItem(far, QStringLiteral("#elsewhere"), kKindChannelJoined);
    tree.Records().FindChannelItem(target)->status.joinedName = QStringLiteral("#Target");
    tree.Records().FindChannelItem(elsewhere)->status.joinedName = QStringLiteral("#elsewhere");

    const auto data = UsersData(source, {QStringLiteral("alice"), QStringLiteral("bad nick"), QStringLiteral("x\rQUIT"),
                                         QStringLiteral("bob")});
    for (ItemId refused : {source, notJoined, elsewhere, net}) {
        EXPECT_EQ(DragOver(Viewport(), *data, Centre(refused)), Qt::IgnoreAction);
        EXPECT_EQ(tree.GetDropHighlight(), kNoItem);
        EXPECT_EQ(Drop(Viewport(), *data, Centre(refused)), Qt::IgnoreAction);
    }
    EXPECT_TRUE(sent.isEmpty());

    EXPECT_EQ(DragOver(Viewport(), *data, Centre(target)), Qt::CopyAction);
    EXPECT_EQ(tree.GetDropHighlight(), target);
    Leave(Viewport());
    EXPECT_EQ(tree.GetDropHighlight(), kNoItem);
    EXPECT_EQ(DragOver(Viewport(), *data, Centre(target)), Qt::CopyAction);
    EXPECT_EQ(Drop(Viewport(), *data, Centre(target)), Qt::CopyAction);
    EXPECT_EQ(tree.GetDropHighlight(), kNoItem);
    // Nicks that would break the line are refused before any command.
    EXPECT_EQ(sent, QStringList({QStringLiteral("%1 INVITE alice #Target").arg(net),
                                 QStringLiteral("%1 INVITE bob #Target").arg(net)}));

    // Without a joined name nothing is sent; a source that is no longer joined is refused.
    sent.clear();
    tree.Records().FindChannelItem(target)->status.joinedName.clear();
    EXPECT_EQ(Drop(Viewport(), *data, Centre(target)), Qt::CopyAction);
    EXPECT_TRUE(sent.isEmpty());
    tree.SetItemKind(source, kKindChannelLeft);
    EXPECT_EQ(Drop(Viewport(), *data, Centre(target)), Qt::IgnoreAction);
    // Users from another program are refused.
    QMimeData outside;
    outside.setData(kListItemFormat, EncodeListItemPayload(source, {QStringLiteral("alice")}));
    tree.SetItemKind(source, kKindChannelJoined);
    EXPECT_EQ(DragOver(Viewport(), outside, Centre(target)), Qt::IgnoreAction);
    EXPECT_EQ(Drop(Viewport(), outside, Centre(target)), Qt::IgnoreAction);
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
