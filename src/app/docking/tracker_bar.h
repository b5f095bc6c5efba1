#pragma once

#include "app/docking/tracker_bar_model.h"
#include "app/docking/tracker_ghost.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QEventLoop;
class QWidget;

// Runs the drag of one of a window's bars: holds the mouse and the keyboard, takes the input of the
// whole application through an event filter while a nested event loop runs, feeds it to the bar
// model and shows the ghost. A request to end the application ends the drag and is passed on.
class CTrackerBar : public QObject
{
public:
    CTrackerBar(QWidget& owner, CTrackerBarModel& bars, ITrackerBarOwner& decisions);
    ~CTrackerBar() override;

    // The cursor over a bar at a point of the owner, or nothing when no bar is there.
    std::optional<Qt::CursorShape> CursorAt(const QPoint& point) const;

    // Drags the bar with key from the global start point; returns when the drag is over.
    void Track(std::uintptr_t key, const QPoint& globalStart, Qt::KeyboardModifiers modifiers);
    bool IsTracking() const { return m_bars.IsTracking(); }

    // The shared ghost drawing of the owners.
    void DrawGhost(const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ends the drag's loop; the input is fed to the bars once the loop is left.
    void Finish(TrackInput input);
    void ReleaseInput();

    QWidget& m_owner;
    CTrackerBarModel& m_bars;
    ITrackerBarOwner& m_decisions;
    CTrackerGhost m_ghost;
    QEventLoop* m_loop = nullptr;
    bool m_ended = false;
    TrackInput m_endInput = TrackInput::Quit;
    bool m_grabbing = false;
    CTrackPointer m_pointer;
};
