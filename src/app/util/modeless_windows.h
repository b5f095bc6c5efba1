#pragma once

class QWidget;

// The process-wide set of the system's modeless windows: each adds itself when it is created and
// removes itself when it is destroyed.
void RegisterModelessWindow(QWidget* window);
// Removes the window; when it was in the set and is disabled, enables it again. 1 when it was in the set.
int UnregisterModelessWindow(QWidget* window);
bool IsModelessWindowRegistered(const QWidget* window);
