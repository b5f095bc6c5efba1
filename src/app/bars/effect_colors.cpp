#include "app/bars/effect_colors.h"

#include <QPainter>

const std::array<CEffectColor, kEffectColorCount>& EffectColors()
{
    static const std::array<CEffectColor, kEffectColorCount> colors = {{
        {32920, u"デフォルト", MakeColorRef(193, 192, 192)},
        {32921, u"白", MakeColorRef(255, 255, 255)},
        {32922, u"黒", MakeColorRef(0, 0, 0)},
        {32923, u"紺", MakeColorRef(0, 0, 128)},
        {32924, u"暗緑", MakeColorRef(0, 128, 0)},
        {32925, u"赤", MakeColorRef(255, 0, 0)},
        {32926, u"茶", MakeColorRef(128, 0, 0)},
        {32927, u"暗紫", MakeColorRef(128, 0, 128)},
        {32928, u"橙", MakeColorRef(255, 128, 0)},
        {32929, u"黄", MakeColorRef(255, 255, 0)},
        {32930, u"緑", MakeColorRef(0, 255, 0)},
        {32931, u"暗水", MakeColorRef(0, 128, 128)},
        {32932, u"水", MakeColorRef(0, 255, 255)},
        {32933, u"青", MakeColorRef(0, 0, 255)},
        {32934, u"紫", MakeColorRef(255, 0, 255)},
        {32935, u"暗灰", MakeColorRef(128, 128, 128)},
        {32936, u"灰", MakeColorRef(192, 192, 192)},
    }};
    return colors;
}

QImage MakeColorSwatch(QColor fill, QColor frame, int size, bool crossed)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setPen(frame);
    painter.drawRect(0, 0, size - 1, size - 1);
    if (crossed) {
        painter.drawLine(0, 0, size - 1, size - 1);
        painter.drawLine(0, size - 1, size - 1, 0);
    }
    return image;
}
