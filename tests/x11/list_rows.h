#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <vector>

// The colours a list is drawn with: its background and the fills of its rows' states. Tests give
// the list colours that nothing else on the screen has.
struct ListColours
{
    QRgb background = 0;
    QRgb selection = 0;
    std::vector<QRgb> otherFills; // unread, keyword, ...
};

// One row of a list as it stands on the screen.
struct ListRow
{
    int top = 0;
    int bottom = 0;
    bool selected = false; // filled with the selection colour
    QPoint inside;         // a point on what the row shows (its text or icon), else its middle
};

// The area of the list on the screen: the lines and columns that hold a fair number of pixels of its
// colours. Empty when there is none.
QRect ListArea(const QImage& screen, const ListColours& colours);

// The rows of that list, top to bottom: the bands of lines inside the area that show something other
// than the background. A band ends where the fill of the lines changes, so a selected or unread row
// is a row of its own even where it touches its neighbours; a line of none of the colours (a focus
// frame) belongs to the row above it.
std::vector<ListRow> FindListRows(const QImage& screen, const ListColours& colours);
