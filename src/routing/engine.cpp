#include "routing/engine.h"

namespace {

CUserListModel::LineSender SenderOf(const CDispatcherServices& dispatch, CServerTree& tree)
{
    if (dispatch.send)
        return dispatch.send;
    return [&tree](ItemId server, const QString& line) { return SendOnServerConnection(tree, server, line); };
}

} // namespace

CEngine::CEngine(const CSettings& settings, const CFormatTheme& formats, IViewsSink& views,
                 INotifications& notifications, CDispatcherServices dispatch, IItemAttachmentMaker* maker,
                 std::unique_ptr<IUserListTimers> timers)
    : m_tree(settings, maker), m_users(m_tree, settings, SenderOf(dispatch, m_tree), std::move(timers)),
      m_router(m_tree, m_users, settings, formats, views, notifications),
      m_dispatcher(m_tree, m_users, settings, Completed(dispatch, m_tree, m_router, views, notifications))
{
    m_connections.dispatcher = &m_dispatcher;
    m_connections.output = dispatch.output ? dispatch.output : &m_router;
    m_connections.notifications = &notifications;
    m_connections.views = &views;
    m_connections.users = &m_users;
}

CEngine::~CEngine()
{
    m_tree.DeleteAllItems();
}

CDispatcherServices CEngine::Completed(CDispatcherServices dispatch, CServerTree& tree, COutputRouter& router,
                                       IViewsSink& views, INotifications& notifications)
{
    if (!dispatch.output)
        dispatch.output = &router;
    if (!dispatch.notifications)
        dispatch.notifications = &notifications;
    if (!dispatch.views)
        dispatch.views = &views;
    if (!dispatch.send)
        dispatch.send = SenderOf(dispatch, tree);
    return dispatch;
}
