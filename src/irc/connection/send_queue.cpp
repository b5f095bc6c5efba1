#include "irc/connection/send_queue.h"

#include "platform/tick_clock.h"

#include <chrono>

namespace {

constexpr std::uint32_t kDefaultDelay = 2000;
constexpr std::uint32_t kKickDelay = 4000;
constexpr std::uint32_t kModeDelay = 1000;
constexpr std::uint32_t kModeLetterDelay = 3000;

// True when the tick count now lies after due, modulo 2^32.
bool TickAfter(std::uint32_t now, std::uint32_t due)
{
    return static_cast<std::int32_t>(now - due) > 0;
}

// Writes what is left of the line; false when the writer stopped taking bytes.
bool WriteRest(CSendLine& entry, const SendWriter& write)
{
    while (entry.written < entry.line.size()) {
        const int taken =
            write(entry.line.constData() + entry.written, static_cast<int>(entry.line.size() - entry.written));
        if (taken <= 0)
            return false;
        entry.written += taken;
    }
    return true;
}

// A line that must go out before any waiting one.
bool GoesFirst(const CSendLine& entry)
{
    return !entry.sent && (entry.ahead || entry.written > 0);
}

} // namespace

std::uint32_t SendDelay(QStringView command, QStringView secondParameter)
{
    if (command == u"KICK")
        return kKickDelay;
    if (command == u"MODE") {
        std::uint32_t letters = 0;
        for (const QChar c : secondParameter)
            letters += (c != u'+' && c != u'-') ? 1 : 0;
        return kModeDelay + kModeLetterDelay * letters;
    }
    return kDefaultDelay;
}

bool RunSendPass(std::deque<CSendLine>& queue, std::uint32_t now, const SendWriter& write, bool aheadOnly)
{
    std::uint32_t window = 0;
    for (std::size_t i = 0; i < queue.size();) {
        CSendLine& entry = queue[i];
        const auto size = static_cast<std::uint32_t>(entry.line.size());
        if (entry.sent) {
            // Sent lines form the front of the queue with rising due ticks.
            if (TickAfter(now, entry.due)) {
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            window += size;
            ++i;
            continue;
        }
        if (entry.ahead) {
            if (!WriteRest(entry, write))
                return false;
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const bool started = entry.written > 0;
        if (aheadOnly && !started)
            return true;
        if (!started && window != 0 && window + size >= kSendWindowBytes)
            return true; // this line and every later one wait for a later pass
        if (!WriteRest(entry, write))
            return entry.written == 0; // a line taken in part holds back every other
        entry.sent = true;
        entry.due += i > 0 ? queue[i - 1].due : now;
        window += size;
        ++i;
    }
    return true;
}

void CSendQueue::Append(QByteArray line, std::uint32_t delay)
{
    CSendLine entry;
    entry.due = delay;
    entry.line = std::move(line);
    std::lock_guard lock(m_lock);
    m_lines.push_back(std::move(entry));
}

bool CSendQueue::WriteNow(QByteArray line, std::uint32_t now, const SendWriter& write)
{
    CSendLine entry;
    entry.ahead = true;
    entry.line = std::move(line);
    std::lock_guard lock(m_lock);
    auto position = m_lines.begin();
    while (position != m_lines.end() && position->sent)
        ++position;
    while (position != m_lines.end() && GoesFirst(*position))
        ++position;
    m_lines.insert(position, std::move(entry));
    return RunSendPass(m_lines, now, write, true);
}

bool CSendQueue::FlushAhead(std::uint32_t now, const SendWriter& write)
{
    std::lock_guard lock(m_lock);
    return RunSendPass(m_lines, now, write, true);
}

void CSendQueue::RunPass(std::uint32_t now, const SendWriter& write)
{
    std::lock_guard lock(m_lock);
    RunSendPass(m_lines, now, write);
}

void CSendQueue::Clear()
{
    std::lock_guard lock(m_lock);
    m_lines.clear();
}

std::size_t CSendQueue::Size() const
{
    std::lock_guard lock(m_lock);
    return m_lines.size();
}

std::vector<CSendLine> CSendQueue::Lines() const
{
    std::lock_guard lock(m_lock);
    return {m_lines.begin(), m_lines.end()};
}

CSendQueueThread::~CSendQueueThread()
{
    Stop();
}

bool CSendQueueThread::Start(CSendQueue& queue, SendWriter write)
{
    if (m_thread.joinable())
        return false;
    m_stop = false;
    m_thread = std::thread([this, &queue, write = std::move(write)] { Run(queue, write); });
    return true;
}

void CSendQueueThread::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CSendQueueThread::Run(CSendQueue& queue, const SendWriter& write)
{
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            if (m_wake.wait_for(lock, std::chrono::milliseconds(kSendPassIntervalMs), [this] { return m_stop; }))
                return;
        }
        queue.RunPass(GetTickCount(), write);
    }
}
