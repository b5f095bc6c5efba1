#pragma once

#include "irc/connection/connection_interfaces.h"
#include "macro/macro_environment.h"
#include "macro/rules/macro_sets.h"

class CIrcMessage;
class CServerTree;
class CUserListModel;
struct CMacroAction;
struct CProfilePaths;
struct CSettings;

// The macro engine: the macro sets with their rule files, and the runs of their rules for the events of
// every server connection (it is the connections' macro trigger). The program makes one over its server
// tree, user list, settings and profile paths, gives it the services of the command words, loads the
// rule files at start-up and puts it into the connections' services. UI thread only.
class CMacroEngine : public IIrcMacroTrigger
{
public:
    // Everything given must outlive the engine.
    CMacroEngine(CServerTree& tree, CUserListModel* users, const CSettings& settings, const CProfilePaths& paths,
                 CMacroServices services = {});
    CMacroEngine(const CMacroEngine&) = delete;
    CMacroEngine& operator=(const CMacroEngine&) = delete;

    // What the command words act through; the frame and the DCC side may be added once they exist.
    CMacroServices& Services() { return m_environment.services; }
    const CMacroEnvironment& Environment() const { return m_environment; }

    CMacroSets& Sets() { return m_sets; }
    const CMacroSets& Sets() const { return m_sets; }
    // Every rule file of the profile's macro folder.
    void LoadMacroFiles();
    // A set saved by the macro editor: its rules fire from the next event on.
    bool WriteMacroFile(const QString& path, const CMacroRuleList& rules) { return m_sets.WriteMacroFile(path, rules); }

    // The rules of the message's server for one event (a received line, or a line the user typed).
    void RunEventMacros(const CIrcMessage& message) override;
    // One action in the context of a message, without rules (the popup-menu commands).
    void RunAction(const CIrcMessage& message, const CMacroAction& action);

private:
    CMacroEnvironment m_environment;
    CMacroSets m_sets;
};
