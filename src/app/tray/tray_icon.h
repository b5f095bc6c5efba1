#pragma once

#include "app/frame/frame_services.h"

#include <QImage>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class CServerTree;
class QAction;
class QMenu;
struct CActionSettings;

// What the tray icon asks of the window it stands for (the main frame).
class ITrayIconOwner
{
public:
    virtual ~ITrayIconOwner() = default;
    // Brings the window back from the tray (restored, in front).
    virtual void RestoreFromTray() = 0;
    // Runs a command of the window's window menu (kSysRestore, kSysClose of system_commands.h).
    virtual void OnSysCommand(int command) = 0;
    // The text of that command in the window menu.
    virtual QString WindowMenuText(int command) const = 0;
};

enum class ETrayOperation
{
    Add,
    Modify,
    Delete
};

// The frame's tray icon: the picture of the whole tree's unread word, the tip "Vesker", a click (or a
// double click, [Action] ClickTypeForRestore) that restores the window, and a menu of Restore and Close
// with the window menu's texts. Only where the desktop has a tray; elsewhere nothing is shown and the
// frame minimises as usual. UI thread only.
class CTrayIcon final : public QObject, public IFrameTray
{
    Q_OBJECT
public:
    using TrayTest = std::function<bool()>;

    // trayAvailable tells whether the desktop shows tray icons; empty: ask QSystemTrayIcon.
    CTrayIcon(const CServerTree& tree, const CActionSettings& action, TrayTest trayAvailable = {},
              QObject* parent = nullptr);
    ~CTrayIcon() override;

    void SetOwner(ITrayIconOwner* owner) { m_owner = owner; }

    // IFrameTray.
    bool IsAvailable() const override;
    void AddIcon() override { UpdateTrayIcon(ETrayOperation::Add); }
    void RemoveIcon() override { UpdateTrayIcon(ETrayOperation::Delete); }
    void RefreshIcon() override { UpdateTrayIcon(ETrayOperation::Modify); }

    // Adds the icon with the picture of the unread word as it is now, draws it again (only while
    // shown), or removes it.
    void UpdateTrayIcon(ETrayOperation operation);
    // A mouse action on the icon.
    void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);

    bool IsShown() const { return m_shown; }
    const QImage& Picture() const { return m_picture; }
    QString ToolTip() const;
    QMenu* Menu() const { return m_menu.get(); }

private:
    void UpdateMenuTexts();

    const CServerTree& m_tree;
    const CActionSettings& m_action;
    TrayTest m_trayAvailable;
    ITrayIconOwner* m_owner = nullptr;
    std::unique_ptr<QMenu> m_menu;
    QAction* m_restore = nullptr;
    QAction* m_close = nullptr;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QImage m_picture;
    bool m_shown = false;
};
