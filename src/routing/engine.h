#pragma once

#include "core/server_tree/server_tree.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/dispatch/dispatcher.h"
#include "irc/members/user_list.h"
#include "irc/members/user_list_timers.h"
#include "routing/routing.h"

#include <memory>

class IItemAttachmentMaker;
class INotifications;
class IViewsSink;
struct CFormatTheme;
struct CSettings;

// The long-lived objects of the IRC side, built in this order and taken down in the reverse: the server
// tree with its records, the user list, the output routing, the dispatcher, and the services that every
// server connection is given. The program builds one over its views, notifications, dialogs and DCC
// side; the test beds build the same with recording stand-ins. UI thread only.
class CEngine
{
public:
    // Everything given must outlive the engine. In the dispatcher's services, an unset output is the
    // engine's router, unset notifications and views are the ones given here, and an unset send puts the
    // line on the server's connection (the user list sends through the same). The maker makes the
    // objects of new records (the program's makes the connections with ConnectionServices()); null
    // makes none. Null timers use Qt timers.
    CEngine(const CSettings& settings, const CFormatTheme& formats, IViewsSink& views, INotifications& notifications,
            CDispatcherServices dispatch = {}, IItemAttachmentMaker* maker = nullptr,
            std::unique_ptr<IUserListTimers> timers = nullptr);
    // Deletes every item first, while every part still exists.
    ~CEngine();
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    CServerTree& Tree() { return m_tree; }
    CUserListModel& Users() { return m_users; }
    COutputRouter& Router() { return m_router; }
    CMessageDispatcher& Dispatcher() { return m_dispatcher; }
    // The dispatcher, the output, the notifications, the views and the user list; the owner adds the
    // line filter and the macros before any connection is made.
    CIrcConnectionServices& ConnectionServices() { return m_connections; }

private:
    static CDispatcherServices Completed(CDispatcherServices dispatch, CServerTree& tree, COutputRouter& router,
                                         IViewsSink& views, INotifications& notifications);

    CServerTree m_tree;
    CUserListModel m_users;
    COutputRouter m_router;
    CMessageDispatcher m_dispatcher;
    CIrcConnectionServices m_connections;
};
