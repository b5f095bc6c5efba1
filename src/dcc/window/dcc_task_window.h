#pragma once

#include "dcc/window/dcc_task_controller.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class CDccRecvView;
class CDccSendView;
class CModelessWindows;
class QSplitter;
struct CDccTaskLayout;

// The desktop services of the transfer window, replaceable in tests: the save-file dialog (its start
// path; nothing when cancelled) and opening a file or folder with the desktop's handler.
struct CDccTaskShell
{
    std::function<std::optional<QString>(QWidget* parent, const QString& startPath)> chooseSaveFile;
    std::function<void(const QString& path)> openWithDesktop;

    // The file dialog, and QDesktopServices on a file URL (the handler of the file's type; nothing is
    // run as a program).
    static CDccTaskShell Desktop();
};

// The transfer window: a top-level window, made hidden with the main frame, with the receive list above
// the send list in a splitter. Its one-second timer ticks the controller. Closing it only hides it and
// keeps its rectangle, pane size and column widths in the [DccTask] values. The frame shows it (View.
// DccTask) through ToggleShown and reads the running counts from the counters. UI thread only.
class CDccTaskWindow : public QWidget, public IDccTaskWindow
{
public:
    // The layout is read now and written when the window closes; it, the controller and the modeless
    // set (null: none) must outlive the window.
    CDccTaskWindow(CDccTaskController& controller, CDccTaskLayout& layout, CModelessWindows* modeless = nullptr,
                   CDccTaskShell shell = CDccTaskShell::Desktop());
    ~CDccTaskWindow() override;

    CDccRecvView& RecvView() const { return *m_recvView; }
    CDccSendView& SendView() const { return *m_sendView; }
    QSplitter& Splitter() const { return *m_splitter; }
    bool IsTimerActive() const { return m_timer.isActive(); }

    // View.DccTask: hidden when shown, else shown on top.
    void ToggleShown();
    bool IsShown() const { return isVisible(); }
    // The timer's tick, at the given tick count.
    void Tick(std::uint32_t nowMs);
    // At the main frame's close: every row stopped and deleted, the timer ended, the window hidden and
    // its layout kept; the owner then deletes it.
    void DestroyAll();

    // IDccTaskWindow
    void ShowOnTop() override;
    void Flash() override;
    void CloseWindow() override;
    void RecvRowChanged(const CDccRecvTask& task) override;
    void SendRowChanged(const CDccSendTask& task) override;
    void RowsChanged() override;
    std::optional<QString> ChooseSaveFile(const QString& startPath) override;
    void OpenWithDesktop(const QString& path) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void StoreLayout();

    CDccTaskController& m_controller;
    CDccTaskLayout& m_layout;
    CModelessWindows* m_modeless;
    CDccTaskShell m_shell;
    QSplitter* m_splitter = nullptr;
    CDccRecvView* m_recvView = nullptr;
    CDccSendView* m_sendView = nullptr;
    QTimer m_timer;
    bool m_paneSizeApplied = false; // the splitter takes the pane size once it has its height
};
