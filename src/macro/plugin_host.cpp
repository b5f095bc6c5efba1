#include "macro/plugin_host.h"

#define VESKER_PLUGIN_HOST
#include "vesker/plugin.h"

#include "core/format.h"
#include "core/server_tree/server_tree.h"
#include "platform/wide_format.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>

namespace {

// The refusal of a plugin of another interface version, with its file name.
constexpr unsigned kUnsupportedAbiText = 61730;

constexpr int kNameSize = VESKER_PLUGIN_NAME_SIZE;
constexpr int kLineSize = VESKER_PLUGIN_LINE_SIZE;
constexpr qsizetype kLineBytes = kLineSize - 1;

// The UTF-8 form of the line as the buffer holds it: up to its first NUL, and at most 4096 bytes,
// cut before a character that would not fit whole.
QByteArray LineBytes(const QString& line)
{
    QByteArray bytes = line.toUtf8();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (bytes.size() > kLineBytes) {
        qsizetype cut = kLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    return bytes;
}

// The line after the trip into the buffer and back, without the buffer: a line that has no NUL, no
// surrogate and cannot exceed the buffer comes back unchanged and shared.
QString RoundTrip(const QString& line)
{
    if (line.size() * 3 <= kLineBytes) {
        const QChar* units = line.constData();
        if (std::none_of(units, units + line.size(), [](QChar c) { return c.isNull() || c.isSurrogate(); }))
            return line;
    }
    return QString::fromUtf8(LineBytes(line));
}

struct InfoTexts
{
    QByteArray serverName;
    QByteArray nick;
};

InfoTexts InfoTextsOf(const CServerTree& tree, ItemId server, bool withNick)
{
    InfoTexts texts;
    if (const CServerItem* record = tree.Records().FindServerItem(server)) {
        texts.serverName = record->name.toUtf8();
        if (withNick)
            texts.nick = record->status.currentNick.toUtf8();
    }
    return texts;
}

PluginInfo MakeInfo(void* window, ItemId server, const InfoTexts& texts)
{
    PluginInfo info;
    info.window = window;
    info.server = server;
    info.serverName = texts.serverName.constData();
    info.nick = texts.nick.constData();
    return info;
}

template <class Function> Function Export(void* module, const char* name)
{
    return reinterpret_cast<Function>(::dlsym(module, name));
}

// Whether the module was built against the header of this interface version: read, never called.
bool HasOurAbiVersion(void* module)
{
    const auto* version = static_cast<const unsigned int*>(::dlsym(module, VESKER_PLUGIN_ABI_SYMBOL));
    return version != nullptr && *version == VESKER_PLUGIN_ABI_VERSION;
}

} // namespace

CPluginHost::~CPluginHost()
{
    UnloadPlugins();
}

void CPluginHost::LoadPlugins(const QString& folder, IPluginHostLog& log)
{
    const QDir dir(folder);
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.so")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int order = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.fileName() < b.fileName();
    });
    for (const QFileInfo& file : files)
        LoadPlugin(file.absoluteFilePath(), file.fileName(), log);
}

bool CPluginHost::LoadPlugin(const QString& path, const QString& fileName, IPluginHostLog& log)
{
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return false;
    const auto getName = Export<VeskerGetPluginNameFunc>(module, "GetPluginName");
    if (getName == nullptr) {
        ::dlclose(module);
        return false;
    }
    if (!HasOurAbiVersion(module)) {
        ::dlclose(module);
        log.AddEventLogLine(FormatResourceString(kUnsupportedAbiText, fileName));
        return false;
    }
    char name[kNameSize];
    std::memset(name, 0, sizeof name);
    getName(name, kNameSize);
    name[kNameSize - 1] = '\0';

    Plugin plugin;
    plugin.module = module;
    plugin.displayText = FormatString(u"%S    [%s]", static_cast<const char*>(name), fileName);
    // A loaded module's exports do not change: they are looked up once.
    plugin.onConnect = Export<NotifyFunc>(module, "OnConnect");
    plugin.onDisconnect = Export<NotifyFunc>(module, "OnDisconnect");
    plugin.onSend = Export<LineFunc>(module, "OnSend");
    plugin.onRecv = Export<LineFunc>(module, "OnRecv");
    plugin.onButton = Export<ButtonFunc>(module, "OnButton");
    m_sendFilters += plugin.onSend != nullptr ? 1 : 0;
    m_recvFilters += plugin.onRecv != nullptr ? 1 : 0;
    m_plugins.push_back(std::move(plugin));
    return true;
}

void CPluginHost::UnloadPlugins()
{
    for (Plugin& plugin : m_plugins)
        ::dlclose(plugin.module);
    m_plugins.clear();
    m_sendFilters = 0;
    m_recvFilters = 0;
}

QString CPluginHost::DisplayText(std::size_t index) const
{
    return index < m_plugins.size() ? m_plugins[index].displayText : QString();
}

void CPluginHost::NotifyPluginsConnect(ItemId server, bool connected)
{
    const InfoTexts texts = InfoTextsOf(m_tree, server, false);
    const PluginInfo info = MakeInfo(m_mainWindow, server, texts);
    for (const Plugin& plugin : m_plugins) {
        if (NotifyFunc notify = connected ? plugin.onConnect : plugin.onDisconnect)
            notify(&info);
    }
}

QString CPluginHost::FilterLineByPlugins(ItemId server, const QString& line, bool send)
{
    if ((send ? m_sendFilters : m_recvFilters) == 0)
        return RoundTrip(line);

    const InfoTexts texts = InfoTextsOf(m_tree, server, true);
    const PluginInfo info = MakeInfo(m_mainWindow, server, texts);
    char buffer[kLineSize];
    const QByteArray bytes = LineBytes(line);
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer[bytes.size()] = '\0';
    for (const Plugin& plugin : m_plugins) {
        if (LineFunc filter = send ? plugin.onSend : plugin.onRecv) {
            filter(&info, buffer, kLineSize);
            buffer[kLineSize - 1] = '\0';
        }
    }
    return QString::fromUtf8(buffer, static_cast<qsizetype>(std::strlen(buffer)));
}

bool CPluginHost::PressPluginButton(std::size_t index, void* window, int button)
{
    if (index >= m_plugins.size() || m_plugins[index].onButton == nullptr)
        return false;
    m_plugins[index].onButton(window, button);
    return true;
}
