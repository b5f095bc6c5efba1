#include "app/docking/tracker_bar_model.h"

#include <algorithm>

namespace {

// x clamped into [low, high]; when the ends cross, low wins.
int ClampOffset(int x, int low, int high)
{
    return std::max(low, std::min(x, high));
}

int RightEdge(const QRect& r)
{
    return r.x() + r.width();
}

int BottomEdge(const QRect& r)
{
    return r.y() + r.height();
}

} // namespace

TrackEffect TrackEffectOf(TrackInput input)
{
    switch (input) {
    case TrackInput::LeftPress:
    case TrackInput::LeftRelease:
        return TrackEffect::Accept;
    case TrackInput::EscapeKey:
    case TrackInput::SystemKey:
    case TrackInput::RightPress:
    case TrackInput::MiddlePress:
    case TrackInput::CaptureLost:
    case TrackInput::Quit:
        return TrackEffect::Cancel;
    case TrackInput::MouseMove:
    case TrackInput::OtherKey:
        return TrackEffect::Move;
    case TrackInput::Other:
        break;
    }
    return TrackEffect::Deliver;
}

void CTrackerBarModel::RegisterBar(Key key, const QRect& rect, int mode)
{
    for (Bar& bar : m_bars) {
        if (bar.key == key) {
            bar.mode = mode;
            bar.rect = rect;
            return;
        }
    }
    m_bars.push_back({key, mode, rect});
}

void CTrackerBarModel::ForgetBars()
{
    m_bars.clear();
}

const CTrackerBarModel::Bar* CTrackerBarModel::FindBar(Key key) const
{
    for (const Bar& bar : m_bars)
        if (bar.key == key)
            return &bar;
    return nullptr;
}

std::optional<CTrackerBarModel::Key> CTrackerBarModel::HitTest(const QPoint& point) const
{
    if (m_tracking)
        return std::nullopt;
    for (const Bar& bar : m_bars)
        if (!bar.rect.isEmpty() && bar.rect.contains(point))
            return bar.key;
    return std::nullopt;
}

void CTrackerBarModel::Begin(ITrackerBarOwner& owner, Key key, const CTrackPointer& start, const QPoint& ownerOrigin)
{
    m_tracking = true;
    m_owner = &owner;
    m_key = key;
    m_startPoint = start.position;
    m_mode = kBothWays;
    m_ghost = QRect();
    m_limit = QRect();
    m_dx = 0;
    m_dy = 0;
    if (const Bar* bar = FindBar(key)) {
        m_ghost = bar->rect.translated(ownerOrigin);
        m_mode = bar->mode;
    }
    m_limit = owner.TrackLimit(key, m_ghost);
    m_startRect = m_ghost;
    owner.AdjustGhost(key, m_ghost, start);
    owner.DrawGhost(m_ghost, QRect());
}

TrackEffect CTrackerBarModel::Feed(TrackInput input, const CTrackPointer& pointer)
{
    if (!m_tracking)
        return TrackEffect::Deliver;
    const TrackEffect effect = TrackEffectOf(input);
    switch (effect) {
    case TrackEffect::Accept:
        End(true, pointer);
        break;
    case TrackEffect::Cancel:
        End(false, pointer);
        break;
    case TrackEffect::Move:
        MoveTo(pointer);
        break;
    case TrackEffect::Deliver:
        break;
    }
    return effect;
}

QRect CTrackerBarModel::Moved(int dx, int dy) const
{
    return m_startRect.translated(m_mode != kVerticalOnly ? dx : 0, m_mode != kHorizontalOnly ? dy : 0);
}

void CTrackerBarModel::MoveTo(const CTrackPointer& pointer)
{
    const QRect previous = m_ghost;
    m_dx = pointer.position.x() - m_startPoint.x();
    m_dy = pointer.position.y() - m_startPoint.y();
    if (!m_limit.isEmpty()) {
        m_dx = ClampOffset(m_dx, m_limit.x() - m_startRect.x(), RightEdge(m_limit) - RightEdge(m_startRect));
        m_dy = ClampOffset(m_dy, m_limit.y() - m_startRect.y(), BottomEdge(m_limit) - BottomEdge(m_startRect));
    }
    m_ghost = Moved(m_dx, m_dy);
    m_owner->AdjustGhost(m_key, m_ghost, pointer);
    m_owner->DrawGhost(m_ghost, previous);
}

void CTrackerBarModel::End(bool accepted, const CTrackPointer& pointer)
{
    ITrackerBarOwner* owner = m_owner;
    owner->DrawGhost(QRect(), m_ghost);
    const QRect finalRect = Moved(m_dx, m_dy);
    const int dx = accepted ? m_dx : 0;
    const int dy = accepted ? m_dy : 0;
    m_ghost = QRect();
    m_owner = nullptr;
    // The flag stays set while the owner applies, as in the loop, and is cleared after.
    owner->ApplyTrack(m_key, dx, dy, finalRect, pointer);
    m_tracking = false;
}
