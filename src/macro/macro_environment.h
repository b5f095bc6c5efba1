#pragma once

#include "macro/macro_services.h"
#include "macro/trigger/pattern_cache.h"

class CServerTree;
class CUserListModel;
struct CProfilePaths;
struct CSettings;

// What a macro run reads and acts on: the tree with its records, the user list, the settings, the
// profile's folders and the services of the command words. The macro engine owns one; everything it
// refers to outlives it. UI thread only.
struct CMacroEnvironment
{
    CServerTree& tree;
    CUserListModel* users; // the members' levels, the delayed op; null: nobody is an operator
    const CSettings& settings;
    const CProfilePaths& paths;
    CMacroServices services;
    // The compiled mask patterns, kept across events.
    mutable CPatternCache patterns;
};
