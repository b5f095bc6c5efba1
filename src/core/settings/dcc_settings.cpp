#include "core/settings/dcc_settings.h"

namespace {

QString TheDocumentsFolder(const QString& documentsFolder)
{
    return documentsFolder;
}

using T = CDccCtcpSettings;
const SettingRow<T> kDccCtcpRows[] = {
    TextSetting(u"MyAddress", &T::myAddress, u"", 1025),
    FlagSetting(u"AutoCloseOnTaskEmpty", &T::autoCloseOnTaskEmpty, 0),
    FlagSetting(u"IgnoreCtcp", &T::ignoreCtcp, 0),
    FlagSetting(u"BlockCtcp", &T::blockCtcp, 1),
    IntSetting(u"Port.Begin", &T::portBegin, 2300, 1024, 65535),
    IntSetting(u"Port.End", &T::portEnd, 2400, 1024, 65535),
    IntSetting(u"BlockCtcpSpan", &T::blockCtcpSpan, 3, 0, 30),
};

using R = CDccRecvSettings;
const SettingRow<R> kDccRecvRows[] = {
    TextSetting(u"SavePath", &R::savePath, &TheDocumentsFolder, 260),
    FlagSetting(u"ShowWindowOnNewTask", &R::showWindowOnNewTask, 1),
    FlagSetting(u"BlinkWindowOnNewTask", &R::blinkWindowOnNewTask, 0),
    FlagSetting(u"AutoResume", &R::autoResume, 0),
    FlagSetting(u"ResumeCancel", &R::resumeCancel, 0),
    ChoiceSetting(u"ActionOnRequest", &R::actionOnRequest, 0, 4),
    IntSetting(u"TaskLimit", &R::taskLimit, 0, 0, 100),
    IntSetting(u"ResumeWaitTime", &R::resumeWaitTime, 20, 1, 120),
};

using S = CDccSendSettings;
const SettingRow<S> kDccSendRows[] = {
    FlagSetting(u"ShowWindowOnNewTask", &S::showWindowOnNewTask, 1),
    FlagSetting(u"AutoStart", &S::autoStart, 1),
    FlagSetting(u"DeleteFinishedTask", &S::deleteFinishedTask, 0),
    FlagSetting(u"FileNameExtend", &S::fileNameExtend, 0),
    IntSetting(u"TaskLimit", &S::taskLimit, 0, 0, 100),
};

using C = CDccChatSettings;
const SettingRow<C> kDccChatRows[] = {
    FlagSetting(u"Activate", &C::activate, 1),
    ChoiceSetting(u"Action", &C::action, 0, 4),
    IntSetting(u"DialogLimit", &C::dialogLimit, 10, 0, 100),
};

const QString kDccCtcp = QStringLiteral("DccCtcp");
const QString kDccRecv = QStringLiteral("DccRecv");
const QString kDccSend = QStringLiteral("DccSend");
const QString kDccChat = QStringLiteral("DccChat");

} // namespace

std::span<const SettingRow<CDccCtcpSettings>> DccCtcpSettingRows()
{
    return kDccCtcpRows;
}

void LoadDccCtcpSettings(const QString& path, CDccCtcpSettings& settings)
{
    LoadSettingSection(path, kDccCtcp, DccCtcpSettingRows(), settings);
}

void SaveDccCtcpSettings(const QString& path, const CDccCtcpSettings& settings)
{
    SaveSettingSection(path, kDccCtcp, DccCtcpSettingRows(), settings);
}

std::span<const SettingRow<CDccRecvSettings>> DccRecvSettingRows()
{
    return kDccRecvRows;
}

void LoadDccRecvSettings(const QString& path, CDccRecvSettings& settings, const QString& documentsFolder)
{
    LoadSettingSection(path, kDccRecv, DccRecvSettingRows(), settings, documentsFolder);
}

void SaveDccRecvSettings(const QString& path, const CDccRecvSettings& settings)
{
    SaveSettingSection(path, kDccRecv, DccRecvSettingRows(), settings);
}

std::span<const SettingRow<CDccSendSettings>> DccSendSettingRows()
{
    return kDccSendRows;
}

void LoadDccSendSettings(const QString& path, CDccSendSettings& settings)
{
    LoadSettingSection(path, kDccSend, DccSendSettingRows(), settings);
}

void SaveDccSendSettings(const QString& path, const CDccSendSettings& settings)
{
    SaveSettingSection(path, kDccSend, DccSendSettingRows(), settings);
}

std::span<const SettingRow<CDccChatSettings>> DccChatSettingRows()
{
    return kDccChatRows;
}

void LoadDccChatSettings(const QString& path, CDccChatSettings& settings)
{
    LoadSettingSection(path, kDccChat, DccChatSettingRows(), settings);
}

void SaveDccChatSettings(const QString& path, const CDccChatSettings& settings)
{
    SaveSettingSection(path, kDccChat, DccChatSettingRows(), settings);
}
