#include "irc/connection/send_queue.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A socket stand-in: takes at most `budget` bytes in all (unlimited by default), then would block.
struct FakeWire
{
    QByteArray bytes;
    qsizetype budget = LLONG_MAX;
    int writes = 0;

    SendWriter Writer()
    {
        return [this](const char* data, int length) {
            ++writes;
            const qsizetype taken = std::min<qsizetype>(length, budget);
            if (taken <= 0)
                return -1;
            budget -= taken;
            bytes.append(data, taken);
            return static_cast<int>(taken);
        };
    }
};

// A line of exactly size bytes, CR LF included, tagged so that the wire shows which one it was.
QByteArray Line(char tag, int size)
{
    QByteArray line(size - 2, tag);
    return line + "\r\n";
}

int SentCount(const CSendQueue& queue)
{
    int count = 0;
    for (const CSendLine& line : queue.Lines())
        count += line.sent ? 1 : 0;
    return count;
}

constexpr std::uint32_t kStart = 100000;

} // namespace

TEST(SendDelay, ByCommand)
{
    EXPECT_EQ(SendDelay(u"PRIVMSG", u"hello"), 2000u);
    EXPECT_EQ(SendDelay(u"KICK", u"nick"), 4000u);
    EXPECT_EQ(SendDelay(u"MODE", u"+oo"), 7000u);
    EXPECT_EQ(SendDelay(u"MODE", u""), 1000u);
    EXPECT_EQ(SendDelay(u"MODE", u"+ooo"), 10000u);
    EXPECT_EQ(SendDelay(u"MODE", u"-o+v"), 7000u);
}

TEST(SendQueuePass, ThreeSmallLinesLeaveTogether)
{
    CSendQueue queue;
    FakeWire wire;
    for (char tag : {'a', 'b', 'c'})
        queue.Append(Line(tag, 100), 2000);
    queue.RunPass(kStart, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('a', 100) + Line('b', 100) + Line('c', 100));
    EXPECT_EQ(SentCount(queue), 3);
}

TEST(SendQueuePass, SeventhLineWaitsForTheFirstDelay)
{
    CSendQueue queue;
    FakeWire wire;
    for (char tag = 'a'; tag < 'a' + 7; ++tag)
        queue.Append(Line(tag, 100), 2000);
    queue.RunPass(kStart, wire.Writer());
    EXPECT_EQ(wire.bytes.size(), 600);
    // The dues are chained: the first line counts until start + 2000, the sixth until start + 12000.
    const std::vector<CSendLine> lines = queue.Lines();
    EXPECT_EQ(lines[0].due, kStart + 2000);
    EXPECT_EQ(lines[5].due, kStart + 12000);
    EXPECT_FALSE(lines[6].sent);

    queue.RunPass(kStart + 2000, wire.Writer()); // not yet past the first due
    EXPECT_EQ(wire.bytes.size(), 600);
    queue.RunPass(kStart + 2001, wire.Writer());
    EXPECT_EQ(wire.bytes.size(), 700);
    EXPECT_TRUE(wire.bytes.endsWith(Line('g', 100)));
    EXPECT_EQ(queue.Size(), 6u); // the first left the window
    EXPECT_EQ(queue.Lines().back().due, kStart + 14000);
}

TEST(SendQueuePass, LongLineGoesAloneAndHoldsTheNext)
{
    CSendQueue queue;
    FakeWire wire;
    queue.Append(Line('x', 800), 2000);
    queue.Append(Line('y', 10), 2000);
    queue.RunPass(kStart, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('x', 800));
    queue.RunPass(kStart + 1800, wire.Writer());
    EXPECT_EQ(wire.bytes.size(), 800);
    queue.RunPass(kStart + 2001, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('x', 800) + Line('y', 10));
}

TEST(SendQueuePass, WaitingLineHoldsBackSmallerOnes)
{
    CSendQueue queue;
    FakeWire wire;
    queue.Append(Line('a', 600), 2000);
    queue.Append(Line('b', 150), 2000); // 750: waits
    queue.Append(Line('c', 10), 2000);  // would fit, but may not overtake
    queue.RunPass(kStart, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('a', 600));
    queue.RunPass(kStart + 2001, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('a', 600) + Line('b', 150) + Line('c', 10));
}

TEST(SendQueuePass, ModeDelayCountsAndChains)
{
    CSendQueue queue;
    FakeWire wire;
    queue.Append(Line('m', 400), SendDelay(u"MODE", u"+ooo"));
    queue.Append(Line('n', 100), 2000);
    queue.Append(Line('o', 300), 2000);
    queue.RunPass(kStart, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('m', 400) + Line('n', 100));
    // The MODE line counts for 10000 ms; the next line's slot begins when the MODE line's ends.
    EXPECT_EQ(queue.Lines()[0].due, kStart + 10000);
    EXPECT_EQ(queue.Lines()[1].due, kStart + 12000);
    queue.RunPass(kStart + 9999, wire.Writer());
    EXPECT_EQ(wire.bytes.size(), 500);
    queue.RunPass(kStart + 10001, wire.Writer());
    EXPECT_EQ(wire.bytes.size(), 800);
    EXPECT_EQ(queue.Lines().back().due, kStart + 14000);
}

