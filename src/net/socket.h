#pragma once

#include "net/address.h"
#include "net/socket_types.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CConnectParam;
class CTlsSession;
class QObject;
class QSocketNotifier;

// Ignores SIGPIPE process-wide and initialises OpenSSL; runs once, also from the first CSocket.
void InitializeSockets();

// The base of every TCP socket: one non-blocking socket whose readiness becomes the six notifications
// below, called on the thread that created the object (the UI thread), each with a Winsock error code
// (0 = success). Connecting runs on a connect thread of its own (resolving, trying each address in
// turn, the proxy handshake); TLS sits between the socket and Send/Receive.
//
// Notification rules: a read notification comes while bytes wait and again after each Receive that
// left bytes behind (no Receive in OnReceive: none until the next one); readiness with no bytes is
// the close (OnClose with 0 or the error). The write notification comes once after connecting or
// selecting, then only after a send would have blocked. A listening socket reports OnAccept, again
// after each Accept. A connect attempt, an attached socket and every Detach start a new generation,
// and notifications of an older one are dropped.
class CSocket
{
public:
    static constexpr int kNoSocket = -1;
    // The socket field while a connect attempt makes a new socket for each resolved address.
    static constexpr int kSocketPerAddress = -2;
    static constexpr int kDefaultWaitTimeout = 15000;

    CSocket();
    virtual ~CSocket();
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    // Chooses the notifications (kFd* bits; kFdConnect is ignored: the connect thread reports it).
    // 0 cancels them all.
    bool AsyncSelect(long mask);
    // A new socket with the given notifications; refused when one exists.
    bool CreateHandle(int type = SOCK_STREAM, long mask = kFdAllEvents, int protocol = 0, int family = AF_INET);
    // An IPv4 socket, bound to port (and address, none = any) when the port is not 0.
    bool Create(std::uint16_t port = 0, int type = SOCK_STREAM, long mask = kFdAllEvents,
                const QString& address = QString());
    bool BindTo(std::uint16_t port, const QString& address = QString());
    bool Bind(const sockaddr* address, socklen_t length);
    bool Listen(int backlog = 5);
    bool IOCtl(unsigned long command, int* argument);
    // Accepts one pending connection: its non-blocking socket, which the caller owns, or -1.
    int Accept(sockaddr_storage* peer = nullptr, socklen_t* peerLength = nullptr);
    // Takes a connected socket (an accepted one) as this object's socket; refused when one exists.
    bool Attach(int fd, long mask = kFdAllEvents);

    // getaddrinfo for a stream socket of the family (AF_UNSPEC: any); the first address, or all.
    static bool ResolveAddress(const QString& host, std::uint16_t port, sockaddr_storage& out, socklen_t& length,
                               int family = AF_UNSPEC);
    static bool ResolveAddress(const QString& host, std::uint16_t port, CAddressList& out, int family = AF_UNSPEC);
    static bool AddressToText(const sockaddr* address, socklen_t length, QString& text, std::uint16_t* port = nullptr,
                              int flags = NI_NUMERICHOST);

    // Proxy for the next connect: kProxy* type; an empty host means none. Refused while a connect
    // attempt is held (until Close) and for an unknown type.
    bool SetProxy(int type, const QString& host, std::uint16_t port, const QString& user, const QString& password);
    const CProxySettings& Proxy() const { return m_proxy; }

    // Connects to host:port on a new socket per resolved address; refused when a socket exists.
    bool Connect(const QString& host, std::uint16_t port, bool asynchronous = true);
    // Connects the existing socket (or, after Connect marked it, one per address). Asynchronous: true at
    // once and the outcome comes as OnConnect. Synchronous (for worker threads): blocks, and the result
    // and the last socket error tell the outcome (kWsaEintr when the socket was closed meanwhile); no
    // notification is selected then. Refused while an earlier attempt is held (until Close).
    bool StartConnect(const QString& host, std::uint16_t port, bool asynchronous = true);
    // True from the start of a connect attempt until its outcome has been delivered or it was ended.
    bool IsConnecting() const;
    // The host of the last connect, which TLS checks the certificate against.
    QString ConnectHost() const { return m_host; }

