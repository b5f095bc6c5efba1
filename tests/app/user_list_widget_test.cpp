#include "app/drag_drop/drag_payloads.h"
#include "app/user_list/user_level_icons.h"
#include "app/user_list/user_list.h"
#include "app/user_list/user_list_item_model.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct RecordingUserCommands : IUserListCommands
{
    std::vector<unsigned> commands;
    std::vector<std::pair<QPoint, QRect>> menus;
    void RunCommand(unsigned commandId) override { commands.push_back(commandId); }
    void TrackUserMenu(QPoint globalPoint, QRect avoid) override { menus.emplace_back(globalPoint, avoid); }
};

struct RecordingSendTasks : IDccSendTasks
{
    QStringList tasks; // "server nick path"
    void AddSendTask(ItemId server, const QString& nick, const QString& path) override
    {
        tasks << QStringLiteral("%1 %2 %3").arg(server).arg(nick, path);
    }
};

class UserListWidget : public ::testing::Test
{
protected:
    UserListWidget()
    {
        settings.userList.sortType = 3;
        settings.userList.actionOnDoubleClick = 1;
        settings.userGroups[0].masks = QStringList{QStringLiteral("g1*!*@*")};
        settings.userGroups[0].policy = 0;
        settings.userGroups[1].masks = QStringList{QStringLiteral("g2*!*@*")};
        settings.userGroups[1].policy = kPolicyIgnore;
        settings.userGroups[2].masks = QStringList{QStringLiteral("g3*!*@*")};
    }

    void SetUp() override
    {
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        tree.Records().FindServerItem(server)->status.currentNick = QStringLiteral("me");
        channel = tree.AddItem(server, QStringLiteral("#c"), kKindChannelJoined);
        widget = std::make_unique<CUserList>(tree, users, settings, commands, sendTasks);
        widget->resize(200, 300);
        widget->show();
        tree.SelectItem(channel);
        for (const char* entry : {"amy!a@h", "@zed!z@h", "+g1b!b@h", "@g1a!a@h", "@g2x!x@h", "g3y!y@h", "me!m@h"})
            users.AddUser(channel, QString::fromLatin1(entry));
        QCoreApplication::processEvents();
    }

    // The nicks in the order the view on show puts them, top to bottom, then left to right.
    QStringList Shown()
    {
        QAbstractItemView* view = widget->CurrentView();
        std::vector<std::tuple<int, int, QString>> rows;
        for (int row = 0; row < widget->ItemModel().rowCount(); ++row) {
            const QModelIndex index = widget->ItemModel().index(row, 0);
            const QRect rect = view->visualRect(index);
            rows.emplace_back(rect.left(), rect.top(), index.data(CUserListItemModel::NickRole).toString());
        }
        std::sort(rows.begin(), rows.end());
        QStringList nicks;
        for (const auto& row : rows)
            nicks << std::get<2>(row);
        return nicks;
    }

