#include "settings/sheet/integer_edit.h"
#include "settings/sheet/page_tree.h"

#include <gtest/gtest.h>

namespace {

QString Describe(const std::vector<CPageTreeNode>& nodes)
{
    QStringList parts;
    for (const CPageTreeNode& node : nodes)
        parts << QStringLiteral("%1<%2:%3").arg(node.text).arg(node.parent).arg(node.page);
    return parts.join(QLatin1Char(' '));
}

TEST(PageTree, SharedPartsOneNodeAndNodesOfNoPage)
{
    struct Case
    {
        QStringList captions;
        QString tree;
    };
    const Case cases[] = {
        {{"接続", "イベント", "イベント\\未読", "動作", "動作\\ログ画面"},
         "接続<-1:0 イベント<-1:1 未読<1:2 動作<-1:3 ログ画面<3:4"},
        // An inner part of no page is a node of its own.
        {{"a\\b", "c"}, "a<-1:-1 b<0:0 c<-1:1"},
        // Two pages with one caption: the second gets a node beside the first.
        {{"a\\b", "a\\b"}, "a<-1:-1 b<0:0 b<0:1"},
        // Empty parts are skipped; an empty caption gets no node.
        {{"\\a\\\\b\\", ""}, "a<-1:-1 b<0:0"},
        // Parts are compared exactly.
        {{"A", "a"}, "A<-1:0 a<-1:1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(BuildPageTree(c.captions)), c.tree) << c.captions.join('|').toStdString();

    const auto nodes = BuildPageTree({"a\\b", "c"});
    EXPECT_EQ(PageTreeNodeOf(nodes, 1), 2);
    EXPECT_EQ(PageTreeNodeOf(nodes, 5), -1);
}

TEST(IntegerField, ParsesSignedDecimalsOnly)
{
    const struct
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"30", true, 30},      {" -5 ", true, -5},      {"+7", true, 7},        {"abc", false, 0},
        {"", false, 0},        {"3 0", false, 0},       {"0x10", false, 0},     {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseFieldInteger(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
