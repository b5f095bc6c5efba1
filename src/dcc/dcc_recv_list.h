#pragma once

#include "dcc/dcc_task.h"
#include "dcc/dcc_task_rows.h"
#include "platform/item_id.h"

#include <QString>

#include <cstdint>

struct CSettings;
class IDccListEvents;
class IDccServers;

// The rows of the receive list, top row first, each owning its record; the window shows them. Starts
// and stops the workers; a worker's end comes back to the thread that made the list. UI thread only.
class CDccRecvList : public CDccTaskRows<CDccRecvTask>
{
public:
    // events may be null.
    CDccRecvList(const CSettings& settings, IDccServers& servers, CDccRunningCounters& counters,
                 IDccListEvents* events);
    // Stops every running worker.
    ~CDccRecvList() override;

    // A SEND offer: rows of the same server, nick and port that are not finished are stopped; the new
    // row goes on top, queued when start is set.
    CDccRecvTask* AddOffer(ItemId server, const QString& nick, const QString& offeredName, const QString& localName,
                           const QString& host, std::uint16_t port, std::uint64_t size, int mode, bool start);
    // DCC ACCEPT for the first row waiting for one on that server, nick and port: it starts from the
    // position. Refused when the position lies beyond the incomplete file.
    void OnDccAccept(ItemId server, const QString& nick, std::uint16_t port, std::uint64_t position);

    // From idle, queued or resume requested: queued when the task limit is reached, else the worker.
    void StartTask(CDccRecvTask* task);
    // From idle or queued: from the size of the incomplete file by a resume request, or from 0.
    void ResumeTask(CDccRecvTask* task);
    // Queued or resume requested back to idle; a running worker is stopped and its end taken.
    void StopTask(CDccRecvTask* task);
    void OnTaskEnd(CDccRecvTask* task) override;

    // The path of the row's incomplete file; empty when its name names no file of the folder.
    static QString IncompletePathOf(const CDccRecvTask& task);

private:
    const CSettings& m_settings;
    IDccServers& m_servers;
    CDccRunningCounters& m_counters;
};
