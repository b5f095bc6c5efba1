#include "app/util/modeless_windows.h"

#include <QWidget>

void CModelessWindows::Register(QWidget* window)
{
    if (window)
        m_windows.insert(window);
}

int CModelessWindows::Unregister(QWidget* window)
{
    if (!window || m_windows.erase(window) == 0)
        return 0;
    if (!window->isEnabled())
        window->setEnabled(true);
    return 1;
}

bool CModelessWindows::IsRegistered(const QWidget* window) const
{
    return m_windows.count(window) != 0;
}
