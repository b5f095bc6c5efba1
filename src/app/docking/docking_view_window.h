#pragma once

#include "app/docking/dock_layout_model.h"
#include "app/docking/pane_frame_layout.h"
#include "app/docking/tracker_bar.h"
#include "app/docking/tracker_bar_model.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class CDockingWindow;

// The close button of a caption band, drawn by the style as a small close control.
class CDockCloseButton : public QAbstractButton
{
public:
    explicit CDockCloseButton(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The frame around one pane's view: the caption band with its title and close button, and the view
// filling the rest. A press on the band drags the pane.
class CDockingViewWindow : public QWidget, private ITrackerBarOwner
{
public:
    CDockingViewWindow(CDockingWindow& host, DockPaneId pane, QWidget* view);

    DockPaneId Id() const { return m_pane; }
    QWidget* View() const { return m_view; }
    CDockCloseButton* CloseButton() const { return m_close; }
    const CPaneFrameGeometry& Geometry() const { return m_geometry; }
    // Lays the band, the button and the view out for the side (0 floating) and style.
    void LayOutFrame(int side, int style);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect TrackLimit(std::uintptr_t key, QRect& rect) override;
    void AdjustGhost(std::uintptr_t key, QRect& ghost, const CTrackPointer& pointer) override;
    void DrawGhost(const QRect& rect, const QRect& previous) override;
    void ApplyTrack(std::uintptr_t key, int dx, int dy, const QRect& finalRect, const CTrackPointer& pointer) override;

    CDockingWindow& m_host;
    DockPaneId m_pane;
    QPointer<QWidget> m_view;
    CDockCloseButton* m_close;
    int m_side = 0;
    int m_style = 0;
    CPaneFrameGeometry m_geometry;
    CTrackerBarModel m_bars;
    CTrackerBar m_tracker;
};