    // Blocks until an event of mask, a close, or the wait time-out (kWsaEtimedout).
    bool WaitEvent(long mask);
    void SetWaitTimeout(int milliseconds) { m_timeout = milliseconds; }
    int WaitTimeout() const { return m_timeout; }

    // send/recv, or through TLS when a session exists; -1 with the last socket error set on failure
    // (kWsaEwouldblock when the call would block). Send may run on another thread than the owner's.
    int Send(const char* buffer, int length);
    int Send(const QByteArray& bytes) { return Send(bytes.constData(), static_cast<int>(bytes.size())); }
    int Receive(char* buffer, int length);

    // Ends a connect attempt at once (its result is dropped), cancels the notifications and gives the
    // socket up to the caller (-1 when there was none).
    int Detach();
    // Ends TLS, Detach, and closes the socket.
    void Close();
    int Handle() const { return m_socket.load(); }

    // TLS on the connected socket, checked against ConnectHost(). Send and Receive go through it until
    // Close. A certificate or handshake failure arrives as OnClose(kTlsCertificateError or
    // kTlsHandshakeError), ErrorText of which names the reason and the fingerprint; nothing written
    // before reaches the server.
    bool StartSsl();
    int SslWrite(const char* buffer, int length);
    int SslRead(char* buffer, int length);
    void FreeSsl();
    // Writes the bytes the TLS session still holds, waiting up to timeoutMs for the socket to take
    // them (before a close, so a last line is not lost). True when nothing is left.
    bool FlushSsl(int timeoutMs);
    bool HasSsl() const;
    // A server certificate with this SHA-256 (32 bytes; empty for none) is accepted without the chain
    // and host name checks: a self-signed server the user trusts.
    void SetPinnedFingerprint(const QByteArray& sha256) { m_pinned = sha256; }
    QByteArray PinnedFingerprint() const { return m_pinned; }
    // The SHA-256 of the TLS server's certificate, once seen.
    QByteArray PeerFingerprint() const;

    // The text to show for an error that a notification gave: the proxy's texts for 1 to 6, the TLS
    // failure of this socket, else the socket error's text.
    QString ErrorText(int error) const;

protected:
    // Expires when the object is destroyed: a handler that may end its own object (a notification, or
    // what it calls) checks it afterwards.
    std::weak_ptr<char> Lifetime() const { return m_lifetime; }

    virtual void OnAccept(int error);
    virtual void OnConnect(int error);
    virtual void OnReceive(int error);
    virtual void OnSend(int error);
    virtual void OnOutOfBandData(int error);
    virtual void OnClose(int error);

private:
    bool IsOwnerThread() const;
    void PostToOwner(std::function<void()> call);
    void ApplySelection();
    void CancelNotifiers();
    void PauseRead();
    void ResumeRead();
    void ResumeOob();
    void RequestReadResume();
    void ArmWrite();
    void ArmWriteNow();

    void HandleReadReady(std::uint64_t generation);
    void HandleWriteReady(std::uint64_t generation);
    void HandleOobReady(std::uint64_t generation);
    void HandleConnectResult(const std::shared_ptr<CConnectParam>& param);
    void ReportClose(int error);
    void ReportTlsFailure();
    void ResetConnectionState();
    int TlsWriteLocked(const char* buffer, int length, bool& armWrite);

    std::unique_ptr<QObject> m_hub;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QSocketNotifier* m_oobNotifier = nullptr;
    std::shared_ptr<char> m_lifetime;

    std::atomic<int> m_socket{kNoSocket};
    std::atomic<std::uint64_t> m_generation{1};
    std::atomic<long> m_mask{0};
    bool m_listening = false;
    bool m_readPaused = false;
    bool m_inReadDispatch = false;
    bool m_readCalled = false;
    bool m_closeReported = false;
    bool m_closePending = false;

    CProxySettings m_proxy;
    int m_timeout = kDefaultWaitTimeout;
    QString m_host;

    // Guards the socket field against a concurrent close, the connect attempt and every TLS call.
    mutable std::mutex m_ioLock;
    std::shared_ptr<CConnectParam> m_param;
    std::unique_ptr<CTlsSession> m_tls;
    bool m_tlsFailureReported = false;
    QByteArray m_pinned;
    int m_lastTlsFailureCode = 0;
    QString m_lastTlsFailureText;
};
