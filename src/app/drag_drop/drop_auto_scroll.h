#pragma once

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>

class QAbstractScrollArea;

// The lines one automatic scroll step moves while a drag is held near the edge of a view: -1 towards
// the left or the top, +1 towards the right or the bottom, 0 not that way.
struct CAutoScrollLines
{
    int horizontal = 0;
    int vertical = 0;

    bool NearEdge() const { return horizontal != 0 || vertical != 0; }
    bool operator==(const CAutoScrollLines&) const = default;
};

// The edge band is 16 pixels inside the visible area; a point outside the area is near no edge.
inline constexpr int kAutoScrollBand = 16;
CAutoScrollLines AutoScrollLines(QSize area, QPoint point);

// The automatic scroll of a drop target: at most one step every 200 ms, and only in the directions in
// which the view has more to show than fits. The clock gives milliseconds (wrapping modulo 2^32).
class CDropAutoScroll
{
public:
    static constexpr std::uint32_t kIntervalMs = 200;

    using Clock = std::function<std::uint32_t()>;
    // A null clock is the monotonic tick.
    explicit CDropAutoScroll(Clock clock = {});

    // One step for the point in the area's viewport; true when the step ran and the point was near an
    // edge (the view scrolled where it could).
    bool Step(QAbstractScrollArea& area, QPoint viewportPoint);
    // A new drag starts with no step done.
    void Reset() { m_lastStep.reset(); }

private:
    Clock m_clock;
    std::optional<std::uint32_t> m_lastStep;
};
