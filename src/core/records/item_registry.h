#pragma once

#include "core/records/channel_item.h"
#include "core/records/server_item.h"
#include "platform/item_id.h"

#include <functional>
#include <memory>

// The two process-wide registries, tree item to record: the only owners of records. Records are made
// only when the server tree adds an item and destroyed only when it deletes one. UI thread only.

// Makers of the objects that work for an item, each set by the layer that defines the object: the
// server's connection, the log file of a channel, talk or DCC chat, the socket of a DCC chat. A maker is
// called with the item once its record is registered, so that it can look the record up. An unset
// maker (an empty function) makes nothing.
using CItemAttachmentFactory = std::function<std::unique_ptr<CItemAttachment>(ItemId item)>;

void SetConnectionFactory(CItemAttachmentFactory factory);
void SetLogFileFactory(CItemAttachmentFactory factory);
void SetChatSocketFactory(CItemAttachmentFactory factory);

// Null for a null item; the registered record; else a new default record, registered, then given its
// connection.
CServerItem* GetOrCreateServerItem(ItemId item);
CServerItem* FindServerItem(ItemId item);
// Deletes the connection, then the record. Nothing for an item without a record.
void DeleteServerItem(ItemId item);

// The same for channels, talks and DCC chats: a new record gets its log file and, when the item's kind
// is a DCC chat kind (12-14), its chat socket.
CChannelItem* GetOrCreateChannelItem(ItemId item, int itemKind);
CChannelItem* FindChannelItem(ItemId item);
// Deletes the chat socket, then the log file, then the record.
void DeleteChannelItem(ItemId item);

std::size_t ServerItemCount();
std::size_t ChannelItemCount();
