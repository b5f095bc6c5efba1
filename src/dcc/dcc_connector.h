#pragma once

#include "net/socket_types.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

class CConnectParam;

// The blocking connect of a receive worker (through a proxy when one is given), which another thread
// can end at once, also before it has begun.
class CDccConnector
{
public:
    // Blocks until connected (0, fd set), failed (the error) or stopped (kWsaEintr).
    int Connect(const QString& host, std::uint16_t port, const CProxySettings& proxy, int& fd);
    // Ends a connect under way, and refuses the next one until Reset. Any thread.
    void Stop();
    // Before a new run.
    void Reset();

private:
    std::mutex m_lock;
    bool m_stopped = false;
    std::shared_ptr<CConnectParam> m_param;
};
