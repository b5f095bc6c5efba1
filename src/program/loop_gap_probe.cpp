#include "program/loop_gap_probe.h"

#include <QFile>

namespace {

constexpr auto kNotedGap = std::chrono::milliseconds(10);
constexpr std::size_t kMaxNotedGaps = 100000;

double Milliseconds(std::chrono::steady_clock::duration length)
{
    return std::chrono::duration<double, std::milli>(length).count();
}

} // namespace

CLoopGapProbe::CLoopGapProbe(QString reportFile) : m_reportFile(std::move(reportFile))
{
    if (m_reportFile.isEmpty())
        return;
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { OnTick(); });
    m_timer.start();
}

CLoopGapProbe::~CLoopGapProbe()
{
    if (m_reportFile.isEmpty())
        return;
    QFile file(m_reportFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray text = "longest " + QByteArray::number(Milliseconds(m_longest), 'f', 3) + '\n';
    for (const Gap& gap : m_gaps) {
        const double end = std::chrono::duration<double>(gap.end.time_since_epoch()).count();
        text += "gap " + QByteArray::number(end, 'f', 6) + ' ' + QByteArray::number(Milliseconds(gap.length), 'f', 3) +
                '\n';
    }
    file.write(text);
}

void CLoopGapProbe::OnTick()
{
    const Clock::time_point now = Clock::now();
    if (m_running) {
        const Clock::duration length = now - m_last;
        m_longest = std::max(m_longest, length);
        if (length >= kNotedGap && m_gaps.size() < kMaxNotedGaps)
            m_gaps.push_back({now, length});
    }
    m_running = true;
    m_last = now;
}
