#include "app/tray/tray_icon.h"

#include "app/frame/system_commands.h"
#include "app/tray/tray_icon_image.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/behaviour_settings.h"
#include "res/string_table.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>

CTrayIcon::CTrayIcon(const CServerTree& tree, const CActionSettings& action, TrayTest trayAvailable, QObject* parent)
    : QObject(parent), m_tree(tree), m_action(action), m_trayAvailable(std::move(trayAvailable)),
      m_menu(std::make_unique<QMenu>())
{
    m_restore = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_close = m_menu->addAction(QString());
    m_restore->setProperty("systemCommand", int(kSysRestore));
    m_close->setProperty("systemCommand", int(kSysClose));
    for (QAction* action : {m_restore, m_close}) {
        const int command = action->property("systemCommand").toInt();
        connect(action, &QAction::triggered, this, [this, command] {
            if (m_owner)
                m_owner->OnSysCommand(command);
        });
    }
    connect(m_menu.get(), &QMenu::aboutToShow, this, &CTrayIcon::UpdateMenuTexts);
    UpdateMenuTexts();
}

CTrayIcon::~CTrayIcon() = default;

bool CTrayIcon::IsAvailable() const
{
    return m_trayAvailable ? m_trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

QString CTrayIcon::ToolTip() const
{
    return LoadResourceString(128);
}

void CTrayIcon::UpdateMenuTexts()
{
    const auto text = [this](int command) {
        return m_owner ? m_owner->WindowMenuText(command) : SystemCommandText(command);
    };
    m_restore->setText(text(kSysRestore));
    m_close->setText(text(kSysClose));
}

void CTrayIcon::UpdateTrayIcon(ETrayOperation operation)
{
    if (operation == ETrayOperation::Delete) {
        if (m_icon)
            m_icon->hide();
        m_shown = false;
        return;
    }
    if (operation == ETrayOperation::Modify && !m_shown)
        return;
    if (operation == ETrayOperation::Add && !IsAvailable())
        return;
    m_picture = TrayIconImage(m_tree.GetUnreadState(kNoItem));
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>();
        m_icon->setContextMenu(m_menu.get());
        connect(m_icon.get(), &QSystemTrayIcon::activated, this, &CTrayIcon::OnTrayNotify);
    }
    m_icon->setIcon(QIcon(QPixmap::fromImage(m_picture)));
    m_icon->setToolTip(ToolTip());
    if (operation == ETrayOperation::Add)
        m_icon->show();
    m_shown = true;
}

void CTrayIcon::OnTrayNotify(QSystemTrayIcon::ActivationReason reason)
{
    const bool restore =
        m_action.clickTypeForRestore == 1 ? reason == QSystemTrayIcon::DoubleClick : reason == QSystemTrayIcon::Trigger;
    if (restore && m_owner)
        m_owner->RestoreFromTray();
    // The menu (QSystemTrayIcon::Context) is the icon's context menu, shown by the tray itself.
}
