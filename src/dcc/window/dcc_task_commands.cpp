#include "dcc/window/dcc_task_commands.h"

#include "dcc/dcc_task.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool AnyIn(const std::vector<int>& states, std::initializer_list<int> wanted)
{
    return std::any_of(states.begin(), states.end(),
                       [&](int state) { return std::find(wanted.begin(), wanted.end(), state) != wanted.end(); });
}

bool OnlyOneIn(const std::vector<int>& states, int wanted)
{
    return states.size() == 1 && states.front() == wanted;
}

} // namespace

bool DccRecvCommandEnabled(std::uint16_t command, const std::vector<int>& selected, const std::vector<int>& all)
{
    switch (command) {
    case kDccRecvStart:
    case kDccRecvResume:
        return AnyIn(selected, {kDccIdle});
    case kDccRecvStop:
        return AnyIn(selected,
                     {kDccQueued, kDccWaiting, kDccResumeRequested, kDccTransferring, kDccTransferringResumed});
    case kDccRecvClearFinished:
        return AnyIn(all, {kDccDone, kDccInterrupted});
    case kDccRecvDelete:
        return AnyIn(selected, {kDccIdle, kDccQueued, kDccDone, kDccInterrupted});
    case kDccRecvChangeSavePath:
        return OnlyOneIn(selected, kDccIdle);
    case kDccRecvOpenFile:
        return OnlyOneIn(selected, kDccDone);
    case kDccRecvOpenFolder:
        return true;
    default:
        return false;
    }
}

bool DccSendCommandEnabled(std::uint16_t command, const std::vector<int>& selected, const std::vector<int>& all)
{
    switch (command) {
    case kDccSendStart:
        return AnyIn(selected, {kDccIdle, kDccDone, kDccInterrupted});
    case kDccSendStop:
        return AnyIn(selected, {kDccQueued, kDccWaiting, kDccTransferring, kDccTransferringResumed});
    case kDccSendClearFinished:
        return AnyIn(all, {kDccDone, kDccInterrupted});
    case kDccSendDelete:
        return AnyIn(selected, {kDccIdle, kDccQueued, kDccDone, kDccInterrupted});
    default:
        return false;
    }
}
