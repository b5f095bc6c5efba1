#include "dcc/window/dcc_task_window.h"

#include "app/util/modeless_windows.h"
#include "app/util/window_rect.h"
#include "core/settings/window_layout_settings.h"
#include "dcc/window/dcc_task_views.h"
#include "platform/tick_clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QShowEvent>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

CDccTaskShell CDccTaskShell::Desktop()
{
    CDccTaskShell shell;
    shell.chooseSaveFile = [](QWidget* parent, const QString& startPath) -> std::optional<QString> {
        const QString chosen =
            QFileDialog::getSaveFileName(parent, QString(), startPath, QStringLiteral("All files (*)"));
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    };
    shell.openWithDesktop = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return shell;
}

CDccTaskWindow::CDccTaskWindow(CDccTaskController& controller, CDccTaskLayout& layout, CModelessWindows* modeless,
                               CDccTaskShell shell)
    : QWidget(nullptr, Qt::Window), m_controller(controller), m_layout(layout), m_modeless(modeless),
      m_shell(std::move(shell))
{
    setObjectName(QStringLiteral("DccTaskFrame"));
    setWindowTitle(QStringLiteral("DCC 送受信"));
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_recvView = new CDccRecvView(m_splitter, controller);
    m_sendView = new CDccSendView(m_splitter, controller);
    m_splitter->addWidget(m_recvView);
    m_splitter->addWidget(m_sendView);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_splitter);

    if (!ApplyWindowRect(this, layout.rectangle))
        resize(700, 500);
    m_recvView->SetColumnWidths({layout.recvColumnWidths.begin(), layout.recvColumnWidths.end()});
    m_sendView->SetColumnWidths({layout.sendColumnWidths.begin(), layout.sendColumnWidths.end()});

    controller.SetWindow(this);
    RowsChanged();
    if (m_modeless)
        m_modeless->Register(this);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(GetTickCount()); });
    m_timer.start();
}

CDccTaskWindow::~CDccTaskWindow()
{
    m_controller.SetWindow(nullptr);
    if (m_modeless)
        m_modeless->Unregister(this);
}

void CDccTaskWindow::ToggleShown()
{
    if (isVisible())
        CloseWindow();
    else
        ShowOnTop();
}

void CDccTaskWindow::Tick(std::uint32_t nowMs)
{
    m_controller.OnTick(nowMs);
    RowsChanged();
}

void CDccTaskWindow::DestroyAll()
{
    m_controller.DestroyAll();
    m_timer.stop();
    if (isVisible())
        StoreLayout();
    hide();
}

void CDccTaskWindow::ShowOnTop()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void CDccTaskWindow::Flash()
{
    QApplication::alert(this);
}

void CDccTaskWindow::CloseWindow()
{
    close();
}

void CDccTaskWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_paneSizeApplied)
        return;
    m_paneSizeApplied = true;
    const int pane = std::max(0, m_layout.paneSize);
    m_splitter->setSizes({pane, std::max(1, m_splitter->height() - m_splitter->handleWidth() - pane)});
}

void CDccTaskWindow::closeEvent(QCloseEvent* event)
{
    StoreLayout();
    hide();
    event->ignore();
}

void CDccTaskWindow::StoreLayout()
{
    m_layout.rectangle = NormalWindowRect(this);
    const QList<int> sizes = m_splitter->sizes();
    if (!sizes.isEmpty())
        m_layout.paneSize = sizes.front();
    const std::vector<int> recv = m_recvView->ColumnWidths();
    std::copy_n(recv.begin(), std::min(recv.size(), m_layout.recvColumnWidths.size()),
                m_layout.recvColumnWidths.begin());
    const std::vector<int> send = m_sendView->ColumnWidths();
    std::copy_n(send.begin(), std::min(send.size(), m_layout.sendColumnWidths.size()),
                m_layout.sendColumnWidths.begin());
}

void CDccTaskWindow::RecvRowChanged(const CDccRecvTask& task)
{
    m_recvView->UpdateRow(task);
}

void CDccTaskWindow::SendRowChanged(const CDccSendTask& task)
{
    m_sendView->UpdateRow(task);
}

void CDccTaskWindow::RowsChanged()
{
    m_recvView->SyncRows();
    m_sendView->SyncRows();
}

std::optional<QString> CDccTaskWindow::ChooseSaveFile(const QString& startPath)
{
    return m_shell.chooseSaveFile ? m_shell.chooseSaveFile(this, startPath) : std::nullopt;
}

void CDccTaskWindow::OpenWithDesktop(const QString& path)
{
    if (m_shell.openWithDesktop)
        m_shell.openWithDesktop(path);
}
