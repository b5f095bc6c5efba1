#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

// The pointer state that comes with a tracking input: where the cursor is and the modifiers held.
struct CTrackPointer
{
    QPoint position;
    bool control = false;
    bool shift = false;
};

// What the window that owns the bars decides while one of them is dragged. Rectangles are in the same
// (global) coordinates as the pointer.
class ITrackerBarOwner
{
public:
    virtual ~ITrackerBarOwner() = default;
    // The limit of the drag (an empty rectangle: none); the owner may also replace the start rectangle.
    virtual QRect TrackLimit(std::uintptr_t key, QRect& rect) = 0;
    // Turns the moved rectangle into the ghost that is shown.
    virtual void AdjustGhost(std::uintptr_t /*key*/, QRect& /*ghost*/, const CTrackPointer& /*pointer*/) {}
    // Shows the ghost at rect, taking the previous one away (an empty rect: no ghost).
    virtual void DrawGhost(const QRect& rect, const QRect& previous) = 0;
    // The drag is over: offsets 0 and 0 for a cancelled one.
    virtual void ApplyTrack(std::uintptr_t key, int dx, int dy, const QRect& finalRect,
                            const CTrackPointer& pointer) = 0;
};

// One kind of input during a drag, as the loop sees it.
enum class TrackInput
{
    LeftPress,
    LeftRelease,
    EscapeKey,      // press or release of Esc
    OtherKey,       // press or release of any other key
    SystemKey,      // a key pressed with Alt, or Alt itself
    RightPress,
    MiddlePress,
    CaptureLost,
    MouseMove,
    Quit,           // the application is asked to end
    Other,          // anything else: delivered as usual
};

// What the loop does with one input.
enum class TrackEffect
{
    Accept,   // the drag ends and its result is applied
    Cancel,   // the drag ends and changes nothing
    Move,     // the ghost follows the pointer; the input is not delivered
    Deliver,  // the input goes on to its receiver
};

TrackEffect TrackEffectOf(TrackInput input);

// The bars of one window and the state of a drag of one of them.
class CTrackerBarModel
{
public:
    using Key = std::uintptr_t;

    enum Mode : int
    {
        kVerticalOnly = 0,
        kHorizontalOnly = 1,
        kBothWays = 2,
    };

    struct Bar
    {
        Key key = 0;
        int mode = kBothWays;
        QRect rect; // in the owner's coordinates; empty: never hit nor drawn
    };

    // A new key is appended; a known one has its mode and rectangle replaced in place.
    void RegisterBar(Key key, const QRect& rect, int mode);
    void ForgetBars();
    const std::vector<Bar>& Bars() const { return m_bars; }
    const Bar* FindBar(Key key) const;

    // The first bar whose rectangle holds the point; none while a drag runs.
    std::optional<Key> HitTest(const QPoint& point) const;

    bool IsTracking() const { return m_tracking; }

    // Starts a drag of key at the pointer's position. ownerOrigin is the global place of the owner's
    // (0, 0), by which the bar's rectangle becomes global.
    void Begin(ITrackerBarOwner& owner, Key key, const CTrackPointer& start, const QPoint& ownerOrigin);
    // Feeds one input; returns its effect. Accept and Cancel end the drag and call the owner's apply.
    TrackEffect Feed(TrackInput input, const CTrackPointer& pointer);

private:
    void MoveTo(const CTrackPointer& pointer);
    void End(bool accepted, const CTrackPointer& pointer);
    QRect Moved(int dx, int dy) const;

    std::vector<Bar> m_bars;
    bool m_tracking = false;
    ITrackerBarOwner* m_owner = nullptr;
    Key m_key = 0;
    int m_mode = kBothWays;
    QPoint m_startPoint;
    QRect m_startRect;
    QRect m_ghost;
    QRect m_limit;
    int m_dx = 0;
    int m_dy = 0;
};
