#include "dcc/dcc_connector.h"

#include "net/connect_param.h"
#include "net/socket.h"
#include "platform/socket_error.h"

int CDccConnector::Connect(const QString& host, std::uint16_t port, const CProxySettings& proxy, int& fd)
{
    fd = -1;
    std::shared_ptr<CConnectParam> param;
    {
        std::lock_guard lock(m_lock);
        if (m_stopped)
            return kWsaEintr;
        param = std::make_shared<CConnectParam>(host, port, proxy, CSocket::kDefaultWaitTimeout, -1);
        m_param = param;
    }
    StartConnectThread(param);
    int error = param->WaitFinished();
    if (error == 0 && !param->TakeResult(error, fd))
        error = kWsaEintr;
    std::lock_guard lock(m_lock);
    m_param.reset();
    return error;
}

void CDccConnector::Stop()
{
    std::lock_guard lock(m_lock);
    m_stopped = true;
    if (m_param != nullptr)
        m_param->Abandon();
}

void CDccConnector::Reset()
{
    std::lock_guard lock(m_lock);
    m_stopped = false;
    m_param.reset();
}
