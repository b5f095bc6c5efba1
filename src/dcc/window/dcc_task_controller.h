#pragma once

#include "dcc/dcc_list_events.h"
#include "dcc/dcc_recv_list.h"
#include "dcc/dcc_send_list.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class IDccServers;
class IIrcEventOutput;
class INotifications;
struct CDccRunningCounters;
struct CSettings;

// What the transfer window's logic asks of the window that shows it, and of the desktop.
class IDccTaskWindow
{
public:
    virtual ~IDccTaskWindow() = default;
    // Shown (restored when minimised), raised and activated.
    virtual void ShowOnTop() = 0;
    // Flashed until it comes to the foreground.
    virtual void Flash() = 0;
    // Closed as the user closes it: hidden, its place kept.
    virtual void CloseWindow() = 0;
    virtual void RecvRowChanged(const CDccRecvTask& task) = 0;
    virtual void SendRowChanged(const CDccSendTask& task) = 0;
    // Rows were added or deleted.
    virtual void RowsChanged() = 0;
    // The save-file dialog starting at the path; nothing when cancelled.
    virtual std::optional<QString> ChooseSaveFile(const QString& startPath) = 0;
    // Opens a file or folder with the desktop's handler (never runs it).
    virtual void OpenWithDesktop(const QString& path) = 0;
};

// What the transfer window's logic uses; everything must outlive it. output and notifications may be
// null.
struct CDccTaskServices
{
    const CSettings& settings;
    IDccServers& servers;
    CDccRunningCounters& counters;
    IIrcEventOutput* output;       // the result lines of the transfers
    INotifications* notifications; // the sounds
};

// The transfer window without its widgets: the receive and the send list, the commands of their tool
// bars and menus with their enable rules, the one-second tick (queued rows started, speed samples,
// redraw, the automatic close), the resume-cancel timers, and a worker's end turned into its sound and
// result line. Settings read when used: [DccRecv], [DccSend], [DccCtcp] AutoCloseOnTaskEmpty. UI
// thread only.
class CDccTaskController : public IDccListEvents
{
public:
    explicit CDccTaskController(const CDccTaskServices& services);
    ~CDccTaskController() override;
    CDccTaskController(const CDccTaskController&) = delete;
    CDccTaskController& operator=(const CDccTaskController&) = delete;

    // The window that shows the lists (null: none); it must outlive the controller or be unset first.
    void SetWindow(IDccTaskWindow* window) { m_window = window; }

    CDccRecvList& Receives() { return m_receives; }
    CDccSendList& Sends() { return m_sends; }

    // The list operations as the window's commands run them; a receive resumed by request gets its
    // cancel timer when [DccRecv] ResumeCancel is set.
    void ResumeRecv(CDccRecvTask* task);
    void DeleteRecv(CDccRecvTask* task);
    void DeleteSend(CDccSendTask* task);

    // The commands of each list for its selected rows (top first).
    void RecvCommand(std::uint16_t command, const std::vector<CDccRecvTask*>& selected);
    void SendCommand(std::uint16_t command, const std::vector<CDccSendTask*>& selected);
    bool RecvCommandEnabled(std::uint16_t command, const std::vector<CDccRecvTask*>& selected) const;
    bool SendCommandEnabled(std::uint16_t command, const std::vector<CDccSendTask*>& selected) const;

    // The one-second tick, at the tick count nowMs: both lists, then the automatic close.
    void OnTick(std::uint32_t nowMs);
    // The resume-cancel timer of a row: a row still waiting for ACCEPT starts again from 0.
    void OnResumeTimer(std::uint64_t taskId);
    bool HasResumeTimer(std::uint64_t taskId) const { return m_resumeTimers.count(taskId) != 0; }

    // At shutdown: every row stopped and deleted, receives then sends, each from the last row up.
    void DestroyAll();

    // The path of a received file, and its folder, as the platform names them.
    static QString FilePathOf(const CDccRecvTask& task);
    static QString FolderPathOf(const CDccRecvTask& task);

    // IDccListEvents
    void OnNewRecvTask(const CDccRecvTask& task) override;
    void OnNewSendTask(const CDccSendTask& task) override;
    void OnTaskChanged(const CDccTask& task) override;
    void OnRecvEnded(const CDccRecvTask& task, int result) override;
    void OnSendEnded(const CDccSendTask& task, int result) override;

private:
    void ChangeSavePath(CDccRecvTask* task);
    void PrintResult(const CDccTask& task, const QString& event, const QString& fileName, int result);
    void PlaySound(const CDccTask& task, int sound);
    void NotifyRowsChanged();

    CDccTaskServices m_services;
    IDccTaskWindow* m_window = nullptr;
    CDccRecvList m_receives;
    CDccSendList m_sends;
    std::map<std::uint64_t, std::unique_ptr<QTimer>> m_resumeTimers;
    int m_lastRunning = 0;
    QObject m_hub; // the row changes that follow a worker's end, taken once it is handled
};
