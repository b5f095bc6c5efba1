#pragma once

#include "core/settings/settings_table.h"

#include <QString>

#include <span>

// [DccCtcp]: CTCP and what every DCC shares.
struct CDccCtcpSettings
{
    QString myAddress; // announced in offers; empty = the local address of the server connection
    int autoCloseOnTaskEmpty = 0;
    int ignoreCtcp = 0;
    int blockCtcp = 0;
    int portBegin = 0;
    int portEnd = 0;
    int blockCtcpSpan = 0; // seconds

    bool operator==(const CDccCtcpSettings&) const = default;
};

// [DccRecv]: receiving files.
struct CDccRecvSettings
{
    QString savePath;
    int showWindowOnNewTask = 0;
    int blinkWindowOnNewTask = 0;
    int autoResume = 0;
    int resumeCancel = 0;
    int actionOnRequest = 0; // 0 list, 1 list and start, 2 start for a group with policy bit 8, 3 ignore
    int taskLimit = 0;       // 0 = no limit
    int resumeWaitTime = 0;  // seconds

    bool operator==(const CDccRecvSettings&) const = default;
};

// [DccSend]: sending files.
struct CDccSendSettings
{
    int showWindowOnNewTask = 0;
    int autoStart = 0;
    int deleteFinishedTask = 0;
    int fileNameExtend = 0;
    int taskLimit = 0; // 0 = no limit

    bool operator==(const CDccSendSettings&) const = default;
};

// [DccChat]: DCC chat.
struct CDccChatSettings
{
    int activate = 0;
    int action = 0; // 0 dialog, 1 connect, 2 connect for a group with policy bit 8, 3 ignore
    int dialogLimit = 0;

    bool operator==(const CDccChatSettings&) const = default;
};

std::span<const SettingRow<CDccCtcpSettings>> DccCtcpSettingRows();
void LoadDccCtcpSettings(const QString& path, CDccCtcpSettings& settings);
void SaveDccCtcpSettings(const QString& path, const CDccCtcpSettings& settings);

std::span<const SettingRow<CDccRecvSettings>> DccRecvSettingRows();
// A missing SavePath takes the documents folder.
void LoadDccRecvSettings(const QString& path, CDccRecvSettings& settings, const QString& documentsFolder);
void SaveDccRecvSettings(const QString& path, const CDccRecvSettings& settings);

std::span<const SettingRow<CDccSendSettings>> DccSendSettingRows();
void LoadDccSendSettings(const QString& path, CDccSendSettings& settings);
void SaveDccSendSettings(const QString& path, const CDccSendSettings& settings);

std::span<const SettingRow<CDccChatSettings>> DccChatSettingRows();
void LoadDccChatSettings(const QString& path, CDccChatSettings& settings);
void SaveDccChatSettings(const QString& path, const CDccChatSettings& settings);
