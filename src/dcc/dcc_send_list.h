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

// The rows of the send list, top row first, each owning its record; the window shows them. Offers the
// files, starts and stops the workers; a worker's end comes back to the thread that made the list. UI
// thread only.
class CDccSendList
{
public:
    // events may be null.
    CDccSendList(const CSettings& settings, IDccServers& servers, CDccRunningCounters& counters,
                 IDccListEvents* events);
    // Stops every running worker.
    ~CDccSendList();
    CDccSendList(const CDccSendList&) = delete;
    CDccSendList& operator=(const CDccSendList&) = delete;

    // A file to send to the nick: a new row on top, queued when [DccSend] AutoStart is set; null when
    // the file cannot be opened.
    CDccSendTask* AddTask(ItemId server, const QString& nick, const QString& path);
    // DCC RESUME for the first row waiting for its receiver on that server, nick and port: it will send
    // from the position, which the ACCEPT answer confirms.
    void OnDccResume(ItemId server, const QString& nick, std::uint16_t port, std::uint64_t position);
    void RenameNick(ItemId server, const QString& oldNick, const QString& newNick);

    // From idle, queued, done or interrupted: queued when the task limit is reached; else listens on a
    // port of the DCC range, sends the offer and starts the worker (interrupted when that fails).
    void StartTask(CDccSendTask* task);
    // Queued back to idle; a running worker is stopped and its end taken.
    void StopTask(CDccSendTask* task);
    // Only rows in idle, queued, done or interrupted.
    void DeleteTask(CDccSendTask* task);
    // A worker's end (the posted end message): stopped, and deleted when done and DeleteFinishedTask
    // says so.
    void OnTaskEnd(CDccSendTask* task);

    const std::vector<std::unique_ptr<CDccSendTask>>& Rows() const { return m_rows; }
    bool Contains(const CDccSendTask* task) const;

private:
    bool AtTaskLimit() const;
    void Changed(const CDccTask& task);
    void Fail(CDccSendTask* task);

    const CSettings& m_settings;
    IDccServers& m_servers;
    CDccRunningCounters& m_counters;
    IDccListEvents* m_events;
    std::vector<std::unique_ptr<CDccSendTask>> m_rows;
    QObject m_hub; // receives the workers' end messages on the list's thread
};
