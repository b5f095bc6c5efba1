#pragma once

#include <functional>

// Runs the event loop of the calling thread until the condition holds; false after timeoutMs.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Runs the event loop for the given time (to see that something does NOT happen).
void RunEventsFor(int milliseconds);
