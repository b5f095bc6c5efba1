#include "app/frame/keys/channel_hot_keys.h"

#include "core/server_tree/server_tree.h"

#include <vector>

ItemId NextItemForChannelHotKey(const CServerTree& tree, int keyCode)
{
    if (keyCode == 0)
        return kNoItem;
    const ItemId selected = tree.GetSelectedItem();
    std::vector<ItemId> matches;
    std::size_t passed = 0; // how many were collected when the walk passed the selected item
    for (ItemId server : tree.GetRootItems()) {
        if (server == selected)
            passed = matches.size();
        for (ItemId child : tree.GetChildItems(server)) {
            const CChannelItem* channel = tree.Records().FindChannelItem(child);
            if (channel && channel->hotKey == keyCode)
                matches.push_back(child);
            if (child == selected)
                passed = matches.size();
        }
    }
    if (matches.empty())
        return kNoItem;
    return passed < matches.size() ? matches[passed] : matches.front();
}
