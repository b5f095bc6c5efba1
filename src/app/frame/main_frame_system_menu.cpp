#include "app/frame/main_frame.h"

#include "app/frame/system_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

// The window menu, the tray and the global hot key.

void CMainFrame::CreateSystemMenu()
{
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("SystemMenu"));
    const auto add = [this](int command, const QString& text) {
        QAction* action = m_systemMenu->addAction(text);
        action->setProperty("systemCommand", command);
        connect(action, &QAction::triggered, this, [this, command] { OnSysCommand(command); });
        return action;
    };
    QAction* restore = add(kSysRestore, SystemCommandText(kSysRestore));
    QAction* minimize = add(kSysMinimize, SystemCommandText(kSysMinimize));
    QAction* maximize = add(kSysMaximize, SystemCommandText(kSysMaximize));
    m_systemMenu->addSeparator();
    // View.MenuBar with the text of the View menu's item, before Close.
    const QString viewText = CommandAction(kCmdViewMenuBar)->text().section(u'\t', 0, 0);
    QAction* menuBarItem = add(kCmdViewMenuBar, viewText);
    menuBarItem->setCheckable(true);
    m_systemMenu->addSeparator();
    add(kSysClose, SystemCommandText(kSysClose));
    connect(m_systemMenu, &QMenu::aboutToShow, this, [this, restore, minimize, maximize, menuBarItem] {
        restore->setEnabled(isMinimized() || isMaximized());
        minimize->setEnabled(!isMinimized());
        maximize->setEnabled(!isMaximized());
        menuBarItem->setEnabled(!isMinimized());
        menuBarItem->setChecked(!menuBar()->isHidden());
    });
}

void CMainFrame::ShowSystemMenu()
{
    m_systemMenu->popup(mapToGlobal(QPoint(0, 0)));
}

QString CMainFrame::WindowMenuText(int command) const
{
    for (const QAction* action : m_systemMenu->actions()) {
        if (!action->isSeparator() && action->property("systemCommand").toInt() == command)
            return action->text();
    }
    return SystemCommandText(command);
}

void CMainFrame::OnSysCommand(int command)
{
    switch (command) {
    case kCmdViewMenuBar:
        ExecuteCommand(kCmdViewMenuBar);
        break;
    case kSysRestore:
        if (isMinimized() || isHidden())
            RestoreWindow();
        else if (isMaximized())
            showNormal();
        break;
    case kSysMinimize:
        showMinimized();
        break;
    case kSysMaximize:
        showMaximized();
        break;
    case kSysClose:
        // Hidden in the tray, no window is left to end the loop when the frame closes.
        if (isVisible())
            close();
        else if (CloseFrame(false))
            QCoreApplication::quit();
        break;
    default:
        break;
    }
}

// Out of the tray or the task bar, as it was before it was minimised (maximised or not), in front.
void CMainFrame::RestoreWindow()
{
    if (isMinimized() || isHidden()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
}

void CMainFrame::RestoreFromTray()
{
    RestoreWindow();
}

void CMainFrame::OnHotKey()
{
    RestoreWindow();
}

void CMainFrame::RefreshTrayIcon()
{
    if (m_context.tray)
        m_context.tray->RefreshIcon();
}
