#include "dcc/dcc_recv_list.h"

#include "core/settings/settings.h"
#include "dcc/dcc_files.h"
#include "dcc/dcc_list_events.h"
#include "dcc/dcc_servers.h"
#include "dcc/dcc_threads.h"
#include "irc/protocol/dcc_offer.h"

#include <QMetaObject>

#include <algorithm>

CDccRecvList::CDccRecvList(const CSettings& settings, IDccServers& servers, CDccRunningCounters& counters,
                           IDccListEvents* events)
    : m_settings(settings), m_servers(servers), m_counters(counters), m_events(events)
{}

CDccRecvList::~CDccRecvList()
{
    for (const auto& row : m_rows) {
        if (row->HasWorker()) {
            row->connector.Stop();
            row->StopWorker();
            --m_counters.receives;
        } else if (row->state == kDccResumeRequested) {
            --m_counters.receives;
        }
    }
}

CDccRecvTask* CDccRecvList::AddOffer(ItemId server, const QString& nick, const QString& offeredName,
                                     const QString& localName, const QString& host, std::uint16_t port,
                                     std::uint64_t size, int mode, bool start)
{
    for (const auto& row : m_rows)
        if (row->state != kDccDone && row->state != kDccInterrupted && row->server == server && row->nick == nick &&
            row->port == port)
            StopTask(row.get());

    auto task = std::make_unique<CDccRecvTask>();
    task->server = server;
    task->nick = nick;
    task->offeredName = offeredName;
    task->localName = localName;
    task->host = host;
    task->port = port;
    task->size = size;
    task->mode = mode;
    task->folder = m_settings.dccRecv.savePath;
    if (!task->folder.endsWith(u'\\'))
        task->folder.append(u'\\');
    task->state = start ? kDccQueued : kDccIdle;
    CDccRecvTask* added = task.get();
    m_rows.insert(m_rows.begin(), std::move(task));
    if (m_events)
        m_events->OnNewRecvTask(*added);
    return added;
}

void CDccRecvList::OnDccAccept(ItemId server, const QString& nick, std::uint16_t port, std::uint64_t position)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& row) {
        return row->state == kDccResumeRequested && row->server == server && row->nick == nick && row->port == port;
    });
    if (found == m_rows.end())
        return;
    CDccRecvTask* task = found->get();
    // Starting beyond what is here would leave a gap of zeros in the file.
    const std::int64_t present = DccFileSize(IncompletePathOf(*task));
    if (present < 0 || position > static_cast<std::uint64_t>(present))
        return;
    task->position = position;
    Changed(*task);
    --m_counters.receives;
    StartTask(task);
}

void CDccRecvList::RenameNick(ItemId server, const QString& oldNick, const QString& newNick)
{
    for (const auto& row : m_rows) {
        if (row->server == server && row->nick == oldNick) {
            row->nick = newNick;
            Changed(*row);
        }
    }
}

bool CDccRecvList::AtTaskLimit() const
{
    const int limit = m_settings.dccRecv.taskLimit;
    return limit != 0 && m_counters.receives.load() >= limit;
}

void CDccRecvList::StartTask(CDccRecvTask* task)
{
    const int state = task->state;
    if (state != kDccIdle && state != kDccQueued && state != kDccResumeRequested)
        return;
    if (AtTaskLimit()) {
        task->state = kDccQueued;
        Changed(*task);
        return;
    }
    task->stopEvent = std::make_unique<CStopEvent>();
    task->connector.Reset();
    task->proxy = m_servers.Proxy(task->server);
    task->runBytes = 0;
    task->finalName.clear();
    task->state = kDccWaiting;
    ++m_counters.receives;
    const std::uint64_t run = ++task->runId;
    task->worker = std::thread([this, task, run] {
        task->exitCode = DccRecvThreadProc(*task);
        QMetaObject::invokeMethod(
            &m_hub,
            [this, task, run] {
                if (Contains(task) && task->runId == run)
                    OnTaskEnd(task);
            },
            Qt::QueuedConnection);
    });
    Changed(*task);
}

void CDccRecvList::ResumeTask(CDccRecvTask* task)
{
    if (!m_servers.HasServer(task->server))
        return;
    const int state = task->state;
    if (state != kDccIdle && state != kDccQueued)
        return;
    if (AtTaskLimit()) {
        task->state = kDccQueued;
        Changed(*task);
        return;
    }
    task->position = 0;
    const std::int64_t present = DccFileSize(IncompletePathOf(*task));
    if (present > 0)
        task->position = static_cast<std::uint64_t>(present);
    if (task->position == 0) {
        StartTask(task);
        return;
    }
    if (m_servers.SendLine(task->server,
                           DccResumeLine(task->nick, task->offeredName, task->port, task->position.load()))) {
        task->state = kDccResumeRequested;
        ++m_counters.receives;
    }
    Changed(*task);
}

void CDccRecvList::StopTask(CDccRecvTask* task)
{
    const int state = task->state;
    if (state == kDccQueued || state == kDccResumeRequested) {
        if (state == kDccResumeRequested)
            --m_counters.receives;
        task->state = kDccIdle;
        task->position = 0;
        Changed(*task);
        return;
    }
    if (!task->HasWorker())
        return;
    task->connector.Stop();
    task->StopWorker();
    if (!task->finalName.isEmpty())
        task->localName = task->finalName;
    task->state = task->position.load() >= task->size ? kDccDone : kDccInterrupted;
    --m_counters.receives;
    Changed(*task);
    if (m_events)
        m_events->OnRecvEnded(*task, task->exitCode);
}

void CDccRecvList::DeleteTask(CDccRecvTask* task)
{
    const int state = task->state;
    if (state != kDccIdle && state != kDccQueued && state != kDccDone && state != kDccInterrupted)
        return;
    std::erase_if(m_rows, [task](const auto& row) { return row.get() == task; });
}

void CDccRecvList::OnTaskEnd(CDccRecvTask* task)
{
    if (Contains(task))
        StopTask(task);
}

bool CDccRecvList::Contains(const CDccRecvTask* task) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [task](const auto& row) { return row.get() == task; });
}

QString CDccRecvList::IncompletePathOf(const CDccRecvTask& task)
{
    const QString name = DccSafeFileName(task.localName);
    return name.isEmpty() ? QString() : DccIncompletePath(task.folder, name);
}

void CDccRecvList::Changed(const CDccTask& task)
{
    if (m_events)
        m_events->OnTaskChanged(task);
}
