#include "app/util/modeless_windows.h"

#include <QWidget>

#include <set>

namespace {

std::set<const QWidget*>& Windows()
{
    static std::set<const QWidget*> windows;
    return windows;
}

} // namespace

void RegisterModelessWindow(QWidget* window)
{
    if (window)
        Windows().insert(window);
}

int UnregisterModelessWindow(QWidget* window)
{
    if (!window || Windows().erase(window) == 0)
        return 0;
    if (!window->isEnabled())
        window->setEnabled(true);
    return 1;
}

bool IsModelessWindowRegistered(const QWidget* window)
{
    return Windows().count(window) != 0;
}
