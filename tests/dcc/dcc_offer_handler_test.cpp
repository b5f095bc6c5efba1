// The dispatcher's DCC offers reach the transfer lists; the program's servers come from the registry.

#include "core/records/item_registry.h"
#include "core/settings/settings.h"
#include "dcc/dcc_offer_handler.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_send_list.h"
#include "dcc/dcc_servers.h"
#include "dcc/dcc_test_servers.h"
#include "support/free_port.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

TEST(DccOfferHandler, OffersAcceptsResumesAndNickChangesReachTheLists)
{
    TempFolder folder;
    CSettings settings;
    settings.dccRecv.savePath = folder.Path(QString());
    settings.dccCtcp.portBegin = FindFreePort();
    settings.dccCtcp.portEnd = settings.dccCtcp.portBegin + 10;
    RecordingDccServers servers;
    CDccRunningCounters counters;
    CDccRecvList receives(settings, servers, counters, nullptr);
    CDccSendList sends(settings, servers, counters, nullptr);
    CDccOfferHandler handler(receives, sends);

    CDccFileOffer offer = ParseDccSend(u"DCC SEND ../dir/my_file.txt 3232235521 2300 1024");
    offer.server = 1;
    offer.nick = "alice";
    offer.start = true;
    handler.AddFileOffer(offer);
    ASSERT_EQ(receives.Rows().size(), 1u);
    CDccRecvTask* task = receives.Rows()[0].get();
    EXPECT_EQ(task->host, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(task->port, 2300);
    EXPECT_EQ(task->size, 1024u);
    EXPECT_EQ(task->localName, QStringLiteral("my_file.txt"));
    EXPECT_EQ(task->state, kDccQueued);

    folder.WriteBytes("_incomplete_my_file.txt", QByteArray(10, 'a'));
    receives.StopTask(task);
    receives.ResumeTask(task);
    ASSERT_EQ(task->state, kDccResumeRequested);
    // The request names the file as it was offered.
    EXPECT_EQ(servers.lines.last(), DccResumeLine("alice", "../dir/my_file.txt", 2300, 10));
    handler.OnDccAccept({1, "alice", 2301, 10}); // another port
    EXPECT_EQ(task->state, kDccResumeRequested);
    handler.RenameNick(1, "alice", "alicia");
    EXPECT_EQ(task->nick, QStringLiteral("alicia"));
    handler.OnDccAccept({1, "alice", 2300, 10}); // the old nick
    EXPECT_EQ(task->state, kDccResumeRequested);

    folder.WriteBytes("send.txt", "12345");
    CDccSendTask* send = sends.AddTask(1, "bob", folder.Path("send.txt"));
    sends.StartTask(send);
    ASSERT_EQ(send->state, kDccWaiting);
    handler.OnDccResume({1, "bob", send->port, 2});
    EXPECT_EQ(send->position, 2u);
    EXPECT_EQ(servers.lines.last(), DccAcceptLine("bob", "send.txt", send->port, 2));
    sends.StopTask(send);
}

TEST(DccRegistryServers, RecordsGiveTheProxyAndTheLearnedAddress)
{
    CItemRegistry registry;
    CRegistryDccServers servers(registry);
    EXPECT_FALSE(servers.HasServer(7));
    EXPECT_EQ(servers.Proxy(7).type, kProxyNone);
    CServerItem* record = registry.GetOrCreateServerItem(7);
    EXPECT_TRUE(servers.HasServer(7));
    EXPECT_FALSE(servers.SendLine(7, "PRIVMSG x :y")); // no connection
    record->status.address = "10.1.2.3";
    EXPECT_EQ(servers.LearnedAddress(7), QStringLiteral("10.1.2.3"));

    record->proxyHost = "proxy.local";
    record->proxyPort = 1081;
    record->proxyType = kItemProxySocks5;
    record->proxyUserId = "me";
    record->proxyPassword = "pw";
    EXPECT_EQ(servers.Proxy(7).type, kProxyNone); // UseProxy off
    record->useProxy = 1;
    const CProxySettings proxy = servers.Proxy(7);
    EXPECT_EQ(proxy.type, kProxySocks5);
    EXPECT_EQ(proxy.host, QStringLiteral("proxy.local"));
    EXPECT_EQ(proxy.port, 1081);
    EXPECT_EQ(proxy.user, QStringLiteral("me"));
    EXPECT_EQ(proxy.password, QStringLiteral("pw"));
}
