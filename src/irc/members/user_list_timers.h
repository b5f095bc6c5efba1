#pragma once

#include "platform/item_id.h"

#include <functional>
#include <memory>
#include <unordered_map>

class QTimer;

// One timer per item, as the user list's auto-op delay needs them. Replaceable so that tests decide when
// a timer ends.
class IUserListTimers
{
public:
    using Callback = std::function<void(ItemId item)>;

    virtual ~IUserListTimers() = default;
    // Starts the item's timer again from now; when it ends, the callback runs once.
    virtual void Start(ItemId item, int milliseconds, Callback callback) = 0;
    virtual void Stop(ItemId item) = 0;
    virtual bool IsRunning(ItemId item) const = 0;
};

// The timers on the Qt event loop (single-shot QTimer objects).
class CQtUserListTimers : public IUserListTimers
{
public:
    CQtUserListTimers();
    ~CQtUserListTimers() override;

    void Start(ItemId item, int milliseconds, Callback callback) override;
    void Stop(ItemId item) override;
    bool IsRunning(ItemId item) const override;

private:
    std::unordered_map<ItemId, std::unique_ptr<QTimer>> m_timers;
};