TEST(SendQueuePass, DueComparesAcrossTheTickWrap)
{
    CSendQueue queue;
    FakeWire wire;
    const std::uint32_t start = 0xFFFFFF00u;
    queue.Append(Line('a', 800), 2000);
    queue.Append(Line('b', 10), 2000);
    queue.RunPass(start, wire.Writer());
    queue.RunPass(start + 1000, wire.Writer()); // wrapped past 0, not yet due
    EXPECT_EQ(wire.bytes.size(), 800);
    queue.RunPass(start + 2001, wire.Writer());
    EXPECT_EQ(wire.bytes.size(), 810);
}

TEST(SendQueuePass, LineTakenInPartKeepsItsRestAndItsPlace)
{
    CSendQueue queue;
    FakeWire wire;
    wire.budget = 150;
    queue.Append(Line('a', 100), 2000);
    queue.Append(Line('b', 100), 2000);
    queue.Append(Line('c', 100), 2000);
    queue.RunPass(kStart, wire.Writer());
    // a went out, b only in part: it is not marked sent, and c did not overtake it.
    std::vector<CSendLine> lines = queue.Lines();
    EXPECT_TRUE(lines[0].sent);
    EXPECT_FALSE(lines[1].sent);
    EXPECT_EQ(lines[1].written, 50);
    EXPECT_FALSE(lines[2].sent);
    EXPECT_EQ(lines[2].written, 0);

    wire.budget = LLONG_MAX;
    queue.RunPass(kStart + 200, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('a', 100) + Line('b', 100) + Line('c', 100));
    EXPECT_EQ(SentCount(queue), 3);
}

TEST(SendQueuePass, FailedWriteMarksNothingSent)
{
    CSendQueue queue;
    FakeWire wire;
    wire.budget = 0;
    queue.Append(Line('a', 100), 2000);
    queue.RunPass(kStart, wire.Writer());
    EXPECT_EQ(SentCount(queue), 0);
    wire.budget = LLONG_MAX;
    queue.RunPass(kStart + 5000, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('a', 100));
    // Its window starts when it really went out.
    EXPECT_EQ(queue.Lines()[0].due, kStart + 5000 + 2000);
}

TEST(SendQueueWriteNow, GoesOutAtOnceOutsideTheWindow)
{
    CSendQueue queue;
    FakeWire wire;
    queue.Append(Line('a', 650), 2000);
    queue.RunPass(kStart, wire.Writer());
    EXPECT_TRUE(queue.WriteNow(Line('p', 100), kStart + 10, wire.Writer()));
    EXPECT_EQ(wire.bytes, Line('a', 650) + Line('p', 100));
    EXPECT_EQ(queue.Size(), 1u); // only the paced line stays, counting
}

TEST(SendQueueWriteNow, NeverSplitsALineTakenInPart)
{
    CSendQueue queue;
    FakeWire wire;
    wire.budget = 40;
    queue.Append(Line('a', 100), 2000);
    queue.Append(Line('b', 100), 2000);
    queue.RunPass(kStart, wire.Writer());
    ASSERT_EQ(wire.bytes.size(), 40);

    // The PONG waits behind the rest of a, ahead of b.
    EXPECT_FALSE(queue.WriteNow(Line('p', 20), kStart + 50, wire.Writer()));
    EXPECT_EQ(wire.bytes.size(), 40);
    wire.budget = 70;
    EXPECT_FALSE(queue.FlushAhead(kStart + 60, wire.Writer()));
    wire.budget = LLONG_MAX;
    EXPECT_TRUE(queue.FlushAhead(kStart + 70, wire.Writer()));
    EXPECT_EQ(wire.bytes, Line('a', 100) + Line('p', 20));
    queue.RunPass(kStart + 2071, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('a', 100) + Line('p', 20) + Line('b', 100));
}

TEST(SendQueueWriteNow, RestOfABlockedLineGoesBeforeWaitingLines)
{
    CSendQueue queue;
    FakeWire wire;
    queue.Append(Line('a', 650), 2000);
    queue.Append(Line('b', 100), 2000); // waits for the window
    queue.RunPass(kStart, wire.Writer());
    wire.budget = 5;
    EXPECT_FALSE(queue.WriteNow(Line('q', 30), kStart + 10, wire.Writer()));
    wire.budget = LLONG_MAX;
    queue.RunPass(kStart + 200, wire.Writer()); // the window is still full, but the QUIT's rest goes
    EXPECT_EQ(wire.bytes, Line('a', 650) + Line('q', 30));
    queue.RunPass(kStart + 2001, wire.Writer());
    EXPECT_EQ(wire.bytes, Line('a', 650) + Line('q', 30) + Line('b', 100));
}

TEST(SendQueueThread, PassesUntilStopped)
{
    CSendQueue queue;
    std::mutex lock;
    QByteArray bytes;
    CSendQueueThread thread;
    queue.Append(Line('a', 20), 2000);
    ASSERT_TRUE(thread.Start(queue, [&](const char* data, int length) {
        std::lock_guard guard(lock);
        bytes.append(data, length);
        return length;
    }));
    EXPECT_FALSE(thread.Start(queue, {}));
    for (int i = 0; i < 100; ++i) {
        {
            std::lock_guard guard(lock);
            if (!bytes.isEmpty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    std::lock_guard guard(lock);
    EXPECT_EQ(bytes, Line('a', 20));
}
