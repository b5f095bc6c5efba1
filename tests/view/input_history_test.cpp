#include "view/main_view/input_history.h"

#include <gtest/gtest.h>

namespace {

TEST(InputHistory, KeepsThirtyAsTyped)
{
    CInputHistory history;
    for (int i = 1; i <= 31; ++i)
        history.Append(QStringLiteral("<B>line %1").arg(i));
    ASSERT_EQ(history.Entries().size(), CInputHistory::kMaxEntries);
    EXPECT_EQ(history.Entries().first(), QStringLiteral("<B>line 2"));
    EXPECT_EQ(history.Entries().last(), QStringLiteral("<B>line 31"));
    EXPECT_EQ(history.Position(), 0);
}

TEST(InputHistory, UpFromTheStartWrapsToTheNewest)
{
    CInputHistory history;
    history.Append(QStringLiteral("a"));
    history.Append(QStringLiteral("b"));
    EXPECT_EQ(history.Up(QString()), QStringLiteral("b"));
    EXPECT_EQ(history.Up(QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(history.Up(QStringLiteral("a")), QString()); // the first entry, the empty one
    EXPECT_EQ(history.Up(QString()), QStringLiteral("b"));
}

TEST(InputHistory, DownFromTheNewestWrapsToTheStart)
{
    CInputHistory history;
    history.Append(QStringLiteral("a"));
    history.Append(QStringLiteral("b"));
    EXPECT_EQ(history.Down(QStringLiteral("draft")), QStringLiteral("a"));
    EXPECT_EQ(history.Down(QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_EQ(history.Down(QStringLiteral("b")), QStringLiteral("draft"));
}

TEST(InputHistory, WalkingKeepsTheEditsOfAnEntry)
{
    CInputHistory history;
    history.Append(QStringLiteral("a"));
    EXPECT_EQ(history.Up(QStringLiteral("typing")), QStringLiteral("a"));
    EXPECT_EQ(history.Down(QStringLiteral("a edited")), QStringLiteral("typing"));
    EXPECT_EQ(history.Down(QStringLiteral("typing")), QStringLiteral("a edited"));
}

} // namespace
