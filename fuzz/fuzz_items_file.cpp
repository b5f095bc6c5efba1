// Loads any bytes as items.ini, saves the tree, loads the saved file again: the same servers and
// channels with the same settings. Saving over the original file gives the same records, and saving the
// reloaded tree gives the same bytes.
//
// Input: one byte choosing the sort type, then the file's bytes.
#include "fuzz_support.h"

#include "core/records/item_registry.h"
#include "core/records/items_file.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"

#include <cstdint>

namespace {

bool SameSettings(const CServerItem& a, const CServerItem& b)
{
    return a.name == b.name && a.host == b.host && a.port == b.port && a.ssl == b.ssl &&
           a.sslFingerprint == b.sslFingerprint && a.userId == b.userId && a.password == b.password &&
           a.nickname == b.nickname && a.realname == b.realname && a.autoConnect == b.autoConnect &&
           a.partMessage == b.partMessage && a.quitMessage == b.quitMessage && a.awayMessage == b.awayMessage &&
           a.userInfo == b.userInfo && a.codePage == b.codePage && a.invisible == b.invisible &&
           a.fastQuery == b.fastQuery && a.startupCommands == b.startupCommands && a.useProxy == b.useProxy &&
           a.proxyHost == b.proxyHost && a.proxyPort == b.proxyPort && a.proxyType == b.proxyType &&
           a.proxyUserId == b.proxyUserId && a.proxyPassword == b.proxyPassword && a.macroSets == b.macroSets &&
           a.groupMasks == b.groupMasks;
}

bool SameSettings(const CChannelItem& a, const CChannelItem& b)
{
    return a.name == b.name && a.password == b.password && a.mode == b.mode && a.topic == b.topic &&
           a.hotKey == b.hotKey && a.autoJoin == b.autoJoin && a.unreadNotify == b.unreadNotify &&
           a.eventNotify == b.eventNotify && a.catchKeyword == b.catchKeyword && a.groupMasks == b.groupMasks;
}

// What a load may make: servers of kind 5 at the root, each with channels of kind 7 or 9 and a record
// for every item.
void CheckLoaded(const CServerTree& tree)
{
    Check(tree.Records().ServerItemCount() == tree.GetRootItems().size());
    std::size_t channels = 0;
    for (ItemId server : tree.GetRootItems()) {
        Check(tree.GetItemKind(server) == kKindServerDisconnected);
        Check(tree.GetParentItem(server) == kTreeRoot);
        const CServerItem* record = tree.Records().FindServerItem(server);
        Check(record && !record->name.isEmpty());
        Check(record->port >= 1 && record->port <= 65535);
        for (ItemId channel : tree.GetChildItems(server)) {
            const int kind = tree.GetItemKind(channel);
            Check(kind == kKindChannelJoinPending || kind == kKindChannelNotJoined);
            Check(tree.GetParentItem(channel) == server);
            const CChannelItem* channelRecord = tree.Records().FindChannelItem(channel);
            Check(channelRecord && !channelRecord->name.isEmpty());
            Check((kind == kKindChannelJoinPending) == (channelRecord->autoJoin != 0));
            ++channels;
        }
    }
    Check(tree.Records().ChannelItemCount() == channels);
}

void CheckSameItems(const CServerTree& a, const CServerTree& b)
{
    const auto& servers = a.GetRootItems();
    Check(servers.size() == b.GetRootItems().size());
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const ItemId one = servers[i];
        const ItemId other = b.GetRootItems()[i];
        Check(a.GetItemKind(one) == b.GetItemKind(other));
        Check(SameSettings(*a.Records().FindServerItem(one), *b.Records().FindServerItem(other)));
        const auto& channels = a.GetChildItems(one);
        Check(channels.size() == b.GetChildItems(other).size());
        for (std::size_t j = 0; j < channels.size(); ++j) {
            const ItemId channel = channels[j];
            const ItemId otherChannel = b.GetChildItems(other)[j];
            Check(a.GetItemKind(channel) == b.GetItemKind(otherChannel));
            Check(SameSettings(*a.Records().FindChannelItem(channel), *b.Records().FindChannelItem(otherChannel)));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    CSettings settings;
    settings.channelList.sortType = input.Byte() % 4;
    const QByteArray bytes = input.Rest();
    FuzzFolder& folder = FuzzFolder::Get();

    const QString original = folder.Write(QStringLiteral("items.ini"), bytes);
    CServerTree loaded(settings);
    LoadItems(loaded, original);
    CheckLoaded(loaded);

    const QString saved = folder.Fresh(QStringLiteral("saved.ini"));
    Check(SaveItems(loaded, saved));
    CServerTree reloaded(settings);
    LoadItems(reloaded, saved);
    CheckLoaded(reloaded);
    CheckSameItems(loaded, reloaded);

    // Saving what was read back gives the file it was read from.
    const QString again = folder.Fresh(QStringLiteral("again.ini"));
    Check(SaveItems(reloaded, again));
    Check(folder.Read(QStringLiteral("again.ini")) == folder.Read(QStringLiteral("saved.ini")));

    // Saved over the original, next to whatever else it held.
    Check(SaveItems(loaded, original));
    IniDropCache(original);
    CServerTree overwritten(settings);
    LoadItems(overwritten, original);
    CheckSameItems(loaded, overwritten);
    return 0;
}
