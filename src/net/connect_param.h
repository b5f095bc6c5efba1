#pragma once

#include "net/address.h"
#include "net/socket_types.h"
#include "net/socket_wait.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// One connection attempt, shared by the socket that started it and the connect thread that runs it.
// The thread works on its own copy of the settings and on sockets it owns; it never touches the
// socket object or any UI object. When the attempt is abandoned (the socket was closed), its result
// is dropped and a socket it still holds is closed.
class CConnectParam
{
public:
    // fd: the socket to connect, or -1 to create one per resolved address (trying each in turn).
    CConnectParam(const QString& host, std::uint16_t port, const CProxySettings& proxy, int timeoutMs, int fd);
    ~CConnectParam();
    CConnectParam(const CConnectParam&) = delete;
    CConnectParam& operator=(const CConnectParam&) = delete;

    const QString& Host() const { return m_host; }
    std::uint16_t Port() const { return m_port; }

    // Called on the connect thread when the attempt ends and was not abandoned, under the attempt's
    // lock (so that Abandon cannot run meanwhile). It should only post.
    void SetOnFinished(std::function<void()> onFinished) { m_onFinished = std::move(onFinished); }

    // Ends a waiting attempt at once and drops its result. Safe from any thread.
    void Abandon();
    bool IsAbandoned() const;

    // Blocks until the attempt has ended or was abandoned; the error (kWsaEintr when abandoned).
    int WaitFinished();

    // The outcome: the error (0 = connected) and the socket, which the caller then owns (-1 when none).
    // False when the attempt was abandoned.
    bool TakeResult(int& error, int& fd);

    // True once TakeResult has handed the outcome over.
    bool IsDelivered() const;

    // The thread's work: resolve, connect to each address in turn, then the proxy handshake.
    void Run();

    // Connects to the addresses in order; with per-address sockets a failed address moves on to the
    // next one. Returns the error of the last attempt (kWsaEaddrnotavail when none was tried).
    int ConnectToAddresses(const CAddressList& addresses);

private:
    void Finish(int error);

    const QString m_host;
    const std::uint16_t m_port;
    const CProxySettings m_proxy;
    const int m_timeout;
    const bool m_perAddress;
    int m_fd;
    CStopEvent m_stop;
    std::function<void()> m_onFinished;

    mutable std::mutex m_lock;
    std::condition_variable m_finishedSignal;
    bool m_finished = false;
    bool m_abandoned = false;
    bool m_delivered = false;
    int m_error = 0;
};

// Starts the connect thread of an attempt (detached: it holds its own reference).
void StartConnectThread(const std::shared_ptr<CConnectParam>& param);
