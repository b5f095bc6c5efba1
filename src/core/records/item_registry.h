#pragma once

#include "core/records/channel_item.h"
#include "core/records/item_attachment.h"
#include "core/records/server_item.h"
#include "platform/item_id.h"

#include <cstddef>
#include <map>
#include <memory>

// Makers of the objects that work for an item, implemented by the layers that define those objects (or
// their owner): the server's connection, the log file of a channel, talk or DCC chat, the socket of a
// DCC chat. A maker is called with the item once its record is registered, so that it can look the
// record up. The defaults make nothing.
class IItemAttachmentMaker
{
public:
    virtual ~IItemAttachmentMaker() = default;
    virtual std::unique_ptr<CItemAttachment> MakeConnection(ItemId /*server*/) { return nullptr; }
    virtual std::unique_ptr<CItemAttachment> MakeLogFile(ItemId /*item*/) { return nullptr; }
    virtual std::unique_ptr<CItemAttachment> MakeChatSocket(ItemId /*chat*/) { return nullptr; }
};

// The records of the tree items, by item: the only owner of records. The server tree owns one, and
// records are made only when it adds an item and destroyed only when it deletes one. UI thread only.
class CItemRegistry
{
public:
    // The maker (null: nothing is made) must outlive the registry.
    explicit CItemRegistry(IItemAttachmentMaker* maker = nullptr) : m_maker(maker) {}
    // Deletes every record as DeleteServerItem and DeleteChannelItem do.
    ~CItemRegistry();
    CItemRegistry(const CItemRegistry&) = delete;
    CItemRegistry& operator=(const CItemRegistry&) = delete;

    // Null for a null item; the registered record; else a new default record, registered, then given its
    // connection.
    CServerItem* GetOrCreateServerItem(ItemId item);
    CServerItem* FindServerItem(ItemId item);
    const CServerItem* FindServerItem(ItemId item) const;
    // Deletes the connection, then the record. Nothing for an item without a record.
    void DeleteServerItem(ItemId item);

    // The same for channels, talks and DCC chats: a new record gets its log file and, when the item's
    // kind is a DCC chat kind (IsDccChatKind), its chat socket.
    CChannelItem* GetOrCreateChannelItem(ItemId item, int itemKind);
    CChannelItem* FindChannelItem(ItemId item);
    const CChannelItem* FindChannelItem(ItemId item) const;
    // Deletes the chat socket, then the log file, then the record.
    void DeleteChannelItem(ItemId item);

    std::size_t ServerItemCount() const { return m_servers.size(); }
    std::size_t ChannelItemCount() const { return m_channels.size(); }

private:
    IItemAttachmentMaker* m_maker;
    std::map<ItemId, std::unique_ptr<CServerItem>> m_servers;
    std::map<ItemId, std::unique_ptr<CChannelItem>> m_channels;
};
