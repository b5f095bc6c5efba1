#include "net/socket.h"

#include "net/connect_param.h"
#include "net/proxy_handshake.h"
#include "net/socket_wait.h"
#include "net/tls_session.h"
#include "platform/socket_error.h"
#include "platform/text_cut.h"
#include "platform/tick_clock.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>

#include <openssl/ssl.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kMaxProxyHost = 1024;
constexpr int kMaxProxyField = 255;

// The readiness of the socket right now, without consuming its pending error.
short PollNow(int fd, short events)
{
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, 0) == 1 ? p.revents : 0;
}

} // namespace

void InitializeSockets()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::signal(SIGPIPE, SIG_IGN);
        OPENSSL_init_ssl(0, nullptr);
    });
}

CSocket::CSocket() : m_hub(std::make_unique<QObject>()), m_lifetime(std::make_shared<char>(0))
{
    InitializeSockets();
}

CSocket::~CSocket()
{
    Close();
    CancelNotifiers();
}

void CSocket::OnAccept(int) {}
void CSocket::OnConnect(int) {}
void CSocket::OnReceive(int) {}
void CSocket::OnSend(int) {}
void CSocket::OnOutOfBandData(int) {}
void CSocket::OnClose(int) {}

bool CSocket::IsOwnerThread() const
{
    return QThread::currentThread() == m_hub->thread();
}

void CSocket::PostToOwner(std::function<void()> call)
{
    QMetaObject::invokeMethod(m_hub.get(), std::move(call), Qt::QueuedConnection);
}

// ---- notifications -------------------------------------------------------------------------------

bool CSocket::AsyncSelect(long mask)
{
    if (mask != 0 && m_socket.load() < 0) {
        SetLastSocketError(kWsaEnotsock);
        return false;
    }
    m_mask = mask & ~static_cast<long>(kFdConnect);
    if (IsOwnerThread()) {
        ApplySelection();
    } else {
        const std::uint64_t generation = m_generation.load();
        PostToOwner([this, generation] {
            if (generation == m_generation.load())
                ApplySelection();
        });
    }
    SetLastSocketError(0);
    return true;
}

void CSocket::ApplySelection()
{
    CancelNotifiers();
    const int fd = m_socket.load();
    if (m_mask == 0 || fd < 0)
        return;
    // A socket that is neither connected nor listening has nothing to report yet (poll would call it
    // hung up); Listen and the connect result select again.
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    const bool connected = ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
    if (!connected && !m_listening)
        return;
    const std::uint64_t generation = m_generation.load();
    if (m_mask & (kFdRead | kFdAccept | kFdClose)) {
        m_readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, m_hub.get());
        QObject::connect(m_readNotifier, &QSocketNotifier::activated, m_hub.get(),
                         [this, generation] { HandleReadReady(generation); });
        m_readPaused = false;
        if (m_closeReported || m_closePending)
            PauseRead();
    }
    if (!connected)
        return;
    if (m_mask & kFdOob) {
        m_oobNotifier = new QSocketNotifier(fd, QSocketNotifier::Exception, m_hub.get());
        QObject::connect(m_oobNotifier, &QSocketNotifier::activated, m_hub.get(),
                         [this, generation] { HandleOobReady(generation); });
    }
    m_writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, m_hub.get());
    m_writeNotifier->setEnabled((m_mask & kFdWrite) != 0);
    QObject::connect(m_writeNotifier, &QSocketNotifier::activated, m_hub.get(),
                     [this, generation] { HandleWriteReady(generation); });
}

void CSocket::CancelNotifiers()
{
    // Deleted later: this may run inside one of their own notifications.
    for (QSocketNotifier** notifier : {&m_readNotifier, &m_writeNotifier, &m_oobNotifier}) {
        if (*notifier == nullptr)
            continue;
        if (IsOwnerThread())
            (*notifier)->setEnabled(false);
        (*notifier)->deleteLater();
        *notifier = nullptr;
    }
}

void CSocket::PauseRead()
{
    m_readPaused = true;
    if (m_readNotifier != nullptr)
        m_readNotifier->setEnabled(false);
}

