#include "dcc/dcc_task.h"

#include "net/connect_param.h"
#include "platform/socket_error.h"

CDccTask::CDccTask() : stopEvent(std::make_unique<CStopEvent>()) {}

CDccTask::~CDccTask()
{
    StopWorker();
}

void CDccTask::StopWorker()
{
    if (!worker.joinable())
        return;
    stopEvent->Set();
    worker.join();
}

CDccRecvTask::~CDccRecvTask()
{
    connector.Stop();
    StopWorker();
}

CDccSendTask::~CDccSendTask()
{
    StopWorker();
}

void CDccTask::AddSpeedSample(std::uint32_t timeMs)
{
    speedSamples.push_back({runBytes.load(), timeMs});
    while (speedSamples.size() > kMaxSpeedSamples)
        speedSamples.pop_front();
}

int CDccRecvTask::CConnector::Connect(const QString& host, std::uint16_t port, const CProxySettings& proxy, int& fd)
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

void CDccRecvTask::CConnector::Stop()
{
    std::lock_guard lock(m_lock);
    m_stopped = true;
    if (m_param != nullptr)
        m_param->Abandon();
}

void CDccRecvTask::CConnector::Reset()
{
    std::lock_guard lock(m_lock);
    m_stopped = false;
    m_param.reset();
}
