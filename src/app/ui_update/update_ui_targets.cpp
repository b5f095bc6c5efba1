#include "app/ui_update/update_ui_targets.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QToolBar>

std::uint16_t ActionCommandId(const QAction* action)
{
    if (!action)
        return 0;
    bool ok = false;
    const unsigned id = action->property("commandId").toUInt(&ok);
    return ok && id <= 0xFFFF ? std::uint16_t(id) : 0;
}

namespace {

void SetActionChecked(QAction* action, bool checked)
{
    if (checked && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable() && action->isChecked() != checked)
        action->setChecked(checked);
}

} // namespace

int CMenuUpdateTarget::ItemCount() const
{
    return int(m_menu.actions().size());
}

std::uint16_t CMenuUpdateTarget::ItemId(int position) const
{
    const QList<QAction*> actions = m_menu.actions();
    if (position < 0 || position >= actions.size())
        return 0;
    QAction* action = actions[position];
    if (action->isSeparator() || action->menu())
        return 0;
    return ActionCommandId(action);
}

QAction* CMenuUpdateTarget::Find(std::uint16_t id) const
{
    for (QAction* action : m_menu.actions()) {
        if (!action->isSeparator() && !action->menu() && ActionCommandId(action) == id)
            return action;
    }
    return nullptr;
}

bool CMenuUpdateTarget::HasItem(std::uint16_t id) const
{
    return id != 0 && Find(id) != nullptr;
}

void CMenuUpdateTarget::ClearDefaultItem()
{
    if (m_menu.defaultAction())
        m_menu.setDefaultAction(nullptr);
}

void CMenuUpdateTarget::SetItemState(std::uint16_t id, bool enabled, bool checked, bool isDefault)
{
    QAction* action = Find(id);
    if (!action)
        return;
    if (action->isEnabled() != enabled)
        action->setEnabled(enabled);
    SetActionChecked(action, checked);
    if (isDefault && m_menu.defaultAction() != action)
        m_menu.setDefaultAction(action);
}

void CMenuUpdateTarget::SetItemText(std::uint16_t id, const QString& text)
{
    QAction* action = Find(id);
    if (action && action->text() != text)
        action->setText(text);
}

void CToolBarUpdateTarget::SetButtonState(std::uint16_t id, bool enabled, bool checked, bool indeterminate,
                                          bool pressed)
{
    if (!m_toolBar)
        return;
    for (QAction* action : m_toolBar->actions()) {
        if (action->isSeparator() || ActionCommandId(action) != id)
            continue;
        if (action->isEnabled() != enabled)
            action->setEnabled(enabled);
        // A tool button has no third state; an indeterminate or pressed button shows as down.
        SetActionChecked(action, checked || indeterminate || pressed);
    }
}

CStatusBarUpdateTarget::CStatusBarUpdateTarget(const std::vector<QLabel*>& panes) : m_panes(panes.begin(), panes.end())
{}

void CStatusBarUpdateTarget::SetPaneText(int pane, const QString& text)
{
    if (pane < 0 || pane >= int(m_panes.size()) || !m_panes[pane])
        return;
    if (m_panes[pane]->text() != text)
        m_panes[pane]->setText(text);
}

CDialogControlsTarget::CDialogControlsTarget(QWidget& dialog)
{
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        bool ok = false;
        const unsigned id = child->objectName().toUInt(&ok);
        if (ok && id > 0 && id < 0xFFFF && !m_controls.contains(std::uint16_t(id)))
            m_controls[std::uint16_t(id)] = child;
    }
}

void CDialogControlsTarget::AddControl(std::uint16_t id, QWidget* control)
{
    m_controls[id] = control;
}

QWidget* CDialogControlsTarget::Control(std::uint16_t id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.data();
}

bool CDialogControlsTarget::HasControl(std::uint16_t id) const
{
    return Control(id) != nullptr;
}

void CDialogControlsTarget::SetControlEnabled(std::uint16_t id, bool enabled)
{
    QWidget* control = Control(id);
    if (control && control->isEnabled() != enabled)
        control->setEnabled(enabled);
}

void CDialogControlsTarget::SetControlCheck(std::uint16_t id, int state)
{
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (!button || !button->isCheckable())
        return;
    if (auto* box = qobject_cast<QCheckBox*>(button); box && box->isTristate()) {
        const Qt::CheckState wanted = state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
        if (box->checkState() != wanted)
            box->setCheckState(wanted);
        return;
    }
    if (button->isChecked() != (state != 0))
        button->setChecked(state != 0);
}

void CDialogControlsTarget::SetDefaultButton(std::uint16_t id)
{
    auto* button = qobject_cast<QPushButton*>(Control(id));
    if (!button || button->isDefault())
        return;
    for (auto& [otherId, other] : m_controls) {
        if (auto* push = qobject_cast<QPushButton*>(other.data()); push && push != button && push->isDefault())
            push->setDefault(false);
    }
    button->setDefault(true);
}

void CDialogControlsTarget::SetControlText(std::uint16_t id, const QString& text)
{
    QWidget* control = Control(id);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->text() != text)
            button->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text() != text)
            label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        if (group->title() != text)
            group->setTitle(text);
    } else if (control && control->windowTitle() != text) {
        control->setWindowTitle(text);
    }
}

CUpdateUiIdleHook::CUpdateUiIdleHook(std::function<void()> pass, QObject* parent)
    : QObject(parent), m_pass(std::move(pass))
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher)
        return;
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (m_running || !m_pass)
            return;
        m_running = true;
        m_pass();
        m_running = false;
    });
}
