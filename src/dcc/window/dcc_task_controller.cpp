#include "dcc/window/dcc_task_controller.h"

#include "core/settings/notification_settings.h"
#include "core/settings/settings.h"
#include "dcc/dcc_files.h"
#include "dcc/window/dcc_task_commands.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/output/notifications.h"
#include "irc/protocol/dcc_offer.h"
#include "irc/protocol/irc_message.h"
#include "res/string_table.h"

#include <QMetaObject>

#include <algorithm>

namespace {

template <class TTask> std::vector<int> StatesOf(const std::vector<TTask*>& tasks)
{
    std::vector<int> states;
    states.reserve(tasks.size());
    for (const TTask* task : tasks)
        states.push_back(task->state);
    return states;
}

template <class TRows> std::vector<int> StatesOfRows(const TRows& rows)
{
    std::vector<int> states;
    states.reserve(rows.size());
    for (const auto& row : rows)
        states.push_back(row->state);
    return states;
}

// The rows as plain pointers, so that a command may delete rows while it walks them.
template <class TRows> auto RowPointers(const TRows& rows)
{
    std::vector<decltype(rows.front().get())> pointers;
    for (const auto& row : rows)
        pointers.push_back(row.get());
    return pointers;
}

// A path of the platform as a stored folder: backslashes, ending in one.
QString StoredFolder(QString path)
{
    path.replace(u'/', u'\\');
    if (!path.endsWith(u'\\'))
        path.append(u'\\');
    return path;
}

} // namespace

CDccTaskController::CDccTaskController(const CDccTaskServices& services)
    : m_services(services), m_receives(services.settings, services.servers, services.counters, this),
      m_sends(services.settings, services.servers, services.counters, this)
{}

CDccTaskController::~CDccTaskController() = default;

QString CDccTaskController::FolderPathOf(const CDccRecvTask& task)
{
    return DccFolderPath(task.folder);
}

QString CDccTaskController::FilePathOf(const CDccRecvTask& task)
{
    return DccFolderPath(task.folder) + task.localName;
}

void CDccTaskController::NotifyRowsChanged()
{
    if (m_window)
        m_window->RowsChanged();
}

void CDccTaskController::ResumeRecv(CDccRecvTask* task)
{
    m_receives.ResumeTask(task);
    if (task->state != kDccResumeRequested || m_services.settings.dccRecv.resumeCancel == 0)
        return;
    const std::uint64_t id = task->id;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(std::max(0, m_services.settings.dccRecv.resumeWaitTime) * 1000);
    QObject::connect(timer.get(), &QTimer::timeout, &m_hub, [this, id] { OnResumeTimer(id); });
    timer->start();
    m_resumeTimers[id] = std::move(timer);
}

void CDccTaskController::OnResumeTimer(std::uint64_t taskId)
{
    const auto timer = m_resumeTimers.find(taskId);
    if (timer != m_resumeTimers.end()) {
        timer->second.release()->deleteLater();
        m_resumeTimers.erase(timer);
    }
    CDccRecvTask* task = m_receives.FindById(taskId);
    if (task == nullptr || task->state != kDccResumeRequested)
        return;
    m_receives.StopTask(task);
    m_receives.StartTask(task);
}

void CDccTaskController::DeleteRecv(CDccRecvTask* task)
{
    const std::uint64_t id = task->id;
    m_receives.DeleteTask(task);
    if (m_receives.FindById(id) != nullptr)
        return;
    m_resumeTimers.erase(id);
    NotifyRowsChanged();
}

void CDccTaskController::DeleteSend(CDccSendTask* task)
{
    const std::uint64_t id = task->id;
    m_sends.DeleteTask(task);
    if (m_sends.FindById(id) == nullptr)
        NotifyRowsChanged();
}

