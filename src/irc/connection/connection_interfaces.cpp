#include "irc/connection/connection_interfaces.h"

namespace {

CIrcConnectionServices g_services;

} // namespace

void SetIrcConnectionServices(const CIrcConnectionServices& services)
{
    g_services = services;
}

const CIrcConnectionServices& IrcConnectionServices()
{
    return g_services;
}
