#include "net/connect_param.h"

#include "net/proxy_handshake.h"
#include "platform/socket_error.h"

#include <cerrno>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A socket made beforehand tries one address: the first one of its own family.
void KeepFirstOfSocketFamily(CAddressList& addresses, int fd)
{
    int family = AF_UNSPEC;
    socklen_t length = sizeof family;
    if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &family, &length) < 0)
        family = AF_UNSPEC;
    for (const CResolvedAddress& address : addresses) {
        if (family == AF_UNSPEC || address.family == family) {
            addresses = CAddressList{address};
            return;
        }
    }
    addresses.clear();
}

} // namespace

CConnectParam::CConnectParam(const QString& host, std::uint16_t port, const CProxySettings& proxy, int timeoutMs,
                             int fd)
    : m_host(host), m_port(port), m_proxy(proxy), m_timeout(timeoutMs), m_perAddress(fd < 0), m_fd(fd)
{}

CConnectParam::~CConnectParam()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CConnectParam::Abandon()
{
    {
        std::lock_guard lock(m_lock);
        m_abandoned = true;
    }
    m_stop.Set();
    m_finishedSignal.notify_all();
}

bool CConnectParam::IsAbandoned() const
{
    std::lock_guard lock(m_lock);
    return m_abandoned;
}

int CConnectParam::WaitFinished()
{
    std::unique_lock lock(m_lock);
    m_finishedSignal.wait(lock, [this] { return m_finished || m_abandoned; });
    return m_abandoned ? kWsaEintr : m_error;
}

bool CConnectParam::TakeResult(int& error, int& fd)
{
    std::lock_guard lock(m_lock);
    if (m_abandoned || !m_finished)
        return false;
    error = m_error;
    fd = m_fd;
    m_fd = -1;
    m_delivered = true;
    return true;
}

bool CConnectParam::IsDelivered() const
{
    std::lock_guard lock(m_lock);
    return m_delivered;
}

int CConnectParam::ConnectToAddresses(const CAddressList& addresses)
{
    int error = kWsaEaddrnotavail;
    for (const CResolvedAddress& address : addresses) {
        if (m_stop.IsSet())
            return kWsaEintr;
        if (m_perAddress) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = ::socket(address.family, address.type | SOCK_NONBLOCK | SOCK_CLOEXEC, address.protocol);
            if (m_fd < 0) {
                error = SocketErrorFromErrno(errno);
                continue;
            }
        }
        error = 0;
        if (::connect(m_fd, address.Data(), address.length) < 0) {
            if (errno == EINPROGRESS || errno == EAGAIN || errno == EINTR)
                error = WaitSocketEvent(m_fd, kFdConnect, m_timeout, &m_stop);
            else
                error = SocketErrorFromErrno(errno);
        }
        if (error == 0 || !m_perAddress || error == kWsaEintr)
            break;
    }
    return error;
}

void CConnectParam::Run()
{
    const bool viaProxy = m_proxy.type != kProxyNone;
    CAddressList addresses;
    int error = 0;
    if (!ResolveAddressList(viaProxy ? m_proxy.host : m_host, viaProxy ? m_proxy.port : m_port, AF_UNSPEC, addresses))
        error = GetLastSocketError();
    else if (!m_perAddress)
        KeepFirstOfSocketFamily(addresses, m_fd);
    if (error == 0)
        error = ConnectToAddresses(addresses);
    if (error == 0 && viaProxy && !ProxyHandshake(m_fd, m_proxy, m_host, m_port, m_timeout, &m_stop))
        error = GetLastSocketError();
    Finish(error);
}

void CConnectParam::Finish(int error)
{
    std::lock_guard lock(m_lock);
    m_error = error;
    m_finished = true;
    if (error != 0 && m_fd >= 0 && m_perAddress) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_abandoned && m_onFinished)
        m_onFinished();
    m_finishedSignal.notify_all();
}

void StartConnectThread(const std::shared_ptr<CConnectParam>& param)
{
    std::thread([param] { param->Run(); }).detach();
}
