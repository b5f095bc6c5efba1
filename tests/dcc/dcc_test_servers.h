#pragma once

#include "dcc/dcc_list_events.h"
#include "dcc/dcc_servers.h"
#include "dcc/dcc_task.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

// The servers of the transfer lists' tests: the lines sent are recorded (or handed on), and servers
// can be removed or refuse to send.
struct RecordingDccServers : IDccServers
{
    std::set<ItemId> servers{1};
    QStringList lines;
    bool refuseSend = false;
    QString learnedAddress;
    CProxySettings proxy;
    std::function<void(const QString&)> onLine;

    bool HasServer(ItemId server) const override { return servers.count(server) != 0; }
    bool SendLine(ItemId server, const QString& line) override
    {
        if (refuseSend || !HasServer(server))
            return false;
        lines << line;
        if (onLine)
            onLine(line);
        return true;
    }
    QString LearnedAddress(ItemId) const override { return learnedAddress; }
    CProxySettings Proxy(ItemId) const override { return proxy; }
};

// The ends of the workers, in order, with the state each row was left in.
struct RecordingDccEvents : IDccListEvents
{
    struct End
    {
        const CDccTask* task;
        int result;
        int state;
    };
    std::vector<End> ends;
    int newReceives = 0;
    int newSends = 0;

    void OnNewRecvTask(const CDccRecvTask&) override { ++newReceives; }
    void OnNewSendTask(const CDccSendTask&) override { ++newSends; }
    void OnRecvEnded(const CDccRecvTask& task, int result) override { ends.push_back({&task, result, task.state}); }
    void OnSendEnded(const CDccSendTask& task, int result) override { ends.push_back({&task, result, task.state}); }
};
