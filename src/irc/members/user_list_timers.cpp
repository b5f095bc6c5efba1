#include "irc/members/user_list_timers.h"

#include <QTimer>

CQtUserListTimers::CQtUserListTimers() = default;
CQtUserListTimers::~CQtUserListTimers() = default;

void CQtUserListTimers::Start(ItemId item, int milliseconds, Callback callback)
{
    std::unique_ptr<QTimer>& timer = m_timers[item];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
    }
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout, [item, callback = std::move(callback)] { callback(item); });
    timer->start(milliseconds);
}

void CQtUserListTimers::Stop(ItemId item)
{
    auto it = m_timers.find(item);
    if (it == m_timers.end())
        return;
    // The timer may be the one whose signal is running: let the event loop delete it.
    it->second->stop();
    it->second.release()->deleteLater();
    m_timers.erase(it);
}

bool CQtUserListTimers::IsRunning(ItemId item) const
{
    auto it = m_timers.find(item);
    return it != m_timers.end() && it->second->isActive();
}
