#pragma once

#include "app/docking/dock_layout_model.h"
#include "app/docking/tracker_bar.h"
#include "app/docking/tracker_bar_model.h"

#include <QWidget>

class CDockingWindow;

// A side container: a column or row of pane frames with splitter bars between them and along its
// inner edge. The bars come from the layout model at each of its layouts; dragging one runs the
// tracker and ends in a set-size request.
class CDockingPaneWindow : public QWidget, private ITrackerBarOwner
{
public:
    CDockingPaneWindow(CDockingWindow& host, DockContainerId id);

    DockContainerId Id() const { return m_id; }
    // Takes the bars of the model's latest layout.
    void TakeBars(const CTrackerBarModel& bars);
    const CTrackerBarModel& Bars() const { return m_bars; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect TrackLimit(std::uintptr_t key, QRect& rect) override;
    void DrawGhost(const QRect& rect, const QRect& previous) override;
    void ApplyTrack(std::uintptr_t key, int dx, int dy, const QRect& finalRect, const CTrackPointer& pointer) override;

    CDockingWindow& m_host;
    DockContainerId m_id;
    CTrackerBarModel m_bars;
    CTrackerBar m_tracker;
};
