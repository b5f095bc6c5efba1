#pragma once

#include <functional>

class QKeyEvent;

// The steps behind an ordered list's delete, up and down buttons.
struct CRowListSteps
{
    std::function<void()> remove;
    std::function<void()> moveUp;
    std::function<void()> moveDown;
};

// The list's own keys for those steps: Delete removes, Alt+Up and Alt+Down move (other modifiers held
// as well do not matter). Runs the step the key asks for; true when the key was one of them.
bool RunRowListKey(const QKeyEvent& key, const CRowListSteps& steps);
