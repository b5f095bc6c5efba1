#include "dcc/dcc_send_list.h"

#include "core/settings/settings.h"
#include "dcc/dcc_address.h"
#include "dcc/dcc_files.h"
#include "dcc/dcc_list_events.h"
#include "dcc/dcc_servers.h"
#include "dcc/dcc_threads.h"
#include "irc/protocol/dcc_offer.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The size of a file that can be opened for reading; -1 when it cannot.
std::int64_t ReadableFileSize(const QString& path)
{
    const int file = ::open(path.toUtf8().constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return -1;
    struct stat info
    {
    };
    const bool known = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    ::close(file);
    return known ? info.st_size : -1;
}

} // namespace

CDccSendList::CDccSendList(const CSettings& settings, IDccServers& servers, CDccRunningCounters& counters,
                           IDccListEvents* events)
    : CDccTaskRows(events), m_settings(settings), m_servers(servers), m_counters(counters)
{}

CDccSendList::~CDccSendList()
{
    for (const auto& row : Rows()) {
        if (row->HasWorker()) {
            row->StopWorker();
            row->listener.Close();
            --m_counters.sends;
        }
    }
}

CDccSendTask* CDccSendList::AddTask(ItemId server, const QString& nick, const QString& path)
{
    const std::int64_t size = ReadableFileSize(path);
    if (size < 0)
        return nullptr;
    auto task = std::make_unique<CDccSendTask>();
    task->server = server;
    task->nick = nick;
    task->path = path;
    task->size = static_cast<std::uint64_t>(size);
    task->state = m_settings.dccSend.autoStart != 0 ? kDccQueued : kDccIdle;
    CDccSendTask* added = AddOnTop(std::move(task));
    if (m_events)
        m_events->OnNewSendTask(*added);
    return added;
}

void CDccSendList::OnDccResume(ItemId server, const QString& nick, std::uint16_t port, std::uint64_t position)
{
    CDccSendTask* task = FirstRow(kDccWaiting, server, nick, port);
    if (!task)
        return;
    task->position = std::min(position, task->size);
    m_servers.SendLine(task->server,
                       DccAcceptLine(task->nick, DccWireFileName(task->path), task->port, task->position.load()));
    Changed(*task);
}

void CDccSendList::Fail(CDccSendTask* task)
{
    task->listener.Close();
    task->port = 0;
    task->state = kDccInterrupted;
    Changed(*task);
}

void CDccSendList::StartTask(CDccSendTask* task)
{
    const int state = task->state;
    if (state != kDccIdle && state != kDccQueued && state != kDccDone && state != kDccInterrupted)
        return;
    if (AtTaskLimit(m_settings.dccSend.taskLimit, m_counters.sends)) {
        task->state = kDccQueued;
        task->position = 0;
        task->runBytes = 0;
        task->port = 0;
        Changed(*task);
        return;
    }
    task->listener.Close();
    task->port = ListenOnDccPort(task->listener, m_settings.dccCtcp);
    if (task->port == 0 || !m_servers.HasServer(task->server)) {
        Fail(task);
        return;
    }
    const std::int64_t size = ReadableFileSize(task->path);
    task->size = size < 0 ? 0 : static_cast<std::uint64_t>(size);
    task->ownAddress = DccOwnAddressText(m_settings.dccCtcp, m_servers.LearnedAddress(task->server));
    const QString address = DccAddressNumber(task->ownAddress);
    const QString wireName = DccWireFileName(task->path);
    const QString line = m_settings.dccSend.fileNameExtend != 0
                             ? DccSendOfferLineExtended(task->nick, wireName, address, task->port, task->size,
                                                        DccPathFileName(task->path).toString())
                             : DccSendOfferLine(task->nick, wireName, address, task->port, task->size);
    // The position and state are set before the offer: its RESUME answer may come at once.
    task->position = 0;
    task->runBytes = 0;
    task->state = kDccWaiting;
    if (!m_servers.SendLine(task->server, line)) {
        Fail(task);
        return;
    }
    task->stopEvent = std::make_unique<CStopEvent>();
    ++m_counters.sends;
    StartWorker(task, DccSendThreadProc);
    Changed(*task);
}

void CDccSendList::StopTask(CDccSendTask* task)
{
    if (task->state == kDccQueued) {
        task->state = kDccIdle;
        Changed(*task);
        return;
    }
    if (!task->HasWorker())
        return;
    task->StopWorker();
    task->port = 0;
    task->listener.Close();
    const bool complete = task->position.load() >= task->size;
    if (task->exitCode != 0)
        task->state = kDccInterrupted;
    else
        task->state = complete ? kDccDone : kDccIdle;
    --m_counters.sends;
    Changed(*task);
    if (m_events)
        m_events->OnSendEnded(*task, task->exitCode);
}

void CDccSendList::OnTaskEnd(CDccSendTask* task)
{
    if (!Contains(task))
        return;
    StopTask(task);
    if (m_settings.dccSend.deleteFinishedTask != 0 && task->state == kDccDone)
        DeleteTask(task);
}
