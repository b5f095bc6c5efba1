#include "irc/dispatcher.h"
#include "irc/irc_socket.h"

bool SendOnServerConnection(ItemId server, const QString& line)
{
    CIrcSocket* socket = FindIrcSocket(server);
    return socket && socket->SendLine(line) != 0;
}
