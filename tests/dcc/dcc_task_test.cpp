// The records start idle with every number 0 and keep the newest speed samples; the connect of a
// receive can be stopped before it begins.

#include "dcc/dcc_connector.h"
#include "dcc/dcc_task.h"
#include "platform/socket_error.h"
#include "support/scripted_peer.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(DccTask, NewRecordsAndTheirSpeedSamples)
{
    CDccRecvTask receive;
    CDccSendTask send;
    for (const CDccTask* task : {static_cast<const CDccTask*>(&receive), static_cast<const CDccTask*>(&send)}) {
        EXPECT_EQ(task->state, kDccIdle);
        EXPECT_EQ(task->position, 0u);
        EXPECT_EQ(task->size, 0u);
        EXPECT_EQ(task->runBytes, 0u);
        EXPECT_EQ(task->port, 0);
        EXPECT_FALSE(task->HasWorker());
        ASSERT_NE(task->stopEvent, nullptr);
        EXPECT_FALSE(task->stopEvent->IsSet());
    }
    for (std::uint32_t second = 0; second < 25; ++second) {
        receive.runBytes = second * 1000;
        receive.AddSpeedSample(second * 1000);
    }
    ASSERT_EQ(receive.speedSamples.size(), CDccTask::kMaxSpeedSamples);
    EXPECT_EQ(receive.speedSamples.front().bytes, 5000u);
    EXPECT_EQ(receive.speedSamples.front().timeMs, 5000u);
    EXPECT_EQ(receive.speedSamples.back().bytes, 24000u);
}

TEST(DccConnector, AStopBeforeTheConnectRefusesItUntilReset)
{
    ScriptedPeer peer([](PeerConnection& connection) { connection.Write("x"); });
    CDccConnector connector;
    int fd = -1;
    connector.Stop();
    EXPECT_EQ(connector.Connect("127.0.0.1", peer.Port(), {}, fd), kWsaEintr);
    EXPECT_EQ(fd, -1);
    connector.Reset();
    ASSERT_EQ(connector.Connect("127.0.0.1", peer.Port(), {}, fd), 0);
    EXPECT_GE(fd, 0);
    ::close(fd);
}
