#pragma once

#include <set>

class QWidget;

// The set of the system's modeless windows, owned by the program and handed to the windows: each adds
// itself when it is created and removes itself when it is destroyed.
class CModelessWindows
{
public:
    void Register(QWidget* window);
    // Removes the window; when it was in the set and is disabled, enables it again. 1 when it was in the
    // set.
    int Unregister(QWidget* window);
    bool IsRegistered(const QWidget* window) const;

private:
    std::set<const QWidget*> m_windows;
};
