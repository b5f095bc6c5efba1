#include "core/records/item_registry.h"

#include "core/server_tree/item_kind.h"

#include <map>

namespace {

struct Registries
{
    std::map<ItemId, std::unique_ptr<CServerItem>> servers;
    std::map<ItemId, std::unique_ptr<CChannelItem>> channels;
    CItemAttachmentFactory connection;
    CItemAttachmentFactory logFile;
    CItemAttachmentFactory chatSocket;
};

Registries& State()
{
    static Registries registries;
    return registries;
}

template <class Record> Record* Find(const std::map<ItemId, std::unique_ptr<Record>>& map, ItemId item)
{
    auto it = map.find(item);
    return it == map.end() ? nullptr : it->second.get();
}

template <class Maker> std::unique_ptr<CItemAttachment> Make(const Maker& maker, ItemId item)
{
    return maker ? maker(item) : nullptr;
}

} // namespace

void SetConnectionFactory(CItemAttachmentFactory factory)
{
    State().connection = std::move(factory);
}

void SetLogFileFactory(CItemAttachmentFactory factory)
{
    State().logFile = std::move(factory);
}

void SetChatSocketFactory(CItemAttachmentFactory factory)
{
    State().chatSocket = std::move(factory);
}

CServerItem* GetOrCreateServerItem(ItemId item)
{
    if (item == kNoItem)
        return nullptr;
    Registries& state = State();
    if (CServerItem* found = Find(state.servers, item))
        return found;
    CServerItem* record = state.servers.emplace(item, std::make_unique<CServerItem>()).first->second.get();
    record->connection.Reset(Make(state.connection, item));
    return record;
}

CServerItem* FindServerItem(ItemId item)
{
    return Find(State().servers, item);
}

void DeleteServerItem(ItemId item)
{
    auto& servers = State().servers;
    auto it = servers.find(item);
    if (it == servers.end())
        return;
    // The connection goes while its record is still registered: it may look the record up on its way out.
    it->second->connection.Reset();
    servers.erase(item);
}

CChannelItem* GetOrCreateChannelItem(ItemId item, int itemKind)
{
    if (item == kNoItem)
        return nullptr;
    Registries& state = State();
    if (CChannelItem* found = Find(state.channels, item))
        return found;
    CChannelItem* record = state.channels.emplace(item, std::make_unique<CChannelItem>()).first->second.get();
    record->logFile.Reset(Make(state.logFile, item));
    if (IsDccChatKind(itemKind))
        record->chatSocket.Reset(Make(state.chatSocket, item));
    return record;
}

CChannelItem* FindChannelItem(ItemId item)
{
    return Find(State().channels, item);
}

void DeleteChannelItem(ItemId item)
{
    auto& channels = State().channels;
    auto it = channels.find(item);
    if (it == channels.end())
        return;
    it->second->chatSocket.Reset();
    it->second->logFile.Reset();
    channels.erase(item);
}

std::size_t ServerItemCount()
{
    return State().servers.size();
}

std::size_t ChannelItemCount()
{
    return State().channels.size();
}