    QRect RowRect(const QString& nick)
    {
        return widget->CurrentView()->visualRect(widget->ItemModel().index(widget->ItemModel().RowOf(nick), 0));
    }
    QWidget* Viewport() { return widget->CurrentView()->viewport(); }
    void Select(const QStringList& nicks)
    {
        QItemSelectionModel* selection = widget->CurrentView()->selectionModel();
        selection->clear();
        for (const QString& nick : nicks)
            selection->select(widget->ItemModel().index(widget->ItemModel().RowOf(nick), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->setCurrentIndex(widget->ItemModel().index(widget->ItemModel().RowOf(nicks.value(0)), 0),
                                   QItemSelectionModel::NoUpdate);
    }

    CSettings settings;
    CServerTree tree{settings};
    QStringList sent;
    CUserListModel users{tree, settings, [this](ItemId, const QString& line) {
                             sent << line;
                             return true;
                         }};
    RecordingUserCommands commands;
    RecordingSendTasks sendTasks;
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
    std::unique_ptr<CUserList> widget;
};

TEST_F(UserListWidget, SortsOwnNickFirstThenGroupsThenTheUngroupedThenIgnoredGroups)
{
    EXPECT_EQ(Shown(),
              QStringList({QStringLiteral("me"), QStringLiteral("g1a"), QStringLiteral("g1b"), QStringLiteral("g3y"),
                           QStringLiteral("zed"), QStringLiteral("amy"), QStringLiteral("g2x")}));
    settings.userList.sortType = 0;
    users.Sort();
    EXPECT_EQ(Shown(),
              QStringList({QStringLiteral("amy"), QStringLiteral("g1a"), QStringLiteral("g1b"), QStringLiteral("g2x"),
                           QStringLiteral("g3y"), QStringLiteral("me"), QStringLiteral("zed")}));
}

TEST_F(UserListWidget, FollowsTheRowsOfTheModelAndKeepsTheSelectionWhenSortedAgain)
{
    Select({QStringLiteral("amy")});
    users.SetUserLevel(channel, QStringLiteral("amy"), kLevelOwner, true);
    EXPECT_EQ(Shown().indexOf(QStringLiteral("amy")), 4);
    EXPECT_EQ(widget->SelectedNicks(), QStringList{QStringLiteral("amy")});
    EXPECT_EQ(widget->ItemModel()
                  .index(widget->ItemModel().RowOf(QStringLiteral("amy")), 0)
                  .data(CUserListItemModel::LevelRole)
                  .toInt(),
              kLevelOwner);

    users.AddUser(channel, QStringLiteral("newbie!n@h"), false);
    EXPECT_EQ(widget->ItemModel().rowCount(), 8);
    EXPECT_EQ(Shown().last(), QStringLiteral("newbie"));
    users.RemoveUser(channel, QStringLiteral("zed"));
    EXPECT_EQ(widget->ItemModel().rowCount(), 7);
    EXPECT_EQ(widget->ItemModel().RowOf(QStringLiteral("zed")), -1);
    EXPECT_EQ(widget->SelectedNicks(), QStringList{QStringLiteral("amy")});
    users.RenameUser(server, QStringLiteral("amy"), QStringLiteral("amelia"));
    EXPECT_EQ(widget->ItemModel().rowCount(), 7);
    EXPECT_NE(widget->ItemModel().RowOf(QStringLiteral("amelia")), -1);

    // Another item shown starts with no selection.
    const ItemId other = tree.AddItem(server, QStringLiteral("#other"), kKindChannelJoined);
    users.AddUser(other, QStringLiteral("amelia"));
    tree.SelectItem(other);
    EXPECT_EQ(widget->ItemModel().rowCount(), 1);
    EXPECT_TRUE(widget->SelectedNicks().isEmpty());
}

TEST_F(UserListWidget, LaysTheRowsOutByTheDockSide)
{
    for (int i = 0; i < 30; ++i)
        users.AddUser(channel, QStringLiteral("user%1").arg(i, 2, 10, QChar(u'0')));
    widget->resize(400, 120);
    widget->SetDockSide(8);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->Layout(), UserListLayout::Columns);
    EXPECT_EQ(widget->CurrentView(), widget->ColumnsView());
    EXPECT_TRUE(widget->ColumnsView()->isVisible());
    QSet<int> columns;
    for (int row = 0; row < widget->ItemModel().rowCount(); ++row)
        columns.insert(widget->ColumnsView()->visualRect(widget->ItemModel().index(row, 0)).left());
    EXPECT_GT(columns.size(), 2);
    const QFontMetrics metrics(widget->ColumnsView()->font());
    EXPECT_EQ(widget->ColumnsView()->gridSize().width(), CUserList::kColumnCharacters * metrics.averageCharWidth());

    widget->SetDockSide(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->CurrentView(), widget->ReportView());
    EXPECT_TRUE(widget->ReportView()->isHeaderHidden());
    EXPECT_TRUE(widget->ReportView()->isColumnHidden(1));
    EXPECT_EQ(widget->ReportView()->columnWidth(0), widget->ReportView()->viewport()->width());
    columns.clear();
    for (int row = 0; row < widget->ItemModel().rowCount(); ++row)
        columns.insert(widget->ReportView()->visualRect(widget->ItemModel().index(row, 0)).left());
    EXPECT_EQ(columns.size(), 1);

    // With ShowAddress, or NoChangeStyle, the bottom keeps the report; the address has a column.
    settings.userList.showAddress = 1;
    widget->SetDockSide(8);
    EXPECT_EQ(widget->Layout(), UserListLayout::Report);
    EXPECT_FALSE(widget->ReportView()->isHeaderHidden());
    EXPECT_FALSE(widget->ReportView()->isColumnHidden(1));
    EXPECT_EQ(widget->ReportView()->columnWidth(0), CUserList::kDefaultNickWidth);
    EXPECT_EQ(widget->ReportView()->columnWidth(1), CUserList::kDefaultAddressWidth);
    EXPECT_EQ(widget->ItemModel().headerData(0, Qt::Horizontal).toString(), QStringLiteral("ニックネーム"));
    EXPECT_EQ(widget->ItemModel().headerData(1, Qt::Horizontal).toString(), QStringLiteral("アドレス"));
    EXPECT_EQ(widget->ItemModel().index(widget->ItemModel().RowOf(QStringLiteral("amy")), 1).data().toString(),
              QStringLiteral("a@h"));
    settings.userList.showAddress = 0;
    settings.userList.noChangeStyle = 1;
    widget->SetDockSide(2);
    EXPECT_EQ(widget->Layout(), UserListLayout::Report);
}

TEST_F(UserListWidget, PaintsRowsInTheirGroupColours)
{
    CUserListTheme theme = DefaultUserListTheme();
    theme.colors[UserListNormal] = {0x000000, 0xF0F0F0};
    theme.colors[UserListSelect] = {0xFFFFFF, 0x802010};
    theme.colors[UserListMyself] = {0x000000, 0x10C0C0};
    theme.colors[UserListGroup1] = {0x000000, 0x10C010};
    theme.colors[UserListGroup1 + 2] = {0x000000, 0xC01010};
    widget->ApplyTheme(theme);
    Select({QStringLiteral("zed")});
    QCoreApplication::processEvents();
    const QImage image = Viewport()->grab().toImage();
    auto backOf = [&](const QString& nick) {
        const QRect row = RowRect(nick);
        return image.pixelColor(row.right() - 3, row.center().y());
    };
    EXPECT_EQ(backOf(QStringLiteral("me")), ToQColor(0x10C0C0));
    EXPECT_EQ(backOf(QStringLiteral("g1a")), ToQColor(0x10C010));
    EXPECT_EQ(backOf(QStringLiteral("g3y")), ToQColor(0xC01010));
    EXPECT_EQ(backOf(QStringLiteral("amy")), ToQColor(0xF0F0F0));
    EXPECT_EQ(backOf(QStringLiteral("zed")), ToQColor(0x802010));
}

TEST_F(UserListWidget, LevelImagesAreDistinctInBothStrips)
{
    QSet<QByteArray> images;
    for (bool other : {false, true})
        for (int level = 0; level < kUserLevelCount; ++level) {
            const QImage image = UserLevelIcon(level, other).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(image.size(), QSize(kUserIconSize, kUserIconSize));
            images.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
    EXPECT_EQ(images.size(), 2 * kUserLevelCount);
    EXPECT_TRUE(UserLevelIcon(6).isNull());
    EXPECT_TRUE(UserLevelIcon(-1).isNull());
}

TEST_F(UserListWidget, DoubleClickRunsTheChosenCommand)
{
    const QPoint at = RowRect(QStringLiteral("amy")).center();
    auto doubleClick = [&](QPoint point) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(point), QPointF(Viewport()->mapToGlobal(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &event);
    };
    doubleClick(at);
    settings.userList.actionOnDoubleClick = 0;
    doubleClick(at);
    settings.userList.actionOnDoubleClick = 2;
    doubleClick(at);
    settings.userList.actionOnDoubleClick = 3;
    doubleClick(at);
    settings.userList.actionOnDoubleClick = 1;
    doubleClick(QPoint(100, 290)); // below the rows
    EXPECT_EQ(commands.commands, std::vector<unsigned>({kCommandUserWhois, kCommandUserTalk, kCommandUserCopyIp}));
}

TEST_F(UserListWidget, ContextMenuNeedsASelectedRow)
{
    const QPoint at = RowRect(QStringLiteral("amy")).center();
    widget->CurrentView()->selectionModel()->clear();
    QContextMenuEvent none(QContextMenuEvent::Mouse, at, Viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(Viewport(), &none);
    EXPECT_TRUE(commands.menus.empty());

    Select({QStringLiteral("amy")});
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, Viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(Viewport(), &mouse);
    ASSERT_EQ(commands.menus.size(), 1u);
    EXPECT_EQ(commands.menus[0].first, Viewport()->mapToGlobal(at));
    EXPECT_TRUE(commands.menus[0].second.isNull());
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(Viewport(), &key);
    ASSERT_EQ(commands.menus.size(), 2u);
    const QRect row = RowRect(QStringLiteral("amy"));
    EXPECT_EQ(commands.menus[1].second, QRect(Viewport()->mapToGlobal(row.topLeft()), row.size()));
    EXPECT_EQ(commands.menus[1].first.y(), Viewport()->mapToGlobal(row.bottomLeft()).y() + 1);
}

TEST_F(UserListWidget, DraggedUsersLeaveTheOwnNickOut)
{
    Select({QStringLiteral("zed"), QStringLiteral("me"), QStringLiteral("amy")});
    const std::unique_ptr<CInProcessDragData> data = widget->MakeDragData();
    ASSERT_NE(data, nullptr);
    const std::optional<CListItemPayload> payload = DecodeListItemPayload(data->data(kListItemFormat));
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->item, channel);
    EXPECT_EQ(payload->nicks, QStringList({QStringLiteral("zed"), QStringLiteral("amy")}));

    tree.SelectItem(kNoItem);
    EXPECT_EQ(widget->MakeDragData(), nullptr);
}

TEST_F(UserListWidget, FilesDroppedOnAUserBecomeSendTasks)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/b c.bin")),
                   QUrl(QStringLiteral("https://example.invalid/x"))});
    const QPoint at = RowRect(QStringLiteral("amy")).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    EXPECT_EQ(widget->DropRow(), widget->ItemModel().RowOf(QStringLiteral("amy")));
    QDragMoveEvent away(QPoint(100, 290), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &away);
    EXPECT_FALSE(away.isAccepted());
    EXPECT_EQ(widget->DropRow(), -1);

    QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(widget->DropRow(), -1);
    EXPECT_EQ(sendTasks.tasks, QStringList({QStringLiteral("%1 amy /tmp/a.txt").arg(server),
                                            QStringLiteral("%1 amy /tmp/b c.bin").arg(server)}));

    // Text is no file; users of the private format are not taken here.
    QMimeData text;
    text.setText(QStringLiteral("/tmp/a.txt"));
    QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &textEnter);
    QDropEvent textDrop(QPointF(at), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &textDrop);
    EXPECT_FALSE(textDrop.isAccepted());
    EXPECT_EQ(sendTasks.tasks.size(), 2);
}

} // namespace