void CSocket::ResumeRead()
{
    m_readPaused = false;
    if (m_readNotifier != nullptr && !m_closeReported && !m_closePending)
        m_readNotifier->setEnabled(true);
}

void CSocket::ResumeOob()
{
    if (m_oobNotifier != nullptr && !m_oobNotifier->isEnabled() && !m_closeReported && !m_closePending)
        m_oobNotifier->setEnabled(true);
}

// Receive and Accept re-enable the read notification; inside a read notification that happens after it.
void CSocket::RequestReadResume()
{
    if (!IsOwnerThread()) {
        const std::uint64_t generation = m_generation.load();
        PostToOwner([this, generation] {
            if (generation != m_generation.load())
                return;
            ResumeOob();
            if (m_readPaused && !m_inReadDispatch)
                ResumeRead();
        });
        return;
    }
    m_readCalled = true;
    ResumeOob();
    if (m_readPaused && !m_inReadDispatch)
        ResumeRead();
}

void CSocket::ArmWrite()
{
    if (IsOwnerThread()) {
        ArmWriteNow();
        return;
    }
    const std::uint64_t generation = m_generation.load();
    PostToOwner([this, generation] {
        if (generation == m_generation.load())
            ArmWriteNow();
    });
}

void CSocket::ArmWriteNow()
{
    if (m_writeNotifier != nullptr && !m_closeReported && !m_closePending)
        m_writeNotifier->setEnabled(true);
}

void CSocket::HandleReadReady(std::uint64_t generation)
{
    if (generation != m_generation.load() || m_closeReported || m_closePending)
        return;
    const std::weak_ptr<char> alive = m_lifetime;
    const int fd = m_socket.load();
    if (m_listening) {
        if (!(m_mask & kFdAccept)) {
            PauseRead();
            return;
        }
        m_readCalled = false;
        m_inReadDispatch = true;
        OnAccept(0);
        if (alive.expired())
            return;
        m_inReadDispatch = false;
        if (generation == m_generation.load() && !m_readCalled)
            PauseRead();
        return;
    }

    int error = 0;
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) < 0)
        error = SocketErrorFromErrno(errno);
    bool buffered = false;
    {
        std::lock_guard lock(m_ioLock);
        buffered = m_tls != nullptr && m_tls->HasBufferedInput();
    }
    if (error == 0 && waiting == 0 && !buffered) {
        // Readable with nothing to read: the peer closed, or the connection failed.
        char byte;
        const ssize_t peeked = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (peeked <= 0) {
            ReportClose(peeked < 0 ? SocketErrorFromErrno(errno) : 0);
            return;
        }
    }
    if (!(m_mask & kFdRead)) {
        PauseRead();
        return;
    }
    m_readCalled = false;
    m_inReadDispatch = true;
    OnReceive(error);
    if (alive.expired())
        return;
    m_inReadDispatch = false;
    if (generation != m_generation.load() || m_closeReported)
        return;
    if (!m_readCalled) {
        PauseRead();
        return;
    }
    if (m_readPaused)
        ResumeRead();
    bool moreBuffered = false;
    {
        std::lock_guard lock(m_ioLock);
        moreBuffered = m_tls != nullptr && m_tls->HasBufferedInput();
    }
    // Decrypted bytes left inside the TLS session raise no socket readiness: ask again.
    if (moreBuffered)
        PostToOwner([this, generation] { HandleReadReady(generation); });
}

