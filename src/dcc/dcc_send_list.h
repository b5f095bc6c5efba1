#pragma once

#include "dcc/dcc_task.h"
#include "dcc/dcc_task_rows.h"
#include "platform/item_id.h"

#include <QString>

#include <cstdint>

struct CSettings;
class IDccListEvents;
class IDccServers;

// The rows of the send list, top row first, each owning its record; the window shows them. Offers the
// files, starts and stops the workers; a worker's end comes back to the thread that made the list. UI
// thread only.
class CDccSendList : public CDccTaskRows<CDccSendTask>
{
public:
    // events may be null.
    CDccSendList(const CSettings& settings, IDccServers& servers, CDccRunningCounters& counters,
                 IDccListEvents* events);
    // Stops every running worker.
    ~CDccSendList() override;

    // A file to send to the nick: a new row on top, queued when [DccSend] AutoStart is set; null when
    // the file cannot be opened.
    CDccSendTask* AddTask(ItemId server, const QString& nick, const QString& path);
    // DCC RESUME for the first row waiting for its receiver on that server, nick and port: it will send
    // from the position, which the ACCEPT answer confirms.
    void OnDccResume(ItemId server, const QString& nick, std::uint16_t port, std::uint64_t position);

    // From idle, queued, done or interrupted: queued when the task limit is reached; else listens on a
    // port of the DCC range, sends the offer and starts the worker (interrupted when that fails).
    void StartTask(CDccSendTask* task);
    // Queued back to idle; a running worker is stopped and its end taken.
    void StopTask(CDccSendTask* task);
    // Stopped, and deleted when done and DeleteFinishedTask says so.
    void OnTaskEnd(CDccSendTask* task) override;

private:
    void Fail(CDccSendTask* task);

    const CSettings& m_settings;
    IDccServers& m_servers;
    CDccRunningCounters& m_counters;
};
