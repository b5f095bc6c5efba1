// Removing joined channels on the server sheet's channel page parts them in one batched line over a
// real connection to a real server (ngircd on loopback), which tells the other members of each channel.

#include "core/server_tree/server_tree.h"
#include "settings/server_item/channel_rows.h"

#include "support/event_wait.h"
#include "support/irc_connection_fakes.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelPagePart, RemovingThreeJoinedChannelsSendsOnePartLine)
{
    NgircdServer ircd(NgircdServer::Options{});
    ASSERT_TRUE(ircd.Start()) << ircd.Error().toStdString();
    IrcConnectionTestBed bed;
    const ItemId server = bed.AddServer(ircd.Port(), [](CServerItem& s) { s.partMessage = "leaving now"; });
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), server);
    ASSERT_NE(connection, nullptr);
    connection->Connect();
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerRegistered; }, 10000));

    IrcTestClient alice;
    ASSERT_TRUE(alice.Connect(ircd.Port(), "alice"));
    const QStringList names{"#a", "#b", "#c", "#keep"};
    for (const QString& name : names)
        alice.Send("JOIN " + name.toUtf8());
    ASSERT_TRUE(alice.WaitFor("JOIN :#keep"));
    connection->Send(u"JOIN %s", QStringLiteral("#a,#b,#c,#keep"));
    for (const QString& name : names) {
        ASSERT_TRUE(alice.WaitForLine([&](const QString& line) {
            return line.startsWith(QStringLiteral(":n!")) && line.endsWith(QStringLiteral("JOIN :") + name);
        })) << name.toStdString();
    }
    // What the dispatcher does with the own JOINs.
    for (const QString& name : names) {
        const ItemId channel = bed.Tree().AddItem(server, name, kKindChannelJoined);
        bed.Tree().Records().FindChannelItem(channel)->status.joinedName = name;
    }
    bed.Tree().AddItem(server, QStringLiteral("alice"), kKindTalkOpen);

    CChannelRows rows;
    rows.Load(bed.Tree(), server);
    ASSERT_EQ(rows.Count(), 4);
    while (rows.Count() > 1) {
        rows.Select(rows.Row(0).name == "#keep" ? 1 : 0);
        rows.RemoveSelected();
    }
    ApplyChannelRows(bed.Tree(), server, rows, SendThroughConnections(bed.Tree()));

    for (const char* channel : {"PART #a", "PART #b", "PART #c"})
        EXPECT_TRUE(alice.WaitForLine([&](const QString& line) {
            return line.startsWith(QStringLiteral(":n!")) && line.contains(QString::fromUtf8(channel)) &&
                   line.endsWith(QStringLiteral(":leaving now"));
        })) << channel;
    EXPECT_EQ(bed.output.echoes.filter(QStringLiteral("PART ")), QStringList({"PART #a,#b,#c :leaving now"}));
    QStringList children;
    for (ItemId child : bed.Tree().GetChildItems(server))
        children << bed.Tree().Records().FindChannelItem(child)->name;
    EXPECT_EQ(children, QStringList({"#keep", "alice"}));
}

} // namespace
