// Users dragged from one channel and dropped on a joined sibling channel in the server tree are invited
// by a real connection to a real server (ngircd on loopback), which tells each invited user.

#include "app/drag_drop/drag_payloads.h"
#include "app/drag_drop/drag_source.h"
#include "app/server_list/server_list.h"
#include "core/server_tree/server_tree.h"

#include "support/event_wait.h"
#include "support/irc_connection_fakes.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>

namespace {

struct NoCommands : IServerListCommands
{
    void RunCommand(unsigned) override {}
    void TrackContextMenu(TreeContextMenu, QPoint, QRect) override {}
};

TEST(ServerListInvite, DroppingTwoUsersOnAJoinedSiblingChannelSendsTwoInvites)
{
    NgircdServer ircd(NgircdServer::Options{});
    ASSERT_TRUE(ircd.Start()) << ircd.Error().toStdString();
    IrcConnectionTestBed bed;
    bed.settings.channelList.sortType = 3;
    const ItemId server = bed.AddServer(ircd.Port());
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), server);
    ASSERT_NE(connection, nullptr);
    connection->Connect();
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerRegistered; }, 10000));

    IrcTestClient alice, bob;
    ASSERT_TRUE(alice.Connect(ircd.Port(), "alice"));
    ASSERT_TRUE(bob.Connect(ircd.Port(), "bob"));
    connection->Send(u"JOIN %s", QStringLiteral("#from"));
    connection->Send(u"JOIN %s", QStringLiteral("#to"));
    ASSERT_TRUE(WaitUntil(
        [&] { return bed.dispatcher.lines.filter(QStringLiteral(" JOIN ")).filter(QStringLiteral("#to")).size() == 1; },
        10000));
    // What the dispatcher does with the own JOINs.
    const ItemId from = bed.Tree().AddItem(server, QStringLiteral("#from"), kKindChannelJoined);
    const ItemId to = bed.Tree().AddItem(server, QStringLiteral("#to"), kKindChannelJoined);
    bed.Tree().Records().FindChannelItem(from)->status.joinedName = QStringLiteral("#from");
    bed.Tree().Records().FindChannelItem(to)->status.joinedName = QStringLiteral("#to");

    TempFolder folder;
    NoCommands commands;
    CServerList list(
        bed.Tree(), bed.settings, commands,
        [&](ItemId item, const QString& line) {
            CIrcSocket* socket = FindIrcSocket(bed.Tree(), item);
            return socket && socket->SendLine(line) == 1;
        },
        folder.Path(QStringLiteral("items.ini")));
    list.resize(300, 300);
    list.show();
    QCoreApplication::processEvents();

    CInProcessDragData data;
    data.setData(kListItemFormat, EncodeListItemPayload(from, {QStringLiteral("alice"), QStringLiteral("bob")}));
    const QPoint at = list.ItemRect(to).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    EXPECT_TRUE(alice.WaitFor("INVITE alice"));
    EXPECT_TRUE(bob.WaitFor("INVITE bob"));
    EXPECT_TRUE(alice.lines.filter(QStringLiteral("INVITE")).first().contains(QStringLiteral("#to")));
    EXPECT_TRUE(bob.lines.filter(QStringLiteral("INVITE")).first().contains(QStringLiteral("#to")));
    EXPECT_EQ(bed.output.echoes.filter(QStringLiteral("INVITE ")),
              QStringList({QStringLiteral("INVITE alice #to"), QStringLiteral("INVITE bob #to")}));
}

} // namespace
