#pragma once

#include <QRect>
#include <QSize>

// The parts of a pane frame of the given size: the caption band (across the top when the pane is in a
// left or right column, down the left edge in a top or bottom row and while floating), the close
// button in it, the room for the title and the view's rectangle. side is the container's side code,
// 0 while floating.
struct CPaneFrameGeometry
{
    QRect band;        // empty without a caption band
    bool bandDownLeft = false;
    QRect closeButton; // empty without a close button or without a band
    QRect title;       // the part of the band the title is centred in
    QRect view;
};

CPaneFrameGeometry LayOutPaneFrame(const QSize& size, int side, int style);
