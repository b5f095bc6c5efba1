#include "dcc/dcc_servers.h"

#include "core/records/item_registry.h"
#include "irc/connection/irc_socket.h"

bool CRegistryDccServers::HasServer(ItemId server) const
{
    return m_registry.FindServerItem(server) != nullptr;
}

bool CRegistryDccServers::SendLine(ItemId server, const QString& line)
{
    CServerItem* record = m_registry.FindServerItem(server);
    CIrcSocket* connection = record != nullptr ? record->connection.GetAs<CIrcSocket>() : nullptr;
    return connection != nullptr && connection->SendLine(line) != 0;
}

QString CRegistryDccServers::LearnedAddress(ItemId server) const
{
    const CServerItem* record = m_registry.FindServerItem(server);
    return record != nullptr ? record->status.address : QString();
}

CProxySettings CRegistryDccServers::Proxy(ItemId server) const
{
    CProxySettings proxy;
    const CServerItem* record = m_registry.FindServerItem(server);
    if (record == nullptr || record->useProxy == 0 || record->proxyHost.isEmpty())
        return proxy;
    proxy.type = record->proxyType + 1;
    proxy.host = record->proxyHost;
    proxy.port = static_cast<std::uint16_t>(record->proxyPort);
    proxy.user = record->proxyUserId;
    proxy.password = record->proxyPassword;
    return proxy;
}
