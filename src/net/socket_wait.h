#pragma once

// A stop signal that a blocking wait polls together with its socket, so that another thread can end
// the wait at once. Once set it stays set.
class CStopEvent
{
public:
    CStopEvent();
    ~CStopEvent();
    CStopEvent(const CStopEvent&) = delete;
    CStopEvent& operator=(const CStopEvent&) = delete;

    void Set();
    bool IsSet() const;
    int Handle() const { return m_fd; }

private:
    int m_fd = -1;
};

// Waits until one of the events of mask (kFd* bits) happens on the socket, the stop event is set, or
// timeoutMs passes (negative: no time-out). The peer's close ends the wait when the mask holds
// kFdRead, kFdAccept or kFdClose; an error or a full hang-up always does. Returns 0 for an event
// without error, the socket's pending error for one with an error, kWsaEtimedout after the time-out
// and kWsaEintr when stopped. stop may be null.
int WaitSocketEvent(int fd, long mask, int timeoutMs, const CStopEvent* stop);
