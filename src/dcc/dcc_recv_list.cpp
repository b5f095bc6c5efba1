#include "dcc/dcc_recv_list.h"

#include "core/settings/settings.h"
#include "dcc/dcc_files.h"
#include "dcc/dcc_list_events.h"
#include "dcc/dcc_servers.h"
#include "dcc/dcc_threads.h"
#include "irc/protocol/dcc_offer.h"

CDccRecvList::CDccRecvList(const CSettings& settings, IDccServers& servers, CDccRunningCounters& counters,
                           IDccListEvents* events)
    : CDccTaskRows(events), m_settings(settings), m_servers(servers), m_counters(counters)
{}

CDccRecvList::~CDccRecvList()
{
    for (const auto& row : Rows()) {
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
    for (const auto& row : Rows())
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
    CDccRecvTask* added = AddOnTop(std::move(task));
    if (m_events)
        m_events->OnNewRecvTask(*added);
    return added;
}

void CDccRecvList::OnDccAccept(ItemId server, const QString& nick, std::uint16_t port, std::uint64_t position)
{
    CDccRecvTask* task = FirstRow(kDccResumeRequested, server, nick, port);
    if (!task)
        return;
    // Starting beyond what is here would leave a gap of zeros in the file.
    const std::int64_t present = DccFileSize(IncompletePathOf(*task));
    if (present < 0 || position > static_cast<std::uint64_t>(present))
        return;
    task->position = position;
    Changed(*task);
    --m_counters.receives;
    StartTask(task);
}

void CDccRecvList::StartTask(CDccRecvTask* task)
{
    const int state = task->state;
    if (state != kDccIdle && state != kDccQueued && state != kDccResumeRequested)
        return;
    if (AtTaskLimit(m_settings.dccRecv.taskLimit, m_counters.receives)) {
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
    StartWorker(task, DccRecvThreadProc);
    Changed(*task);
}

void CDccRecvList::ResumeTask(CDccRecvTask* task)
{
    if (!m_servers.HasServer(task->server))
        return;
    const int state = task->state;
    if (state != kDccIdle && state != kDccQueued)
        return;
    if (AtTaskLimit(m_settings.dccRecv.taskLimit, m_counters.receives)) {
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

void CDccRecvList::OnTaskEnd(CDccRecvTask* task)
{
    if (Contains(task))
        StopTask(task);
}

QString CDccRecvList::IncompletePathOf(const CDccRecvTask& task)
{
    const QString name = DccSafeFileName(task.localName);
    return name.isEmpty() ? QString() : DccIncompletePath(task.folder, name);
}
