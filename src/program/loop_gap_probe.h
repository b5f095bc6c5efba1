#pragma once

#include <QString>
#include <QTimer>

#include <chrono>
#include <vector>

// Measures how long the event loop goes without running its timers: a precise 1 ms timer notes the
// interval between its runs. Active only when given a file name (from VESKER_LOOP_GAP_REPORT);
// then, when it ends, it writes the longest interval and every interval of 10 ms or more, each with
// the CLOCK_MONOTONIC second it ended at, to that file. With no file name it does nothing.
class CLoopGapProbe
{
public:
    explicit CLoopGapProbe(QString reportFile);
    ~CLoopGapProbe();
    CLoopGapProbe(const CLoopGapProbe&) = delete;
    CLoopGapProbe& operator=(const CLoopGapProbe&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    struct Gap
    {
        Clock::time_point end;
        Clock::duration length;
    };

    void OnTick();

    QString m_reportFile;
    QTimer m_timer;
    Clock::time_point m_last{};
    bool m_running = false;
    Clock::duration m_longest{};
    std::vector<Gap> m_gaps;
};
