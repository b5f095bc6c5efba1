#include "event_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Blocks in the event loop until the deadline, waking at least every few milliseconds.
template <typename Done> bool RunEventLoopUntil(const QDeadlineTimer& deadline, Done done)
{
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return RunEventLoopUntil(QDeadlineTimer(timeoutMs), condition);
}

void RunEventsFor(int milliseconds)
{
    RunEventLoopUntil(QDeadlineTimer(milliseconds), [] { return false; });
}
