#include "macro/macro_engine.h"

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "irc/protocol/irc_message.h"
#include "macro/commands/command_runner.h"
#include "macro/trigger/event_trigger.h"
#include "macro/trigger/macro_context.h"

CMacroEngine::CMacroEngine(CServerTree& tree, CUserListModel* users, const CSettings& settings,
                           const CProfilePaths& paths, CMacroServices services)
    : m_environment{tree, users, settings, paths, std::move(services), {}}
{}

void CMacroEngine::LoadMacroFiles()
{
    m_sets.LoadMacroFiles(m_environment.paths.macroFolder);
}

void CMacroEngine::RunEventMacros(const CIrcMessage& message)
{
    const CServerItem* server =
        message.server != nullptr ? message.server : m_environment.tree.Records().FindServerItem(message.serverItem);
    if (!HasEnabledMacroSets(m_sets, server))
        return;
    CMacroContext context(m_environment, message);
    TriggerEventMacros(context, m_sets);
}

void CMacroEngine::RunAction(const CIrcMessage& message, const CMacroAction& action)
{
    CMacroContext context(m_environment, message);
    RunCommand(context, action);
}
