#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"

#include <gtest/gtest.h>

namespace {

// The event view's logs are numbered 1 and 2 where a server item names its traffic log.
TEST(ServerTreeItemIds, NeverNameAnEventLog)
{
    CSettings settings;
    CServerTree tree(settings);
    for (int i = 0; i < 3; ++i) {
        const ItemId item = tree.AddItem(kTreeRoot, QStringLiteral("server %1").arg(i), kKindServerDisconnected);
        EXPECT_GT(item, ItemId(2));
    }
}

} // namespace
