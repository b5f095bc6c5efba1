#pragma once

#include "dcc/chat/dcc_chat_socket.h"
#include "platform/item_id.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CItemAttachment;

// The program's DCC chat sockets, reached by chat item: it makes the socket of every new chat record
// (for the program's attachment maker) and is what the input bar, the user's chat command and the
// dispatcher's chat calls go through. The sockets themselves are owned by the records. UI thread only.
class CDccChats
{
public:
    explicit CDccChats(const CDccChatServices& services) : m_services(services) {}

    // The socket of a new chat record.
    std::unique_ptr<CItemAttachment> MakeChatSocket(ItemId chat);
    // The socket of a chat item; null for anything else.
    CDccChatSocket* Find(ItemId chat) const;

    // The input bar's line for a chat; false when it is closed or no chat.
    bool SendLine(ItemId chat, const QString& text);
    // SendLine as the function that the main view's input sender is given for chats.
    std::function<void(ItemId chat, const QString& text)> ChatLineSender()
    {
        return [this](ItemId chat, const QString& text) { SendLine(chat, text); };
    }
    bool Offer(ItemId chat);
    bool Connect(ItemId chat, const QString& host, std::uint16_t port);
    // Ends a waiting chat's offer or connection before it is made again.
    void Close(ItemId chat);

private:
    CDccChatServices m_services;
};
