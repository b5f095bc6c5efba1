#pragma once

class CDccRecvTask;
class CDccSendTask;
class CDccTask;

// What the transfer lists tell the window that shows them: a new row (sound, showing or flashing the
// window as the settings say), a row to redraw, and a worker's end with its final state already set
// (sound and event line). Called on the UI thread. The defaults do nothing.
class IDccListEvents
{
public:
    virtual ~IDccListEvents() = default;
    virtual void OnNewRecvTask(const CDccRecvTask& /*task*/) {}
    virtual void OnNewSendTask(const CDccSendTask& /*task*/) {}
    virtual void OnTaskChanged(const CDccTask& /*task*/) {}
    // result: 0 or the DccResult the worker ended with.
    virtual void OnRecvEnded(const CDccRecvTask& /*task*/, int /*result*/) {}
    virtual void OnSendEnded(const CDccSendTask& /*task*/, int /*result*/) {}
};
