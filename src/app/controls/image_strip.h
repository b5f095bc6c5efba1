#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>

#include <optional>

// Cuts a strip of images side by side into images `width` wide. A strip with an alpha channel keeps it;
// in one without, the mask colour (the strip's top-left pixel when none is given) becomes transparent.
QList<QImage> SplitImageStrip(const QImage& strip, int width, std::optional<QRgb> maskColor = std::nullopt);

// The images of a bitmap id, each `width` wide; empty when it cannot be read.
QList<QImage> LoadBitmapStrip(unsigned bitmapId, int width, std::optional<QRgb> maskColor = std::nullopt);

// The same as pixmaps (needs the GUI application).
// The images of a bitmap id (see tool_bar_resources.h), each `width` wide; empty when it cannot be read.
QList<QPixmap> LoadBitmapImages(unsigned bitmapId, int width, std::optional<QRgb> maskColor = std::nullopt);
