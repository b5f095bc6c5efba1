// A plugin of two C++ files that both include the public header: its version export is one.
#include "vesker/plugin.h"

#include <cstdio>

VESKER_PLUGIN_EXPORT void GetPluginName(char* buffer, int size)
{
    std::snprintf(buffer, static_cast<std::size_t>(size), "C++ plugin");
}
