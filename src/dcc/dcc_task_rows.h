#pragma once

#include "dcc/dcc_list_events.h"
#include "dcc/dcc_task.h"
#include "platform/item_id.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// What the receive and the send list share: the rows, top row first, each owning its record, and the
// start of a row's worker, whose end comes back to the thread that made the list. UI thread only.
template <class TTask> class CDccTaskRows
{
public:
    CDccTaskRows(const CDccTaskRows&) = delete;
    CDccTaskRows& operator=(const CDccTaskRows&) = delete;

    void RenameNick(ItemId server, const QString& oldNick, const QString& newNick);
    // Only rows in idle, queued, done or interrupted.
    void DeleteTask(TTask* task);
    // A worker's end (the posted end message).
    virtual void OnTaskEnd(TTask* task) = 0;

    const std::vector<std::unique_ptr<TTask>>& Rows() const { return m_rows; }
    bool Contains(const TTask* task) const;
    // The row of that id; null when it is gone.
    TTask* FindById(std::uint64_t id) const;

protected:
    // events may be null.
    explicit CDccTaskRows(IDccListEvents* events) : m_events(events) {}
    virtual ~CDccTaskRows() = default;

    // A limit of 0 means none.
    static bool AtTaskLimit(int taskLimit, const std::atomic<int>& running)
    {
        return taskLimit != 0 && running.load() >= taskLimit;
    }
    TTask* AddOnTop(std::unique_ptr<TTask> task);
    // The first row in the state for that server, nick and port; null when there is none.
    TTask* FirstRow(int state, ItemId server, const QString& nick, std::uint16_t port) const;
    // Runs threadProc on a thread of its own. Its end goes to OnTaskEnd (found by the row's id), unless
    // the row is gone or has been started again since.
    void StartWorker(TTask* task, int (*threadProc)(TTask&));
    void Changed(const CDccTask& task);

    IDccListEvents* const m_events;

private:
    std::vector<std::unique_ptr<TTask>> m_rows;
    std::uint64_t m_lastId = 0; // the ids given to rows so far
    std::uint64_t m_runs = 0;   // the workers started so far
    QObject m_hub;              // receives the workers' end messages on the list's thread
};

template <class TTask>
void CDccTaskRows<TTask>::RenameNick(ItemId server, const QString& oldNick, const QString& newNick)
{
    for (const auto& row : m_rows) {
        if (row->server == server && row->nick == oldNick) {
            row->nick = newNick;
            Changed(*row);
        }
    }
}

template <class TTask> void CDccTaskRows<TTask>::DeleteTask(TTask* task)
{
    const int state = task->state;
    if (state != kDccIdle && state != kDccQueued && state != kDccDone && state != kDccInterrupted)
        return;
    std::erase_if(m_rows, [task](const auto& row) { return row.get() == task; });
}

template <class TTask> bool CDccTaskRows<TTask>::Contains(const TTask* task) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [task](const auto& row) { return row.get() == task; });
}

template <class TTask> TTask* CDccTaskRows<TTask>::FindById(std::uint64_t id) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [id](const auto& row) { return row->id == id; });
    return found == m_rows.end() ? nullptr : found->get();
}

template <class TTask> TTask* CDccTaskRows<TTask>::AddOnTop(std::unique_ptr<TTask> task)
{
    task->id = ++m_lastId;
    TTask* added = task.get();
    m_rows.insert(m_rows.begin(), std::move(task));
    return added;
}

template <class TTask>
TTask* CDccTaskRows<TTask>::FirstRow(int state, ItemId server, const QString& nick, std::uint16_t port) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& row) {
        return row->state == state && row->server == server && row->nick == nick && row->port == port;
    });
    return found == m_rows.end() ? nullptr : found->get();
}

template <class TTask> void CDccTaskRows<TTask>::StartWorker(TTask* task, int (*threadProc)(TTask&))
{
    // Numbered by the list, not by the row; the end finds its row by the row's id.
    const std::uint64_t run = ++m_runs;
    task->runId = run;
    const std::uint64_t id = task->id;
    task->worker = std::thread([this, task, id, run, threadProc] {
        task->exitCode = threadProc(*task);
        QMetaObject::invokeMethod(
            &m_hub,
            [this, id, run] {
                TTask* ended = FindById(id);
                if (ended != nullptr && ended->runId == run)
                    OnTaskEnd(ended);
            },
            Qt::QueuedConnection);
    });
}

template <class TTask> void CDccTaskRows<TTask>::Changed(const CDccTask& task)
{
    if (m_events)
        m_events->OnTaskChanged(task);
}
