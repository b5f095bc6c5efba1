#include "app/util/window_rect.h"

#include <QWidget>

bool ApplyWindowRect(QWidget* window, const CWindowRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    window->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return true;
}

CWindowRect NormalWindowRect(const QWidget* window)
{
    const QRect normal = window->isMinimized() || window->isMaximized() ? window->normalGeometry() : window->geometry();
    return {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
}
