#pragma once

#include "app/ui_update/update_ui.h"

#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QToolBar>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QToolBar;
class QWidget;

// The command id an action carries (its "commandId" property); 0 when none.
std::uint16_t ActionCommandId(const QAction* action);

// A QMenu for the menu pass. Items are its actions; separators and sub-menus have no id. Only states
// that differ are set.
class CMenuUpdateTarget : public IUpdateUiMenu
{
public:
    explicit CMenuUpdateTarget(QMenu& menu) : m_menu(menu) {}

    int ItemCount() const override;
    std::uint16_t ItemId(int position) const override;
    bool HasItem(std::uint16_t id) const override;
    void ClearDefaultItem() override;
    void SetItemState(std::uint16_t id, bool enabled, bool checked, bool isDefault) override;
    void SetItemText(std::uint16_t id, const QString& text) override;

private:
    QAction* Find(std::uint16_t id) const;

    QMenu& m_menu;
};

// The buttons of a QToolBar, found by their actions' command ids.
class CToolBarUpdateTarget : public IUpdateUiToolBar
{
public:
    explicit CToolBarUpdateTarget(QToolBar& toolBar) : m_toolBar(&toolBar) {}

    void SetButtonState(std::uint16_t id, bool enabled, bool checked, bool indeterminate, bool pressed) override;

private:
    QPointer<QToolBar> m_toolBar;
};

// Status-bar panes by index.
class CStatusBarUpdateTarget : public IUpdateUiStatusBar
{
public:
    explicit CStatusBarUpdateTarget(const std::vector<QLabel*>& panes);

    void SetPaneText(int pane, const QString& text) override;

private:
    std::vector<QPointer<QLabel>> m_panes;
};

// A dialog's controls by control id: every descendant whose object name is a number, plus those added.
class CDialogControlsTarget : public IUpdateUiChildWindows
{
public:
    explicit CDialogControlsTarget(QWidget& dialog);

    void AddControl(std::uint16_t id, QWidget* control);
    QWidget* Control(std::uint16_t id) const;

    bool HasControl(std::uint16_t id) const override;
    void SetControlEnabled(std::uint16_t id, bool enabled) override;
    void SetControlCheck(std::uint16_t id, int state) override;
    void SetDefaultButton(std::uint16_t id) override;
    void SetControlText(std::uint16_t id, const QString& text) override;

private:
    std::map<std::uint16_t, QPointer<QWidget>> m_controls;
};

// Runs a pass each time the UI thread's event loop is about to wait (its idle moment).
class CUpdateUiIdleHook : public QObject
{
public:
    explicit CUpdateUiIdleHook(std::function<void()> pass, QObject* parent = nullptr);

private:
    std::function<void()> m_pass;
    bool m_running = false;
};

// Runs the owner's menu pass whenever the menu or one of its sub-menus is about to show. Menus added
// later (context menus) are connected the same way.
template <typename T> void ConnectUpdateUiMenu(CUpdateUIEx<T>& owner, QMenu* menu)
{
    if (!menu)
        return;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&owner, menu] {
        CMenuUpdateTarget target(*menu);
        owner.UIUpdateMenu(target);
    });
    for (QAction* action : menu->actions()) {
        if (action->menu())
            ConnectUpdateUiMenu(owner, action->menu());
    }
}
