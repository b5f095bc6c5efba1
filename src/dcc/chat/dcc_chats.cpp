#include "dcc/chat/dcc_chats.h"

#include "core/server_tree/server_tree.h"

std::unique_ptr<CItemAttachment> CDccChats::MakeChatSocket(ItemId chat)
{
    return std::make_unique<CDccChatSocket>(chat, m_services);
}

CDccChatSocket* CDccChats::Find(ItemId chat) const
{
    if (m_services.tree.IsDccChatItem(chat) == 0)
        return nullptr;
    CChannelItem* record = m_services.tree.Records().FindChannelItem(chat);
    return record != nullptr ? dynamic_cast<CDccChatSocket*>(record->chatSocket.Get()) : nullptr;
}

bool CDccChats::SendLine(ItemId chat, const QString& text)
{
    CDccChatSocket* socket = Find(chat);
    return socket != nullptr && socket->SendLine(text);
}

bool CDccChats::Offer(ItemId chat)
{
    CDccChatSocket* socket = Find(chat);
    return socket != nullptr && socket->Offer();
}

bool CDccChats::Connect(ItemId chat, const QString& host, std::uint16_t port)
{
    CDccChatSocket* socket = Find(chat);
    return socket != nullptr && socket->ConnectToPeer(host, port);
}

void CDccChats::Close(ItemId chat)
{
    if (CDccChatSocket* socket = Find(chat))
        socket->Abandon();
}
