#pragma once

#include <cstdint>
#include <vector>

// The commands of the transfer window's lists (tool bars, context menus).
enum DccTaskCommand : std::uint16_t
{
    kDccRecvStart = 33040,
    kDccRecvResume = 33041,
    kDccRecvStop = 33042,
    kDccRecvClearFinished = 33043,
    kDccRecvDelete = 33044,
    kDccRecvChangeSavePath = 33045,
    kDccRecvOpenFile = 33046,
    kDccRecvOpenFolder = 33047,
    kDccSendStart = 33070,
    kDccSendStop = 33071,
    kDccSendClearFinished = 33072,
    kDccSendDelete = 33073,
};

// Whether a command of a list is enabled, given the states of its selected rows and of all its rows.
bool DccRecvCommandEnabled(std::uint16_t command, const std::vector<int>& selectedStates,
                           const std::vector<int>& allStates);
bool DccSendCommandEnabled(std::uint16_t command, const std::vector<int>& selectedStates,
                           const std::vector<int>& allStates);
