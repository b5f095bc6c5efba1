// A receive through the server's proxy: microsocks with a password tunnels the connection to the
// sender.

#include "core/settings/settings.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_test_servers.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/peer_process.h"
#include "support/scripted_peer.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

TEST(DccThroughProxy, ReceiveTunnelsThroughMicrosocks)
{
    TempFolder folder;
    PeerProcess proxy;
    const std::uint16_t proxyPort = FindFreePort();
    ASSERT_TRUE(proxy.Start("microsocks",
                            {"-i", "127.0.0.1", "-p", QString::number(proxyPort), "-u", "vesker", "-P", "s3cret"}));
    ASSERT_TRUE(proxy.WaitListening(proxyPort)) << proxy.Output().constData();
    ScriptedPeer sender([](PeerConnection& connection) {
        connection.Write("through the proxy");
        connection.Read(1 << 16);
    });

    CSettings settings;
    settings.dccRecv.savePath = folder.Path(QString());
    RecordingDccServers servers;
    servers.proxy = {kProxySocks5, "127.0.0.1", proxyPort, "vesker", "s3cret"};
    CDccRunningCounters counters;
    RecordingDccEvents events;
    CDccRecvList list(settings, servers, counters, &events);
    CDccRecvTask* task = list.AddOffer(1, "alice", "p.txt", "p.txt", "127.0.0.1", sender.Port(), 17, 0, false);
    list.StartTask(task);
    ASSERT_TRUE(WaitUntil([&] { return !events.ends.empty(); }, 10000)) << proxy.Output().constData();
    EXPECT_EQ(events.ends[0].result, kDccResultOk);
    EXPECT_EQ(task->state, kDccDone);
    EXPECT_EQ(folder.ReadBytes("p.txt"), "through the proxy");
    EXPECT_EQ(sender.Connections(), 1);

    // A wrong password fails to connect.
    servers.proxy.password = "wrong";
    CDccRecvTask* refused = list.AddOffer(1, "bob", "q.txt", "q.txt", "127.0.0.1", sender.Port(), 5, 0, false);
    list.StartTask(refused);
    ASSERT_TRUE(WaitUntil([&] { return events.ends.size() == 2; }, 10000));
    EXPECT_EQ(events.ends[1].result, kDccResultConnectFailed);
}