void CSocket::HandleWriteReady(std::uint64_t generation)
{
    if (generation != m_generation.load())
        return;
    if (m_writeNotifier != nullptr)
        m_writeNotifier->setEnabled(false);
    // Nothing is reported after the close.
    if (m_closeReported || m_closePending)
        return;
    bool rearm = false;
    bool failed = false;
    {
        std::lock_guard lock(m_ioLock);
        if (m_tls != nullptr) {
            if (m_tls->GetState() == CTlsSession::State::Handshaking)
                m_tls->ContinueHandshake();
            if (m_tls->IsEstablished() && m_tls->PendingSize() > 0)
                m_tls->FlushPending();
            rearm = m_tls->WantsWrite();
            failed = m_tls->HasFailed() && !m_tlsFailureReported;
        }
    }
    if (failed) {
        ReportTlsFailure();
        return;
    }
    if (rearm) {
        ArmWriteNow();
        return;
    }
    // A failed or hung-up connection signals writable too; its close comes as a read notification.
    if ((m_mask & kFdWrite) && !(PollNow(m_socket.load(), POLLOUT) & (POLLERR | POLLHUP)))
        OnSend(0);
}

void CSocket::HandleOobReady(std::uint64_t generation)
{
    if (generation != m_generation.load())
        return;
    // Urgent data stays signalled until it is read, and a failed connection signals too: one
    // notification per arrival, and only for urgent data; Receive re-enables it.
    if (m_oobNotifier != nullptr)
        m_oobNotifier->setEnabled(false);
    if ((PollNow(m_socket.load(), POLLPRI) & POLLPRI) && (m_mask & kFdOob))
        OnOutOfBandData(0);
}

void CSocket::ReportClose(int error)
{
    m_closeReported = true;
    PauseRead();
    if (m_writeNotifier != nullptr)
        m_writeNotifier->setEnabled(false);
    if (m_mask & kFdClose)
        OnClose(error);
}

void CSocket::ReportTlsFailure()
{
    {
        std::lock_guard lock(m_ioLock);
        if (m_tls == nullptr || m_tlsFailureReported)
            return;
        m_tlsFailureReported = true;
        m_lastTlsFailureCode = m_tls->FailureCode();
        m_lastTlsFailureText = m_tls->FailureText();
    }
    // Reported from a later turn of the event loop, like any close, so that the caller of Receive
    // finishes first; meanwhile the socket is read no more.
    if (IsOwnerThread()) {
        m_closePending = true;
        PauseRead();
        if (m_writeNotifier != nullptr)
            m_writeNotifier->setEnabled(false);
    }
    const std::uint64_t generation = m_generation.load();
    const int code = m_lastTlsFailureCode;
    PostToOwner([this, generation, code] {
        if (generation == m_generation.load() && !m_closeReported)
            ReportClose(code);
    });
}

void CSocket::ResetConnectionState()
{
    m_listening = false;
    m_readPaused = false;
    m_closeReported = false;
    m_closePending = false;
}

// ---- creation and addresses ----------------------------------------------------------------------

bool CSocket::CreateHandle(int type, long mask, int protocol, int family)
{
    if (m_socket.load() != kNoSocket) {
        SetLastSocketError(kWsaEisconn);
        return false;
    }
    const int fd = ::socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
        SetLastSocketError(SocketErrorFromErrno(errno));
        return false;
    }
    {
        std::lock_guard lock(m_ioLock);
        m_socket = fd;
        ++m_generation;
    }
    ResetConnectionState();
    return AsyncSelect(mask);
}

bool CSocket::Create(std::uint16_t port, int type, long mask, const QString& address)
{
    if (!CreateHandle(type, mask, 0, AF_INET))
        return false;
    if (port != 0 && !BindTo(port, address)) {
        const int error = GetLastSocketError();
        Close();
        SetLastSocketError(error);
        return false;
    }
    return true;
}

bool CSocket::BindTo(std::uint16_t port, const QString& address)
{
    CAddressList addresses;
    if (!ResolveAddressList(address, port, AF_INET, addresses, AI_PASSIVE))
        return false;
    const int fd = m_socket.load();
    // As on Windows, a port whose old connections linger in TIME_WAIT can be bound again.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    int error = kWsaEaddrnotavail;
    for (const CResolvedAddress& entry : addresses) {
        if (::bind(fd, entry.Data(), entry.length) == 0) {
            SetLastSocketError(0);
            return true;
        }
        error = SocketErrorFromErrno(errno);
    }
    SetLastSocketError(error);
    return false;
}

