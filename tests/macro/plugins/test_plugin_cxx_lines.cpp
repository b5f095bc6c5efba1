// The second file of the C++ test plugin: appends "+C" to outgoing lines.
#include "vesker/plugin.h"

#include <cstring>

VESKER_PLUGIN_EXPORT void OnSend(const PluginInfo*, char* buffer, int size)
{
    if (std::strlen(buffer) + 2 < static_cast<std::size_t>(size))
        std::strcat(buffer, "+C");
}
