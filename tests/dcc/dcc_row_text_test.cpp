// The column texts of the transfer rows and the enable rules of the list commands.

#include "dcc/window/dcc_row_text.h"
#include "dcc/window/dcc_task_commands.h"

#include <gtest/gtest.h>

TEST(DccRowText, StateTextsWithTheirPercentage)
{
    struct Case
    {
        int state;
        std::uint64_t position;
        std::uint64_t size;
        QString text;
    };
    const Case cases[] = {
        {kDccIdle, 0, 100, "待機"},
        {kDccQueued, 0, 100, "順番待ち"},
        {kDccWaiting, 0, 100, "接続待機中"},
        {kDccResumeRequested, 50, 100, "レジューム中"},
        {kDccTransferring, 25, 100, "転送中(25%)"},
        {kDccTransferringResumed, 999, 1000, "転送中(99%)"},
        {kDccTransferring, 0, 0, "転送中(0%)"}, // no size: 0
        {kDccDone, 100, 100, "完了"},
        {kDccInterrupted, 3, 100, "中断"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(DccStateText(each.state, each.position, each.size), each.text) << each.state;
}

TEST(DccRowText, SizesAreGroupedByThousands)
{
    EXPECT_EQ(DccSizeText(1024, 10240), u"1,024 / 10,240");
    EXPECT_EQ(DccSizeText(0, 999), u"0 / 999");
    EXPECT_EQ(DccGroupedNumber(1000000), u"1,000,000");
    EXPECT_EQ(DccGroupedNumber(18446744073709551615ull), u"18,446,744,073,709,551,615");
}

TEST(DccRowText, SpeedIsBytesPerSecondAndZeroWithoutElapsedTime)
{
    EXPECT_EQ(DccSpeed({}), 0u);
    EXPECT_EQ(DccSpeed({{500, 1000}}), 0u);
    // Two samples at the same tick: no time between them, no division by it.
    EXPECT_EQ(DccSpeed({{0, 1000}, {4096, 1000}}), 0u);
    EXPECT_EQ(DccSpeed({{0, 1000}, {1000, 1500}, {3000, 3000}}), 1500u);
    // The tick count wraps at 2^32.
    EXPECT_EQ(DccSpeed({{0, 0xFFFFFC18u}, {2000, 1000}}), 1000u);
}

TEST(DccRowText, ByteSizesSpeedsTimesAndAddresses)
{
    EXPECT_EQ(DccSpeedText(0), u"0 バイト/s");
    EXPECT_EQ(DccByteSizeText(1023), u"1023 バイト");
    EXPECT_EQ(DccByteSizeText(1536), u"1.50 KB");
    EXPECT_EQ(DccByteSizeText(10752), u"10.5 KB");
    EXPECT_EQ(DccByteSizeText(102400), u"100 KB");
    EXPECT_EQ(DccByteSizeText(1024000), u"0.97 MB");
    EXPECT_EQ(DccByteSizeText(3u * 1024 * 1024 * 1024), u"3.00 GB");

    EXPECT_EQ(DccTimeLeftText(0, 1000, 0), u"00:00:00");
    EXPECT_EQ(DccTimeLeftText(0, 3661, 1), u"01:01:01");
    EXPECT_EQ(DccTimeLeftText(100, 100, 10), u"00:00:00");
    EXPECT_EQ(DccTimeLeftText(0, 100 * 3600, 1), u"100:00:00");

    EXPECT_EQ(DccHostPortText(QStringLiteral("192.168.0.1"), 2300), u"192.168.0.1:2300");
}

TEST(DccTaskCommands, EnableRulesOfBothLists)
{
    struct Case
    {
        bool receive;
        std::uint16_t command;
        std::vector<int> selected;
        std::vector<int> all;
        bool enabled;
    };
    const std::vector<int> none;
    const Case cases[] = {
        {true, kDccRecvStart, {kDccIdle}, {kDccIdle}, true},
        {true, kDccRecvStart, {kDccQueued}, {kDccQueued}, false},
        {true, kDccRecvResume, {kDccDone, kDccIdle}, {kDccDone, kDccIdle}, true},
        {true, kDccRecvStop, {kDccResumeRequested}, {kDccResumeRequested}, true},
        {true, kDccRecvStop, {kDccIdle, kDccDone}, {kDccIdle, kDccDone}, false},
        {true, kDccRecvClearFinished, none, {kDccIdle, kDccInterrupted}, true},
        {true, kDccRecvClearFinished, none, {kDccIdle, kDccTransferring}, false},
        {true, kDccRecvDelete, {kDccTransferring}, {kDccTransferring}, false},
        {true, kDccRecvDelete, {kDccTransferring, kDccQueued}, {kDccTransferring, kDccQueued}, true},
        {true, kDccRecvChangeSavePath, {kDccIdle}, {kDccIdle}, true},
        {true, kDccRecvChangeSavePath, {kDccIdle, kDccIdle}, {kDccIdle, kDccIdle}, false},
        {true, kDccRecvOpenFile, {kDccDone}, {kDccDone}, true},
        {true, kDccRecvOpenFile, {kDccInterrupted}, {kDccInterrupted}, false},
        {true, kDccRecvOpenFolder, none, none, true},
        {false, kDccSendStart, {kDccInterrupted}, {kDccInterrupted}, true},
        {false, kDccSendStart, {kDccWaiting}, {kDccWaiting}, false},
        {false, kDccSendStop, {kDccWaiting}, {kDccWaiting}, true},
        {false, kDccSendStop, {kDccResumeRequested}, {kDccResumeRequested}, false},
        {false, kDccSendClearFinished, none, {kDccDone}, true},
        {false, kDccSendDelete, {kDccQueued}, {kDccQueued}, true},
        {false, kDccSendDelete, {kDccTransferringResumed}, {kDccTransferringResumed}, false},
    };
    for (const Case& each : cases) {
        const bool enabled = each.receive ? DccRecvCommandEnabled(each.command, each.selected, each.all)
                                          : DccSendCommandEnabled(each.command, each.selected, each.all);
        EXPECT_EQ(enabled, each.enabled) << each.command;
    }
}
