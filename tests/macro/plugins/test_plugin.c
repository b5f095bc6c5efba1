/* Plugins for the plugin host's tests, one behaviour per build (TEST_PLUGIN_<kind>), written in C
 * against the public header alone. */
#if defined(TEST_PLUGIN_noabi) || defined(TEST_PLUGIN_nextabi)
/* Plugins of another header: without the version export, or with the next version. The host's view
 * of the header gives the types without defining the version. */
#define VESKER_PLUGIN_HOST
#endif
#include "vesker/plugin.h"

#include <stdio.h>
#include <string.h>

#if !defined(TEST_PLUGIN_noname)
VESKER_PLUGIN_EXPORT void GetPluginName(char* buffer, int size)
{
#if defined(TEST_PLUGIN_overflow)
    memset(buffer, 'N', (size_t)size); /* no NUL at all */
#elif defined(TEST_PLUGIN_alpha)
    snprintf(buffer, (size_t)size, "Alpha plugin");
#elif defined(TEST_PLUGIN_beta)
    snprintf(buffer, (size_t)size, "Beta plugin");
#elif defined(TEST_PLUGIN_dropper)
    snprintf(buffer, (size_t)size, "Dropper");
#elif defined(TEST_PLUGIN_noabi) || defined(TEST_PLUGIN_nextabi)
    snprintf(buffer, (size_t)size, "Other interface");
#else
    snprintf(buffer, (size_t)size, "Recorder \xE8\xA8\x98\xE9\x8C\xB2"); /* UTF-8 */
#endif
}
#endif

#if defined(TEST_PLUGIN_nextabi)
VESKER_PLUGIN_EXPORT const unsigned int VeskerPluginAbiVersion = VESKER_PLUGIN_ABI_VERSION + 1;
#endif

#if defined(TEST_PLUGIN_alpha) || defined(TEST_PLUGIN_beta)
#if defined(TEST_PLUGIN_alpha)
#define MARK "A"
#else
#define MARK "B"
#endif
/* Appends "+A" / "+B" to outgoing lines and "-A" / "-B" to received ones. */
static void Append(char* buffer, int size, const char* text)
{
    size_t length = strlen(buffer);
    if (length + strlen(text) < (size_t)size)
        strcat(buffer, text);
}
VESKER_PLUGIN_EXPORT void OnSend(const PluginInfo* info, char* buffer, int size)
{
    (void)info;
    Append(buffer, size, "+" MARK);
}
VESKER_PLUGIN_EXPORT void OnRecv(const PluginInfo* info, char* buffer, int size)
{
    (void)info;
    Append(buffer, size, "-" MARK);
}
#endif

#if defined(TEST_PLUGIN_dropper) || defined(TEST_PLUGIN_noname) || defined(TEST_PLUGIN_noabi) ||                       \
    defined(TEST_PLUGIN_nextabi)
/* Empties every line that holds "drop". */
VESKER_PLUGIN_EXPORT void OnSend(const PluginInfo* info, char* buffer, int size)
{
    (void)info;
    (void)size;
    if (strstr(buffer, "drop") != NULL)
        buffer[0] = '\0';
}
VESKER_PLUGIN_EXPORT void OnRecv(const PluginInfo* info, char* buffer, int size)
{
    OnSend(info, buffer, size);
}
#endif

#if defined(TEST_PLUGIN_overflow)
/* Fills the whole buffer, leaving no NUL. */
VESKER_PLUGIN_EXPORT void OnSend(const PluginInfo* info, char* buffer, int size)
{
    (void)info;
    memset(buffer, 'z', (size_t)size);
}
#endif

#if defined(TEST_PLUGIN_recorder)
/* Writes down every call; the test reads the log through TestPluginLog. */
static char g_log[65536];

static void Record(const char* format, const char* a, const char* b, const char* c, unsigned long number)
{
    size_t length = strlen(g_log);
    snprintf(g_log + length, sizeof g_log - length, format, number, a, b, c);
}
VESKER_PLUGIN_EXPORT const char* TestPluginLog(void)
{
    return g_log;
}
VESKER_PLUGIN_EXPORT void TestPluginReset(void)
{
    g_log[0] = '\0';
}
VESKER_PLUGIN_EXPORT void OnConnect(const PluginInfo* info)
{
    Record("connect %lu %s [%s]%s\n", info->serverName, info->nick, "", (unsigned long)info->server);
}
VESKER_PLUGIN_EXPORT void OnDisconnect(const PluginInfo* info)
{
    Record("disconnect %lu %s [%s]%s\n", info->serverName, info->nick, "", (unsigned long)info->server);
}
VESKER_PLUGIN_EXPORT void OnSend(const PluginInfo* info, char* buffer, int size)
{
    (void)size;
    Record("send %lu %s [%s] %s\n", info->serverName, info->nick, buffer, (unsigned long)info->server);
}
VESKER_PLUGIN_EXPORT void OnRecv(const PluginInfo* info, char* buffer, int size)
{
    (void)size;
    Record("recv %lu %s [%s] %s\n", info->serverName, info->nick, buffer, (unsigned long)info->server);
}
VESKER_PLUGIN_EXPORT void OnButton(void* window, int button)
{
    Record("button %lu%s%s%s\n", "", "", "", (unsigned long)button + (window != NULL ? 10u : 0u));
}
#endif
