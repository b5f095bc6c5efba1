#include "dcc/dcc_task.h"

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