void CDccTaskController::RecvCommand(std::uint16_t command, const std::vector<CDccRecvTask*>& selected)
{
    switch (command) {
    case kDccRecvStart:
        for (CDccRecvTask* task : selected)
            m_receives.StartTask(task);
        break;
    case kDccRecvResume:
        for (CDccRecvTask* task : selected)
            ResumeRecv(task);
        break;
    case kDccRecvStop:
        for (CDccRecvTask* task : selected)
            m_receives.StopTask(task);
        break;
    case kDccRecvClearFinished: {
        auto rows = RowPointers(m_receives.Rows());
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if ((*row)->state == kDccDone || (*row)->state == kDccInterrupted)
                DeleteRecv(*row);
        break;
    }
    case kDccRecvDelete:
        for (CDccRecvTask* task : selected)
            DeleteRecv(task);
        break;
    case kDccRecvChangeSavePath:
        if (!selected.empty())
            ChangeSavePath(selected.front());
        break;
    case kDccRecvOpenFile:
        if (!selected.empty() && m_window)
            m_window->OpenWithDesktop(FilePathOf(*selected.front()));
        break;
    case kDccRecvOpenFolder:
        if (m_window) {
            QString folder = m_services.settings.dccRecv.savePath;
            if (!folder.endsWith(u'\\'))
                folder.append(u'\\');
            m_window->OpenWithDesktop(selected.size() == 1 ? FolderPathOf(*selected.front()) : DccFolderPath(folder));
        }
        break;
    default:
        break;
    }
}

void CDccTaskController::ChangeSavePath(CDccRecvTask* task)
{
    if (!m_window || task->state != kDccIdle)
        return;
    const std::optional<QString> chosen = m_window->ChooseSaveFile(FilePathOf(*task));
    if (!chosen || chosen->isEmpty() || task->state != kDccIdle || !m_receives.Contains(task))
        return;
    const qsizetype slash = chosen->lastIndexOf(u'/');
    task->localName = chosen->mid(slash + 1);
    task->folder = StoredFolder(slash < 0 ? QString() : chosen->left(slash));
    OnTaskChanged(*task);
}

void CDccTaskController::SendCommand(std::uint16_t command, const std::vector<CDccSendTask*>& selected)
{
    switch (command) {
    case kDccSendStart:
        for (CDccSendTask* task : selected)
            m_sends.StartTask(task);
        break;
    case kDccSendStop:
        for (CDccSendTask* task : selected)
            m_sends.StopTask(task);
        break;
    case kDccSendClearFinished: {
        auto rows = RowPointers(m_sends.Rows());
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if ((*row)->state == kDccDone || (*row)->state == kDccInterrupted)
                DeleteSend(*row);
        break;
    }
    case kDccSendDelete:
        for (CDccSendTask* task : selected)
            DeleteSend(task);
        break;
    default:
        break;
    }
}

bool CDccTaskController::RecvCommandEnabled(std::uint16_t command, const std::vector<CDccRecvTask*>& selected) const
{
    return DccRecvCommandEnabled(command, StatesOf(selected), StatesOfRows(m_receives.Rows()));
}

bool CDccTaskController::SendCommandEnabled(std::uint16_t command, const std::vector<CDccSendTask*>& selected) const
{
    return DccSendCommandEnabled(command, StatesOf(selected), StatesOfRows(m_sends.Rows()));
}

void CDccTaskController::OnTick(std::uint32_t nowMs)
{
    for (CDccRecvTask* task : RowPointers(m_receives.Rows())) {
        if (task->state == kDccQueued) {
            if (m_services.settings.dccRecv.autoResume != 0)
                ResumeRecv(task);
            else
                m_receives.StartTask(task);
        }
        task->AddSpeedSample(nowMs);
        OnTaskChanged(*task);
    }
    for (CDccSendTask* task : RowPointers(m_sends.Rows())) {
        if (task->state == kDccQueued)
            m_sends.StartTask(task);
        task->AddSpeedSample(nowMs);
        OnTaskChanged(*task);
    }
    const int running = m_services.counters.receives.load() + m_services.counters.sends.load();
    if (m_services.settings.dccCtcp.autoCloseOnTaskEmpty != 0 && m_lastRunning != 0 && running == 0 && m_window)
        m_window->CloseWindow();
    m_lastRunning = running;
}

