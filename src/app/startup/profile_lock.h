#pragma once

#include <QString>

// The one-process-per-user rule: an exclusive flock on "VeskerProfile:<user>.lock" in a private
// folder, held until this object goes away (or the process ends, which the kernel sees to).
class CProfileLock
{
public:
    enum class EResult { Held, TakenByOther, Unavailable };

    CProfileLock() = default;
    ~CProfileLock();
    CProfileLock(const CProfileLock&) = delete;
    CProfileLock& operator=(const CProfileLock&) = delete;

    // Tries to take the lock of userName inside folder (a private folder, see PrivateRuntimeFolder).
    // Unavailable when the folder is empty or the file cannot be opened: the program then runs
    // without the rule rather than not at all.
    EResult Acquire(const QString& folder, const QString& userName);
    void Release();

    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
