#include "core/records/item_registry.h"

#include "core/server_tree/item_kind.h"

#include <vector>

namespace {

template <class Record> Record* Find(const std::map<ItemId, std::unique_ptr<Record>>& map, ItemId item)
{
    auto it = map.find(item);
    return it == map.end() ? nullptr : it->second.get();
}

template <class Record> std::vector<ItemId> Items(const std::map<ItemId, std::unique_ptr<Record>>& map)
{
    std::vector<ItemId> items;
    for (const auto& [item, record] : map)
        items.push_back(item);
    return items;
}

} // namespace

CItemRegistry::~CItemRegistry()
{
    for (ItemId item : Items(m_channels))
        DeleteChannelItem(item);
    for (ItemId item : Items(m_servers))
        DeleteServerItem(item);
}

CServerItem* CItemRegistry::GetOrCreateServerItem(ItemId item)
{
    if (item == kNoItem)
        return nullptr;
    if (CServerItem* found = Find(m_servers, item))
        return found;
    CServerItem* record = m_servers.emplace(item, std::make_unique<CServerItem>()).first->second.get();
    if (m_maker)
        record->connection.Reset(m_maker->MakeConnection(item));
    return record;
}

CServerItem* CItemRegistry::FindServerItem(ItemId item)
{
    return Find(m_servers, item);
}

const CServerItem* CItemRegistry::FindServerItem(ItemId item) const
{
    return Find(m_servers, item);
}

void CItemRegistry::DeleteServerItem(ItemId item)
{
    auto it = m_servers.find(item);
    if (it == m_servers.end())
        return;
    // The connection goes while its record is still registered: it may look the record up on its way out.
    it->second->connection.Reset();
    m_servers.erase(item);
}

CChannelItem* CItemRegistry::GetOrCreateChannelItem(ItemId item, int itemKind)
{
    if (item == kNoItem)
        return nullptr;
    if (CChannelItem* found = Find(m_channels, item))
        return found;
    CChannelItem* record = m_channels.emplace(item, std::make_unique<CChannelItem>()).first->second.get();
    if (m_maker) {
        record->logFile.Reset(m_maker->MakeLogFile(item));
        if (IsDccChatKind(itemKind))
            record->chatSocket.Reset(m_maker->MakeChatSocket(item));
    }
    return record;
}

CChannelItem* CItemRegistry::FindChannelItem(ItemId item)
{
    return Find(m_channels, item);
}

const CChannelItem* CItemRegistry::FindChannelItem(ItemId item) const
{
    return Find(m_channels, item);
}

void CItemRegistry::DeleteChannelItem(ItemId item)
{
    auto it = m_channels.find(item);
    if (it == m_channels.end())
        return;
    it->second->chatSocket.Reset();
    it->second->logFile.Reset();
    m_channels.erase(item);
}