bool CSocket::Bind(const sockaddr* address, socklen_t length)
{
    if (::bind(m_socket.load(), address, length) < 0) {
        SetLastSocketError(SocketErrorFromErrno(errno));
        return false;
    }
    return true;
}

bool CSocket::Listen(int backlog)
{
    if (::listen(m_socket.load(), backlog) < 0) {
        SetLastSocketError(SocketErrorFromErrno(errno));
        return false;
    }
    m_listening = true;
    if (m_mask != 0) {
        if (IsOwnerThread())
            ApplySelection();
        else
            AsyncSelect(m_mask);
    }
    return true;
}

bool CSocket::IOCtl(unsigned long command, int* argument)
{
    if (::ioctl(m_socket.load(), command, argument) < 0) {
        SetLastSocketError(SocketErrorFromErrno(errno));
        return false;
    }
    return true;
}

int CSocket::Accept(sockaddr_storage* peer, socklen_t* peerLength)
{
    RequestReadResume();
    socklen_t length = sizeof(sockaddr_storage);
    const int fd = ::accept4(m_socket.load(), reinterpret_cast<sockaddr*>(peer), peer != nullptr ? &length : nullptr,
                             SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        SetLastSocketError(SocketErrorFromErrno(errno));
        return -1;
    }
    if (peerLength != nullptr)
        *peerLength = length;
    return fd;
}