void CDccTaskController::DestroyAll()
{
    auto receives = RowPointers(m_receives.Rows());
    for (auto row = receives.rbegin(); row != receives.rend(); ++row) {
        m_receives.StopTask(*row);
        DeleteRecv(*row);
    }
    auto sends = RowPointers(m_sends.Rows());
    for (auto row = sends.rbegin(); row != sends.rend(); ++row) {
        m_sends.StopTask(*row);
        DeleteSend(*row);
    }
    m_resumeTimers.clear();
}

void CDccTaskController::OnNewRecvTask(const CDccRecvTask& task)
{
    NotifyRowsChanged();
    PlaySound(task, kSoundDccRecvRequest);
    if (!m_window)
        return;
    if (m_services.settings.dccRecv.showWindowOnNewTask != 0)
        m_window->ShowOnTop();
    if (m_services.settings.dccRecv.blinkWindowOnNewTask != 0)
        m_window->Flash();
}

void CDccTaskController::OnNewSendTask(const CDccSendTask& /*task*/)
{
    NotifyRowsChanged();
    if (m_window && m_services.settings.dccSend.showWindowOnNewTask != 0)
        m_window->ShowOnTop();
}

void CDccTaskController::OnTaskChanged(const CDccTask& task)
{
    if (!m_window)
        return;
    if (const auto* receive = dynamic_cast<const CDccRecvTask*>(&task))
        m_window->RecvRowChanged(*receive);
    else if (const auto* send = dynamic_cast<const CDccSendTask*>(&task))
        m_window->SendRowChanged(*send);
}

void CDccTaskController::OnRecvEnded(const CDccRecvTask& task, int result)
{
    const int state = task.state;
    PlaySound(task, state == kDccDone ? kSoundDccRecvSuccess : kSoundDccRecvFailed);
    const bool incomplete = task.position.load() < task.size;
    if (!(incomplete && result == kDccResultOk))
        PrintResult(task, result == kDccResultOk ? QStringLiteral("RECVSUCCESS") : QStringLiteral("RECVFAILED"),
                    task.offeredName, result);
}

void CDccTaskController::OnSendEnded(const CDccSendTask& task, int result)
{
    const int state = task.state;
    if (state == kDccDone)
        PlaySound(task, kSoundDccSendSuccess);
    else if (state == kDccInterrupted)
        PlaySound(task, kSoundDccSendFailed);
    const bool incomplete = task.position.load() < task.size;
    if (!(incomplete && result == kDccResultOk))
        PrintResult(task, result == kDccResultOk ? QStringLiteral("SENDSUCCESS") : QStringLiteral("SENDFAILED"),
                    DccPathFileName(task.path).toString(), result);
    // A finished send may be deleted right after this (DeleteFinishedTask): the window looks again once
    // the end has been handled.
    QMetaObject::invokeMethod(
        &m_hub, [this] { NotifyRowsChanged(); }, Qt::QueuedConnection);
}

void CDccTaskController::PrintResult(const CDccTask& task, const QString& event, const QString& fileName, int result)
{
    IIrcEventOutput* output = m_services.output;
    if (output == nullptr)
        return;
    CIrcMessage message(task.server, event);
    message.nick = task.nick;
    message.prefix = task.nick;
    message.parameterText = fileName;
    message.trailing = result == kDccResultOk ? QString() : LoadResourceString(unsigned(result));
    output->Print(message, true);
}

void CDccTaskController::PlaySound(const CDccTask& task, int sound)
{
    if (m_services.notifications != nullptr)
        m_services.notifications->PlayEventSound(task.server, sound);
}
