#pragma once

#include <QRect>
#include <QWidget>

// The ghost of a dragged bar or pane: a frame of the given thickness painted with a checkerboard
// pattern, in a window of its own above everything, which input passes through.
class CTrackerGhost : public QWidget
{
public:
    explicit CTrackerGhost(int thickness);

    // Shows the ghost at the global rectangle; an empty one hides it.
    void ShowAt(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_thickness;
};
