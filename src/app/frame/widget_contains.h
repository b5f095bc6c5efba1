#pragma once

#include <QWidget>

// Whether the widget is the ancestor or lies inside it; false when either is null.
inline bool WidgetContains(const QWidget* ancestor, const QWidget* widget)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}
