#include "macro/trigger/macro_context.h"

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/protocol/dcc_offer.h"
#include "irc/protocol/irc_message.h"
#include "macro/files/macro_path.h"
#include "macro/macro_environment.h"
#include "platform/path_combine.h"

namespace {

// The name of the item selected in the tree: its channel record's, else its server record's.
QString SelectedItemName(const CServerTree& tree)
{
    const ItemId selected = tree.GetSelectedItem();
    if (selected == kNoItem)
        return QString();
    if (const CChannelItem* channel = tree.Records().FindChannelItem(selected))
        return channel->name;
    if (const CServerItem* server = tree.Records().FindServerItem(selected))
        return server->name;
    return QString();
}

QString TimeText(const std::tm& time, const char16_t* letters)
{
    QString text;
    for (const char16_t* letter = letters; *letter != 0; ++letter) {
        if (*letter == u':')
            text += u':';
        else
            AppendTimeField(text, *letter, time);
    }
    return text;
}

} // namespace

QString MacroOwnAddress(const CMacroEnvironment& environment, const CServerItem* server)
{
    return DccOwnAddressText(environment.settings.dccCtcp, server != nullptr ? server->status.address : QString());
}

CMacroContext::CMacroContext(const CMacroEnvironment& environment, const CIrcMessage& message)
    : m_environment(environment), m_message(message),
      m_server(message.server != nullptr ? message.server
                                         : environment.tree.Records().FindServerItem(message.serverItem))
{
    const std::tm& now = LocalTimeNow();
    m_keys.Set(u'a', SelectedItemName(environment.tree));
    m_keys.Set(u'c', message.channel.isEmpty() ? message.targetNick : message.channel);
    m_keys.Set(u'd', TimeText(now, u"Ymd"));
    m_keys.Set(u'f', message.prefix);
    m_keys.Set(u'h', message.host);
    m_keys.Set(u'l', message.user);
    m_keys.Set(u'm', message.trailing);
    m_keys.Set(u'n', message.nick);
    m_keys.Set(u'p', m_server != nullptr ? m_server->name : QString());
    m_keys.Set(u's', environment.services.frame != nullptr ? environment.services.frame->SelectedLogText() : QString());
    m_keys.Set(u't', TimeText(now, u"H:M:S"));
    m_keys.Set(u'u', OwnNick());
    m_keys.Set(u'y', MacroOwnAddress(environment, m_server));
    for (int i = 0; i < 9; ++i)
        m_keys.Set(QChar(u'0' + i), message.parameters[static_cast<std::size_t>(i)]);
}

ItemId CMacroContext::ServerItem() const
{
    return m_message.serverItem;
}

const CServerItem* CMacroContext::Server() const
{
    return m_server;
}

QString CMacroContext::OwnNick() const
{
    return m_server != nullptr ? m_server->status.currentNick : QString();
}

ItemId CMacroContext::ChannelItem() const
{
    if (m_message.channel.isEmpty() || m_message.serverItem == kNoItem)
        return kNoItem;
    return m_environment.tree.FindChildItem(m_message.serverItem, m_message.channel);
}

QString CMacroContext::DataFilePath(const QString& name, const std::vector<CFormat::CValueSpan>& values) const
{
    const QString& folder = m_environment.paths.macroFileFolder;
    const QString path = MacroDataFilePath(folder, name, values);
    if (m_fileText > 0 && !IsPathInsideFolder(path, CombinePath(folder, QString())))
        return QString();
    return path;
}