bool CSocket::Attach(int fd, long mask)
{
    if (m_socket.load() != kNoSocket || fd < 0) {
        SetLastSocketError(fd < 0 ? kWsaEnotsock : kWsaEisconn);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    {
        std::lock_guard lock(m_ioLock);
        m_socket = fd;
        ++m_generation;
    }
    ResetConnectionState();
    return AsyncSelect(mask);
}

bool CSocket::ResolveAddress(const QString& host, std::uint16_t port, sockaddr_storage& out, socklen_t& length,
                             int family)
{
    CAddressList addresses;
    if (!ResolveAddressList(host, port, family, addresses))
        return false;
    if (addresses.empty()) {
        SetLastSocketError(kWsaNoData);
        return false;
    }
    out = addresses.front().address;
    length = addresses.front().length;
    return true;
}

bool CSocket::ResolveAddress(const QString& host, std::uint16_t port, CAddressList& out, int family)
{
    return ResolveAddressList(host, port, family, out);
}

bool CSocket::AddressToText(const sockaddr* address, socklen_t length, QString& text, std::uint16_t* port, int flags)
{
    return ::AddressToText(address, length, text, port, flags);
}

// ---- connecting ----------------------------------------------------------------------------------

bool CSocket::SetProxy(int type, const QString& host, std::uint16_t port, const QString& user, const QString& password)
{
    {
        std::lock_guard lock(m_ioLock);
        if (m_param != nullptr || type < kProxyNone || type > kProxyHttpConnect)
            return false;
    }
    m_proxy.host = CutText(host, kMaxProxyHost);
    m_proxy.user = CutText(user, kMaxProxyField);
    m_proxy.password = CutText(password, kMaxProxyField);
    m_proxy.port = port;
    m_proxy.type = m_proxy.host.isEmpty() ? kProxyNone : type;
    return true;
}

bool CSocket::Connect(const QString& host, std::uint16_t port, bool asynchronous)
{
    if (m_socket.load() != kNoSocket) {
        SetLastSocketError(kWsaEisconn);
        return false;
    }
    m_socket = kSocketPerAddress;
    return StartConnect(host, port, asynchronous);
}

bool CSocket::StartConnect(const QString& host, std::uint16_t port, bool asynchronous)
{
    if (m_socket.load() == kNoSocket) {
        SetLastSocketError(kWsaEnotsock);
        return false;
    }
    std::shared_ptr<CConnectParam> param;
    {
        std::lock_guard lock(m_ioLock);
        if (m_param != nullptr) {
            SetLastSocketError(kWsaEalready);
            return false;
        }
    }
    AsyncSelect(0);
    {
        std::lock_guard lock(m_ioLock);
        const int fd = m_socket.load();
        // The attempt owns a socket made beforehand until it hands it back.
        param = std::make_shared<CConnectParam>(host, port, m_proxy, m_timeout, fd >= 0 ? fd : -1);
        m_socket = kSocketPerAddress;
        m_param = param;
        m_host = host;
        ++m_generation;
    }
    ResetConnectionState();
    if (asynchronous) {
        const std::weak_ptr<CConnectParam> weak = param;
        QObject* hub = m_hub.get();
        param->SetOnFinished([this, hub, weak] {
            QMetaObject::invokeMethod(
                hub,
                [this, weak] {
                    if (const std::shared_ptr<CConnectParam> finished = weak.lock())
                        HandleConnectResult(finished);
                },
                Qt::QueuedConnection);
        });
        StartConnectThread(param);
        SetLastSocketError(0);
        return true;
    }

    StartConnectThread(param);
    int error = param->WaitFinished();
    int fd = -1;
    {
        std::lock_guard lock(m_ioLock);
        if (m_param != param || !param->TakeResult(error, fd))
            error = kWsaEintr;
        else if (fd >= 0)
            m_socket = fd;
    }
    SetLastSocketError(error);
    return error == 0;
}

bool CSocket::IsConnecting() const
{
    std::lock_guard lock(m_ioLock);
    return m_param != nullptr && !m_param->IsDelivered();
}

void CSocket::HandleConnectResult(const std::shared_ptr<CConnectParam>& param)
{
    int error = 0;
    int fd = -1;
    {
        std::lock_guard lock(m_ioLock);
        if (param != m_param || !param->TakeResult(error, fd))
            return;
        if (fd >= 0)
            m_socket = fd;
    }
    if (error == 0 && !AsyncSelect(kFdAllEvents))
        error = GetLastSocketError();
    OnConnect(error);
}

bool CSocket::WaitEvent(long mask)
{
    const int fd = m_socket.load();
    if (fd < 0) {
        SetLastSocketError(kWsaEnotsock);
        return false;
    }
    const int error = WaitSocketEvent(fd, mask | kFdClose, m_timeout, nullptr);
    SetLastSocketError(error);
    return error == 0;
}

// ---- data ----------------------------------------------------------------------------------------

int CSocket::TlsWriteLocked(const char* buffer, int length, bool& armWrite)
{
    const int result = m_tls->Write(buffer, length);
    armWrite = m_tls->WantsWrite();
    return result;
}

int CSocket::Send(const char* buffer, int length)
{
    bool armWrite = false;
    int result = -1;
    {
        std::lock_guard lock(m_ioLock);
        if (m_tls != nullptr) {
            result = TlsWriteLocked(buffer, length, armWrite);
        } else if (m_socket.load() < 0) {
            SetLastSocketError(kWsaEnotconn);
        } else {
            const ssize_t sent = ::send(m_socket.load(), buffer, static_cast<size_t>(length), MSG_NOSIGNAL);
            if (sent >= 0) {
                result = static_cast<int>(sent);
            } else {
                SetLastSocketError(SocketErrorFromErrno(errno));
                armWrite = GetLastSocketError() == kWsaEwouldblock && (m_mask.load() & kFdWrite) != 0;
            }
        }
    }
    if (armWrite)
        ArmWrite();
    return result;
}

int CSocket::Receive(char* buffer, int length)
{
    if (HasSsl())
        return SslRead(buffer, length);
    RequestReadResume();
    const int fd = m_socket.load();
    if (fd < 0) {
        SetLastSocketError(kWsaEnotconn);
        return -1;
    }
    const ssize_t received = ::recv(fd, buffer, static_cast<size_t>(length), MSG_DONTWAIT);
    if (received < 0) {
        SetLastSocketError(SocketErrorFromErrno(errno));
        return -1;
    }
    return static_cast<int>(received);
}

int CSocket::Detach()
{
    std::shared_ptr<CConnectParam> param;
    int fd = kNoSocket;
    {
        std::lock_guard lock(m_ioLock);
        param = std::move(m_param);
        m_param.reset();
        fd = m_socket.exchange(kNoSocket);
        ++m_generation;
    }
    if (param != nullptr)
        param->Abandon();
    CancelNotifiers();
    m_mask = 0;
    ResetConnectionState();
    return fd >= 0 ? fd : kNoSocket;
}

void CSocket::Close()
{
    if (m_socket.load() == kNoSocket)
        return;
    FreeSsl();
    const int fd = Detach();
    if (fd >= 0)
        ::close(fd);
}

// ---- TLS -----------------------------------------------------------------------------------------

bool CSocket::StartSsl()
{
    bool armWrite = false;
    bool failed = false;
    bool started = false;
    {
        std::lock_guard lock(m_ioLock);
        if (m_tls != nullptr)
            return false;
        const int fd = m_socket.load();
        if (fd < 0) {
            SetLastSocketError(kWsaEnotconn);
            return false;
        }
        // A session that could not start stays in place, failed, so that nothing goes out in the clear.
        m_tls = std::make_unique<CTlsSession>();
        m_tlsFailureReported = false;
        started = m_tls->Start(fd, m_host, m_pinned);
        armWrite = m_tls->WantsWrite();
        failed = m_tls->HasFailed();
    }
    if (armWrite)
        ArmWrite();
    if (failed)
        ReportTlsFailure();
    return started;
}

int CSocket::SslWrite(const char* buffer, int length)
{
    bool armWrite = false;
    int result = -1;
    {
        std::lock_guard lock(m_ioLock);
        if (m_tls == nullptr) {
            SetLastSocketError(kWsaEnotconn);
            return -1;
        }
        result = TlsWriteLocked(buffer, length, armWrite);
    }
    if (armWrite)
        ArmWrite();
    return result;
}

int CSocket::SslRead(char* buffer, int length)
{
    RequestReadResume();
    bool armWrite = false;
    bool failed = false;
    int result = -1;
    {
        std::lock_guard lock(m_ioLock);
        if (m_tls == nullptr) {
            SetLastSocketError(kWsaEnotconn);
            return -1;
        }
        result = m_tls->Read(buffer, length);
        armWrite = m_tls->WantsWrite();
        failed = m_tls->HasFailed() && !m_tlsFailureReported;
    }
    if (armWrite)
        ArmWrite();
    if (failed)
        ReportTlsFailure();
    return result;
}

void CSocket::FreeSsl()
{
    std::lock_guard lock(m_ioLock);
    if (m_tls != nullptr) {
        m_tls->Shutdown();
        m_tls.reset();
    }
    m_tlsFailureReported = false;
}

bool CSocket::FlushSsl(int timeoutMs)
{
    const std::uint64_t start = GetTickCount64();
    for (;;) {
        int fd = -1;
        {
            std::lock_guard lock(m_ioLock);
            if (m_tls == nullptr || !m_tls->IsEstablished() || m_tls->PendingSize() == 0)
                return true;
            if (!m_tls->FlushPending())
                return false;
            if (m_tls->PendingSize() == 0)
                return true;
            fd = m_socket.load();
        }
        const int left = timeoutMs - static_cast<int>(GetTickCount64() - start);
        if (fd < 0 || left <= 0)
            return false;
        if (WaitSocketEvent(fd, kFdWrite, left, nullptr) != 0)
            return false;
    }
}

bool CSocket::HasSsl() const
{
    std::lock_guard lock(m_ioLock);
    return m_tls != nullptr;
}

QByteArray CSocket::PeerFingerprint() const
{
    std::lock_guard lock(m_ioLock);
    return m_tls != nullptr ? m_tls->PeerFingerprint() : QByteArray();
}

QString CSocket::ErrorText(int error) const
{
    const QString proxyText = ProxyErrorText(error);
    if (!proxyText.isNull())
        return proxyText;
    {
        std::lock_guard lock(m_ioLock);
        if (error != 0 && error == m_lastTlsFailureCode && !m_lastTlsFailureText.isEmpty())
            return m_lastTlsFailureText;
    }
    return SocketErrorText(error);
}
