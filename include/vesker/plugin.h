/*
 * Vesker plugin interface.
 *
 * A plugin is a shared object (".so") in the "plugin" folder of the user's profile. Vesker loads every
 * such file at start-up, in the order of their names (without regard to case), and keeps it loaded
 * until it exits. A file that does not export GetPluginName is not a plugin and is unloaded at once;
 * every other export below is optional.
 *
 * Including this header makes the plugin export VeskerPluginAbiVersion, the VESKER_PLUGIN_ABI_VERSION
 * it was built against; there is nothing to write for it. Vesker refuses a plugin that exports another
 * version, or none (one built without this header), with a line in the event log, and calls nothing
 * in it.
 *
 * Build a plugin against this header alone, for example:
 *
 *     cc -shared -fPIC -o myplugin.so myplugin.c
 *
 * Every call comes on Vesker's user-interface thread, one at a time: a plugin that blocks blocks the
 * whole program. Text is UTF-8 and NUL-terminated. The pointers in a PluginInfo, and the buffers passed
 * in, are valid only for the duration of the call. Return values do not exist: Vesker reads only the
 * buffers.
 *
 * Lines: OnSend sees every line the program is about to send to a server (before it is shown and
 * queued), OnRecv every line a server sent (before it is parsed). Each plugin sees the line as the
 * plugin before it left it. The line has no line end; it is at most VESKER_PLUGIN_LINE_SIZE - 1 bytes.
 * A plugin may rewrite it in place, up to size - 1 bytes and a NUL, or empty it (a NUL in the first
 * byte), which drops the line: an emptied outgoing line is not sent, an emptied received line is not
 * shown, logged or handled. A line must stay one line: a CR or LF that a plugin writes cuts the
 * outgoing line there.
 */
#ifndef VESKER_PLUGIN_H
#define VESKER_PLUGIN_H

#include <stdint.h>

/* The version of the interface below; it changes whenever a plugin would have to be rebuilt. */
#define VESKER_PLUGIN_ABI_VERSION 1
/* The name of the exported version, a const unsigned int. Its name and type never change. */
#define VESKER_PLUGIN_ABI_SYMBOL "VeskerPluginAbiVersion"

/* The size of the buffer that GetPluginName fills, NUL included. */
#define VESKER_PLUGIN_NAME_SIZE 64
/* The size of the line buffer of OnSend and OnRecv, NUL included. */
#define VESKER_PLUGIN_LINE_SIZE 4097

/* What a notification is about. Every field is pointer-sized on 64-bit systems. */
typedef struct PluginInfo
{
    /* Vesker's main window (an opaque handle; NULL before it exists). */
    void* window;
    /* The server's identity inside Vesker: the same number for the same server for the whole run. */
    uintptr_t server;
    /* The server's name as the user gave it, UTF-8. */
    const char* serverName;
    /* OnSend and OnRecv: the user's current nick on that server, UTF-8; otherwise "". */
    const char* nick;
} PluginInfo;

/* OnButton's button numbers: the settings button and the information button of the plugin page. */
#define VESKER_PLUGIN_BUTTON_SETTINGS 0
#define VESKER_PLUGIN_BUTTON_INFO 1

/* The exports, by their names. */
typedef void (*VeskerGetPluginNameFunc)(char* buffer, int size);
typedef void (*VeskerOnConnectFunc)(const PluginInfo* info);
typedef void (*VeskerOnDisconnectFunc)(const PluginInfo* info);
typedef void (*VeskerOnSendFunc)(const PluginInfo* info, char* buffer, int size);
typedef void (*VeskerOnRecvFunc)(const PluginInfo* info, char* buffer, int size);
typedef void (*VeskerOnButtonFunc)(void* window, int button);

#ifdef __cplusplus
#define VESKER_PLUGIN_EXTERN_C extern "C"
#else
#define VESKER_PLUGIN_EXTERN_C
#endif

/* Put this in front of each exported function of a plugin. */
#define VESKER_PLUGIN_EXPORT VESKER_PLUGIN_EXTERN_C __attribute__((visibility("default")))

/* Vesker itself defines VESKER_PLUGIN_HOST: it looks the exports up, it does not define them. */
#ifndef VESKER_PLUGIN_HOST
/* The version the plugin was built against, defined here for every source file that includes this
 * header (weak, so that the definitions of several files are one). */
#ifdef __cplusplus
extern "C" __attribute__((visibility("default"))) const unsigned int VeskerPluginAbiVersion;
#else
extern __attribute__((visibility("default"))) const unsigned int VeskerPluginAbiVersion;
#endif
VESKER_PLUGIN_EXPORT __attribute__((weak)) const unsigned int VeskerPluginAbiVersion = VESKER_PLUGIN_ABI_VERSION;

/* Required. Called once at load with a zeroed buffer: write the plugin's display name into it. */
VESKER_PLUGIN_EXPORT void GetPluginName(char* buffer, int size);
/* A connection to the server has been made; nothing has been sent on it yet. */
VESKER_PLUGIN_EXPORT void OnConnect(const PluginInfo* info);
/* The connection to the server has closed. */
VESKER_PLUGIN_EXPORT void OnDisconnect(const PluginInfo* info);
/* A line is about to be sent to the server; buffer holds it, size is VESKER_PLUGIN_LINE_SIZE. */
VESKER_PLUGIN_EXPORT void OnSend(const PluginInfo* info, char* buffer, int size);
/* A line came from the server; buffer holds it, size is VESKER_PLUGIN_LINE_SIZE. */
VESKER_PLUGIN_EXPORT void OnRecv(const PluginInfo* info, char* buffer, int size);
/* The user pressed one of the plugin's buttons on the plugin page; window is the settings sheet. */
VESKER_PLUGIN_EXPORT void OnButton(void* window, int button);
#endif

#endif /* VESKER_PLUGIN_H */
