#include "app/util/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

QSize DialogUnitsToPixels(const QWidget* widget, int width, int height)
{
    const QFontMetrics metrics(widget->font());
    const int averageWidth = metrics.averageCharWidth();
    return {(width * averageWidth + 2) / 4, (height * metrics.height() + 4) / 8};
}
