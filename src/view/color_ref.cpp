#include "view/color_ref.h"

QColor ToQColor(ColorRef color)
{
    if (color == kDefaultColor)
        return QColor();
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

ColorRef ToColorRef(const QColor& color)
{
    if (!color.isValid())
        return kDefaultColor;
    const QColor rgb = color.toRgb();
    return MakeColorRef(rgb.red(), rgb.green(), rgb.blue());
}
