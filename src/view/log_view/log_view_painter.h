#pragma once

#include "view/color_ref.h"
#include "view/log_view/log_view_model.h"
#include "view/log_view/qt_text_measurer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <span>
#include <vector>

// The colours and the background image a log view is drawn with.
struct CLogViewLook
{
    ColorRef backColor = kDefaultColor;   // kDefaultColor: the system's window colour
    ColorRef linkColor = 0xFF0000;        // kDefaultColor: links keep their own colour
    ColorRef effectColor = kDefaultColor; // kDefaultColor: no outline is drawn
    QColor windowColor;                   // the system's window and window-text colours
    QColor windowTextColor;
    QImage backImage;
    int backPlacement = 0;
};

// The offsets of the outline copies for the view's outline bits: one, four or twelve.
std::span<const QPoint> OutlineOffsets(int styleBits);

// The rectangle of the image in the client area for its placement (side bits; neither of a pair centres).
QRect PlacedImageRect(QSize image, QRect client, int placement);

// Draws the background and the shown rows. `scrollX` shifts the rows left; the rectangles of the link
// runs, in client coordinates, go to `links`.
void PaintLogView(QPainter& painter, QRect client, CLogViewModel& model, CQtTextMeasurer& measurer,
                  const CLogViewLook& look, int scrollX, std::vector<QRect>& links);

// Inverts the selected part of every shown row.
void InvertSelection(QPainter& painter, CLogViewModel& model, int scrollX);
