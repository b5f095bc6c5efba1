#include "view/main_view/connection_input_sender.h"

#include "core/code_converter.h"
#include "core/server_tree/server_tree.h"
#include "irc/connection/irc_socket.h"

CConnectionInputSender::CConnectionInputSender(CServerTree& tree, ChatSender chatSender)
    : m_tree(tree), m_chatSender(std::move(chatSender))
{}

void CConnectionInputSender::SendToServer(ItemId server, const QString& line, bool runMacros)
{
    CServerItem* record = m_tree.Records().FindServerItem(server);
    if (record == nullptr)
        return;
    auto* connection = record->connection.GetAs<CIrcSocket>();
    if (connection == nullptr)
        return;
    if (runMacros)
        connection->SetRunMacros();
    connection->Send(u"%s", line);
}

void CConnectionInputSender::SendToChat(ItemId chat, const QString& text)
{
    if (m_chatSender)
        m_chatSender(chat, text);
}

qsizetype CConnectionInputSender::EncodedLength(ItemId server, QStringView line)
{
    const CServerItem* record = m_tree.Records().FindServerItem(server);
    const CCodeConverter converter(record != nullptr ? unsigned(record->codePage) : 50220u);
    return converter.EncodedLength(line);
}
