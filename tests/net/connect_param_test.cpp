#include "net/connect_param.h"

#include "platform/socket_error.h"
#include "support/free_port.h"
#include "support/scripted_peer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

CResolvedAddress Ipv4Loopback(std::uint16_t port)
{
    CResolvedAddress entry;
    entry.family = AF_INET;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&entry.address);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    entry.length = sizeof(sockaddr_in);
    return entry;
}

CResolvedAddress Ipv6Loopback(std::uint16_t port)
{
    CResolvedAddress entry;
    entry.family = AF_INET6;
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&entry.address);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    v6->sin6_addr = in6addr_loopback;
    entry.length = sizeof(sockaddr_in6);
    return entry;
}

} // namespace

TEST(ConnectParam, TriesEachAddressInTurnWithASocketOfItsFamily)
{
    ScriptedPeer peer([](PeerConnection& c) { c.WaitClosed(); });
    const std::uint16_t unused = FindFreePort();
    CConnectParam param(u"irc.example"_qs, peer.Port(), CProxySettings{}, 1000, -1);
    // An unreachable IPv6 address, a refused IPv4 port, then the server.
    EXPECT_EQ(param.ConnectToAddresses({Ipv6Loopback(unused), Ipv4Loopback(unused), Ipv4Loopback(peer.Port())}), 0);
}

TEST(ConnectParam, ReportsTheLastAttemptsError)
{
    CConnectParam param(u"irc.example"_qs, 1, CProxySettings{}, 1000, -1);
    EXPECT_EQ(param.ConnectToAddresses({Ipv4Loopback(FindFreePort())}), kWsaEconnrefused);
    EXPECT_EQ(param.ConnectToAddresses({}), kWsaEaddrnotavail);
}

TEST(ConnectParam, AbandonedAttemptGivesNoResult)
{
    auto param = std::make_shared<CConnectParam>(u"127.0.0.1"_qs, FindFreePort(), CProxySettings{}, 1000, -1);
    bool posted = false;
    param->SetOnFinished([&] { posted = true; });
    param->Abandon();
    StartConnectThread(param);
    EXPECT_EQ(param->WaitFinished(), kWsaEintr);
    int error = 0;
    int fd = -1;
    EXPECT_FALSE(param->TakeResult(error, fd));
    EXPECT_FALSE(posted);
}
