#pragma once

#include <QSize>

class QWidget;

// A size in dialog units as pixels of the widget's font: a horizontal unit is a quarter of the average
// character width, a vertical one an eighth of the font height.
QSize DialogUnitsToPixels(const QWidget* widget, int width, int height);
