#pragma once

#include "net/socket_types.h"
#include "platform/item_id.h"

#include <QString>

class CItemRegistry;

// What the transfer lists need of a server item: whether its record still exists, its connection for
// the offers, the own address it learned and its proxy.
class IDccServers
{
public:
    virtual ~IDccServers() = default;
    virtual bool HasServer(ItemId server) const = 0;
    // Sends one line on the server's connection; false when it was refused or there is none.
    virtual bool SendLine(ItemId server, const QString& line) = 0;
    virtual QString LearnedAddress(ItemId server) const = 0;
    // The server's proxy when it uses one (type kProxyNone otherwise).
    virtual CProxySettings Proxy(ItemId server) const = 0;
};

// The program's servers: the records of the registry and their connections.
class CRegistryDccServers : public IDccServers
{
public:
    explicit CRegistryDccServers(CItemRegistry& registry) : m_registry(registry) {}

    bool HasServer(ItemId server) const override;
    bool SendLine(ItemId server, const QString& line) override;
    QString LearnedAddress(ItemId server) const override;
    CProxySettings Proxy(ItemId server) const override;

private:
    CItemRegistry& m_registry;
};
