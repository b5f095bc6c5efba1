#include "app/docking/pane_frame_layout.h"

#include "app/docking/dock_style.h"

namespace {

// The close button's distance from the band's end: the same as across the band.
constexpr int kButtonInset = (kCaptionBand - kCloseButton) / 2;

} // namespace

CPaneFrameGeometry LayOutPaneFrame(const QSize& size, int side, int style)
{
    CPaneFrameGeometry geometry;
    const int w = size.width();
    const int h = size.height();
    geometry.view = QRect(0, 0, w, h);
    if (!(style & kPaneCaption))
        return geometry;
    geometry.bandDownLeft = !IsColumnSide(side);
    if (geometry.bandDownLeft) {
        geometry.band = QRect(0, 0, kCaptionBand, h);
        geometry.view = QRect(kCaptionBand, 0, w - kCaptionBand, h);
    } else {
        geometry.band = QRect(0, 0, w, kCaptionBand);
        geometry.view = QRect(0, kCaptionBand, w, h - kCaptionBand);
    }
    geometry.title = geometry.band;
    if (style & kPaneCloseButton) {
        // The far end of the band is where the title ends: the right of a top band, the top of a band
        // down the left edge (its title runs upwards).
        if (geometry.bandDownLeft) {
            geometry.closeButton = QRect(kButtonInset, kButtonInset, kCloseButton, kCloseButton);
            geometry.title.setTop(kButtonInset + kCloseButton);
        } else {
            geometry.closeButton = QRect(w - kButtonInset - kCloseButton, kButtonInset, kCloseButton, kCloseButton);
            geometry.title.setRight(w - kButtonInset - kCloseButton - 1);
        }
    }
    return geometry;
}
