#pragma once

#include "dcc/dcc_task.h"
#include "platform/item_id.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct CSettings;
class IDccListEvents;
class IDccServers;

// The rows of the receive list, top row first, each owning its record; the window shows them. Starts
// and stops the workers; a worker's end comes back to the thread that made the list. UI thread only.
class CDccRecvList
{
public:
    // events may be null.
    CDccRecvList(const CSettings& settings, IDccServers& servers, CDccRunningCounters& counters,
                 IDccListEvents* events);
    // Stops every running worker.
    ~CDccRecvList();
    CDccRecvList(const CDccRecvList&) = delete;
    CDccRecvList& operator=(const CDccRecvList&) = delete;

    // A SEND offer: rows of the same server, nick and port that are not finished are stopped; the new
    // row goes on top, queued when start is set.
    CDccRecvTask* AddOffer(ItemId server, const QString& nick, const QString& offeredName, const QString& localName,
                           const QString& host, std::uint16_t port, std::uint64_t size, int mode, bool start);
    // DCC ACCEPT for the first row waiting for one on that server, nick and port: it starts from the
    // position. Refused when the position lies beyond the incomplete file.
    void OnDccAccept(ItemId server, const QString& nick, std::uint16_t port, std::uint64_t position);
    void RenameNick(ItemId server, const QString& oldNick, const QString& newNick);

    // From idle, queued or resume requested: queued when the task limit is reached, else the worker.
    void StartTask(CDccRecvTask* task);
    // From idle or queued: from the size of the incomplete file by a resume request, or from 0.
    void ResumeTask(CDccRecvTask* task);
    // Queued or resume requested back to idle; a running worker is stopped and its end taken.
    void StopTask(CDccRecvTask* task);
    // Only rows in idle, queued, done or interrupted.
    void DeleteTask(CDccRecvTask* task);
    // A worker's end (the posted end message).
    void OnTaskEnd(CDccRecvTask* task);

    const std::vector<std::unique_ptr<CDccRecvTask>>& Rows() const { return m_rows; }
    bool Contains(const CDccRecvTask* task) const;
    // The path of the row's incomplete file; empty when its name names no file of the folder.
    static QString IncompletePathOf(const CDccRecvTask& task);

private:
    bool AtTaskLimit() const;
    void Changed(const CDccTask& task);

    const CSettings& m_settings;
    IDccServers& m_servers;
    CDccRunningCounters& m_counters;
    IDccListEvents* m_events;
    std::vector<std::unique_ptr<CDccRecvTask>> m_rows;
    QObject m_hub; // receives the workers' end messages on the list's thread
};
