#include "app/controls/image_strip.h"

#include "app/controls/tool_bar_resources.h"

#include <QFile>

static void InitAppIconResources()
{
    Q_INIT_RESOURCE(app_icons);
}

QList<QImage> SplitImageStrip(const QImage& strip, int width, std::optional<QRgb> maskColor)
{
    QList<QImage> images;
    if (strip.isNull() || width <= 0)
        return images;
    const bool alpha = strip.hasAlphaChannel();
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = maskColor.value_or(source.pixel(0, 0)) | 0xFF000000u;
    for (int x = 0; x + width <= source.width(); x += width) {
        QImage image = source.copy(x, 0, width, source.height());
        if (!alpha) {
            for (int row = 0; row < image.height(); ++row) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
                for (int column = 0; column < image.width(); ++column) {
                    if ((line[column] | 0xFF000000u) == mask)
                        line[column] = 0;
                }
            }
        }
        images.push_back(image);
    }
    return images;
}

QList<QImage> LoadBitmapStrip(unsigned bitmapId, int width, std::optional<QRgb> maskColor)
{
    InitAppIconResources();
    const QString path = ToolBarBitmapPath(bitmapId);
    if (path.isEmpty())
        return {}; // a tool bar of text buttons
    return SplitImageStrip(QImage(path), width, maskColor);
}

QList<QPixmap> LoadBitmapImages(unsigned bitmapId, int width, std::optional<QRgb> maskColor)
{
    QList<QPixmap> pixmaps;
    for (const QImage& image : LoadBitmapStrip(bitmapId, width, maskColor))
        pixmaps.push_back(QPixmap::fromImage(image));
    return pixmaps;
}
