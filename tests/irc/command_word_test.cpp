// Command words that look like the codes of other commands reach the dispatcher as unknown commands.

#include "dispatcher_test_bed.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandWordDispatch, NumbersBeyondThreeDigitsAreUnknownCommandsNotTheirCodesCommands)
{
    struct Case
    {
        const char* line;
        const char* print;
    };
    const Case cases[] = {
        {":srv 1015 me #chan me :x", "1015  :x"},              // the code of KICK
        {":me!mine@my.host 1010 me #chan", "1010  :me #chan"}, // the code of PART
        {":me!mine@my.host 1010 #chan", "1010 #chan :#chan"},
    };
    for (const Case& c : cases) {
        DispatcherTestBed bed;
        const ItemId channel = bed.JoinedChannel(QStringLiteral("#chan"), {QStringLiteral("@me")});
        bed.Receive(QString::fromUtf8(c.line));
        EXPECT_EQ(bed.Kind(channel), kKindChannelJoined) << c.line;
        EXPECT_TRUE(bed.users->HasUser(channel, QStringLiteral("me"))) << c.line;
        EXPECT_EQ(bed.TakePrints().join(u'|').toStdString(), c.print) << c.line;
        EXPECT_TRUE(bed.TakeSent().isEmpty()) << c.line;
    }
}

} // namespace
