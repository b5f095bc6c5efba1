#pragma once

#include "irc/connection/connection_interfaces.h"
#include "platform/item_id.h"

#include <QString>

#include <cstddef>
#include <vector>

class CServerTree;
struct PluginInfo;

// Where the plugin host writes the lines it has for the user: the program puts them into the event log.
class IPluginHostLog
{
public:
    virtual ~IPluginHostLog() = default;
    virtual void AddEventLogLine(const QString& line) = 0;
};

// The plugins: shared objects in the profile's plugin folder, loaded once at start-up and kept until
// the program ends (the C interface is include/vesker/plugin.h). They are told when a server
// connection is made or closes, and see every line sent to or received from a server, which each
// may rewrite or drop. UI thread only.
class CPluginHost : public IIrcLineFilter
{
public:
    // The tree (whose records name the servers for the plugins) must outlive the host.
    explicit CPluginHost(const CServerTree& tree) : m_tree(tree) {}
    // Unloads what is still loaded.
    ~CPluginHost() override;
    CPluginHost(const CPluginHost&) = delete;
    CPluginHost& operator=(const CPluginHost&) = delete;

    // Loads every "*.so" of the folder in the order of the file names, without regard to case. A file
    // that does not load, or that lacks GetPluginName, is skipped without a message; a plugin built for
    // another interface version (or exporting none) is unloaded with a line to the log, before any of
    // its functions is called.
    void LoadPlugins(const QString& folder, IPluginHostLog& log);
    // Unloads every plugin in list order; nothing calls them afterwards.
    void UnloadPlugins();

    // The plugins in load order: the plugin page shows these texts ("name    [file.so]").
    std::size_t PluginCount() const { return m_plugins.size(); }
    QString DisplayText(std::size_t index) const;

    // The main window handle that the plugins are given.
    void SetMainWindow(void* window) { m_mainWindow = window; }

    // Every plugin's OnConnect (connected) or OnDisconnect.
    void NotifyPluginsConnect(ItemId server, bool connected);
    // The line after every plugin's OnSend (send) or OnRecv, each seeing what the one before left; an
    // empty result drops the line. The line travels as UTF-8 in a 4097-byte buffer, so it is cut at its
    // first NUL and to 4096 bytes (at a character boundary), also when no plugin takes part.
    QString FilterLineByPlugins(ItemId server, const QString& line, bool send);
    // The plugin's OnButton with the settings sheet's window and the button (0 settings, 1 information);
    // false when the plugin has none.
    bool PressPluginButton(std::size_t index, void* window, int button);

    // IIrcLineFilter
    QString FilterLine(ItemId server, const QString& line, bool send) override
    {
        return FilterLineByPlugins(server, line, send);
    }
    void NotifyConnect(ItemId server, bool connected) override { NotifyPluginsConnect(server, connected); }

private:
    using NotifyFunc = void (*)(const PluginInfo*);
    using LineFunc = void (*)(const PluginInfo*, char*, int);
    using ButtonFunc = void (*)(void*, int);

    struct Plugin
    {
        void* module = nullptr;
        QString displayText;
        NotifyFunc onConnect = nullptr;
        NotifyFunc onDisconnect = nullptr;
        LineFunc onSend = nullptr;
        LineFunc onRecv = nullptr;
        ButtonFunc onButton = nullptr;
    };

    bool LoadPlugin(const QString& path, const QString& fileName, IPluginHostLog& log);

    const CServerTree& m_tree;
    std::vector<Plugin> m_plugins;
    void* m_mainWindow = nullptr;
    // How many plugins take part in each kind of line; none lets a line take the short way.
    int m_sendFilters = 0;
    int m_recvFilters = 0;
};
