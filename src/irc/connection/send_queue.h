#pragma once

#include <QByteArray>
#include <QStringView>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The paced sending of a server connection. Lines wait in a queue, each with a delay; a pass every
// 200 ms releases lines so that the bytes of all lines still within their delay, plus the released
// line's own, stay under 700 (a single line of 700 bytes or more goes out alone), with the delays
// chained: line k of a burst counts until the delays of lines 1 to k have passed.

constexpr std::uint32_t kSendWindowBytes = 700;
constexpr int kSendPassIntervalMs = 200;

// One queued line.
struct CSendLine
{
    bool sent = false;
    // Before sending: the line's delay. After: the tick count until which it counts against the window.
    std::uint32_t due = 0;
    QByteArray line; // encoded, with its CR LF
    // The bytes the socket has taken so far; a line taken in part is finished before any other goes out.
    qsizetype written = 0;
    // A line written ahead of the queue (QUIT, PONG) whose rest the socket did not take at once: it goes
    // out before the waiting lines and never counts against the window.
    bool ahead = false;
};

// Writes bytes to the socket: how many it took, or -1 (it would block, or failed).
using SendWriter = std::function<int(const char* data, int length)>;

// The delay of a line by its command: KICK 4000 ms; MODE 1000 ms plus 3000 ms per mode letter of its
// second parameter ("+" and "-" do not count); any other 2000 ms.
std::uint32_t SendDelay(QStringView command, QStringView secondParameter);

// One pass over the queue at the tick count now (modulo 2^32). Sent lines whose due has passed leave
// the front; the others count their size. An unsent line is written when the window plus its size
// stays under 700, or when the window is empty; otherwise it and every line after it wait. A line the
// writer does not take whole keeps its rest, and nothing behind it goes out before it is finished.
// With aheadOnly only the lines that must go out first (the rest of a line taken in part, lines
// written ahead) are written. Returns false when such a line is still not written whole.
bool RunSendPass(std::deque<CSendLine>& queue, std::uint32_t now, const SendWriter& write, bool aheadOnly = false);

// The queue of one connection: the only structure that the sending thread and the UI thread share.
class CSendQueue
{
public:
    void Append(QByteArray line, std::uint32_t delay);
    // Writes the line at once, after any line that must go out first. True when it went out whole;
    // else its rest goes out in the next pass, or through FlushAhead.
    bool WriteNow(QByteArray line, std::uint32_t now, const SendWriter& write);
    // Writes what WriteNow left; true when nothing that must go out first is left.
    bool FlushAhead(std::uint32_t now, const SendWriter& write);
    void RunPass(std::uint32_t now, const SendWriter& write);
    void Clear();

    std::size_t Size() const;
    std::vector<CSendLine> Lines() const;

private:
    mutable std::mutex m_lock;
    std::deque<CSendLine> m_lines;
};

// The sending thread of a connection: a pass over the queue every 200 ms until it is stopped.
class CSendQueueThread
{
public:
    CSendQueueThread() = default;
    ~CSendQueueThread();
    CSendQueueThread(const CSendQueueThread&) = delete;
    CSendQueueThread& operator=(const CSendQueueThread&) = delete;

    // Refused (false) while a thread runs.
    bool Start(CSendQueue& queue, SendWriter write);
    // Ends the thread and waits for it; nothing when none runs.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

private:
    void Run(CSendQueue& queue, const SendWriter& write);

    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
};
