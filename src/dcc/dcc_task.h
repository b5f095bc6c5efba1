#pragma once

#include "dcc/dcc_connector.h"
#include "net/socket.h"
#include "net/socket_types.h"
#include "net/socket_wait.h"
#include "platform/item_id.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>

// The states of a transfer, shared by both lists; the row's state image is the state + 1.
enum DccTaskState : int
{
    kDccIdle = 0,
    kDccQueued = 1,          // waiting for a free place under the task limit
    kDccWaiting = 2,         // worker started, waiting for the connection
    kDccResumeRequested = 3, // receive only: waiting for ACCEPT
    kDccTransferring = 4,
    kDccTransferringResumed = 5, // from a resume position
    kDccDone = 6,
    kDccInterrupted = 7,
};

// What a worker ends with: 0 or the number of the string-table text of its failure.
enum DccResult : int
{
    kDccResultOk = 0,
    kDccResultSocketError = 61489,
    kDccResultConnectFailed = 61490,
    kDccResultInterrupted = 61491,
    kDccResultCannotOpen = 61492,
    kDccResultReadFailed = 61493,
    kDccResultWriteFailed = 61494,
};

// The transfers running at once, counted on the UI thread and compared with the task limits. The
// program context owns one pair for both lists.
struct CDccRunningCounters
{
    std::atomic<int> receives{0};
    std::atomic<int> sends{0};
};

struct CDccSpeedSample
{
    std::uint64_t bytes = 0;
    std::uint32_t timeMs = 0;
};

// What a receive and a send record share. Made, changed and deleted on the UI thread; while a worker
// runs it alone writes the position, the run bytes and the states 4 and 5, which the UI thread reads.
class CDccTask
{
public:
    static constexpr std::size_t kMaxSpeedSamples = 20;

    CDccTask();
    virtual ~CDccTask();
    CDccTask(const CDccTask&) = delete;
    CDccTask& operator=(const CDccTask&) = delete;

    // Signals the stop event and waits for a running worker.
    void StopWorker();
    // Keeps the newest samples, at most kMaxSpeedSamples.
    void AddSpeedSample(std::uint32_t timeMs);
    bool HasWorker() const { return worker.joinable(); }

    // The row's number in its list, never reused there: timers and end messages name the row by it,
    // since a deleted record's address may be taken by the next one.
    std::uint64_t id = 0;
    ItemId server = kNoItem;
    QString nick;
    std::atomic<int> state{kDccIdle};
    std::atomic<std::uint64_t> position{0};
    std::uint64_t size = 0;
    std::atomic<std::uint64_t> runBytes{0};
    std::uint16_t port = 0;
    std::deque<CDccSpeedSample> speedSamples;

    // Signalled to stop the worker. A stop event stays set, so each run gets a fresh one.
    std::unique_ptr<CStopEvent> stopEvent;

    // The worker while one runs; its result, written before it posts its end and read after the join.
    std::thread worker;
    int exitCode = 0;
    // The number of this run in its list, so that a late end message of an earlier run is not taken
    // for this one.
    std::uint64_t runId = 0;
};

// One incoming file: a row of the receive list.
class CDccRecvTask : public CDccTask
{
public:
    // A worker still running is stopped first: it uses the members below.
    ~CDccRecvTask() override;

    QString offeredName; // as offered: the resume request names it back
    QString localName;   // the name here; changeable by the user while no worker runs
    QString folder;      // ends in a backslash, as stored
    QString host;        // the sender's address, dotted or a host name
    int mode = 0;        // below 2 the receiver acknowledges

    // Taken from the server when the worker starts.
    CProxySettings proxy;

    // The connect of the running worker, which a stop ends at once.
    CDccConnector connector;

    // The name the worker stored the file under (after the rename), taken over at the end.
    QString finalName;
};

// One outgoing file: a row of the send list.
class CDccSendTask : public CDccTask
{
public:
    // A worker still running is stopped first: it waits on the listener.
    ~CDccSendTask() override;

    QString path;       // full path of the file
    QString ownAddress; // the address text announced
    CSocket listener;   // listening while the worker waits; closed by the list
};
