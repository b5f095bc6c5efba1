#include "app/local_command/server_raw_line_sender.h"

#include "irc/connection/irc_socket.h"

bool CServerRawLineSender::SendRawLine(ItemId server, const QString& line)
{
    CIrcSocket* connection = FindIrcSocket(m_tree, server);
    if (connection == nullptr || line.isEmpty())
        return false;
    connection->SetSkipFilter();
    return connection->SendLine(line) == 1;
}
