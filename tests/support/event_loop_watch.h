#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <time.h>

#include <algorithm>

namespace tesku::testing {

/// Measures, from a fine timer's ticks, the longest the event loop was held while the watch
/// lives: what a window would have shown as a frozen frame.
///
/// A tick's lateness counts the loop's thread's own work between two ticks (its CPU time), not
/// the wall clock: on a loaded machine the wall clock mostly measures the scheduler, which
/// gives the thread no time however little it has to do. longestLatenessMs() keeps the wall
/// clock's view for reports.
class EventLoopWatch {
public:
    EventLoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(tickMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 wallMs = m_clock.elapsed();
            const qint64 busyMs = threadCpuMs();
            m_longestLatenessMs = std::max(m_longestLatenessMs, wallMs - m_lastWallMs - tickMs);
            m_longestHoldMs = std::max(m_longestHoldMs, busyMs - m_lastBusyMs);
            m_lastWallMs = wallMs;
            m_lastBusyMs = busyMs;
        });
        m_clock.start();
        m_lastBusyMs = threadCpuMs();
        m_timer.start();
    }

    /// The most work the loop's thread did between two ticks, in milliseconds.
    [[nodiscard]] qint64 longestHoldMs() const { return m_longestHoldMs; }
    /// The latest a tick came by the wall clock, in milliseconds.
    [[nodiscard]] qint64 longestLatenessMs() const { return m_longestLatenessMs; }

private:
    static constexpr int tickMs = 5;

    static qint64 threadCpuMs()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastWallMs = 0;
    qint64 m_lastBusyMs = 0;
    qint64 m_longestHoldMs = 0;
    qint64 m_longestLatenessMs = 0;
};

} // namespace tesku::testing
