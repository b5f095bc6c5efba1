#include "app/ui_update/update_ui.h"

#include <algorithm>

CUpdateUiElements::CUpdateUiElements(const std::vector<CUpdateUiSpan>& ranges)
{
    std::size_t count = 1;
    for (const CUpdateUiSpan& range : ranges)
        count += range.last >= range.first ? std::size_t(range.last - range.first + 1) : 0;
    m_elements.reserve(count);
    for (const CUpdateUiSpan& range : ranges) {
        for (unsigned id = range.first; id <= range.last; ++id)
            m_elements.push_back({std::uint16_t(id), std::uint16_t(range.types), 0, {}});
    }
    m_elements.push_back({kUpdUiEndId, 0, 0, {}});
}

void CUpdateUiElements::MarkPending(CElement& element)
{
    const std::uint16_t pending = element.types & kUpdUiPendingMask;
    element.state |= pending;
    m_pendingTypes |= pending;
}

void CUpdateUiElements::ChangeState(std::uint16_t id, std::uint16_t set, std::uint16_t clear, bool force)
{
    if (id == kUpdUiEndId)
        return;
    // An id listed in several ranges keeps one state in all of its elements.
    for (CElement& element : m_elements) {
        if (element.id != id)
            continue;
        const std::uint16_t before = element.state;
        element.state = std::uint16_t((element.state & ~clear) | set);
        if (element.state != before || force)
            MarkPending(element);
    }
}

void CUpdateUiElements::UIEnable(std::uint16_t id, bool enable, bool force)
{
    if (enable)
        ChangeState(id, 0, kUpdUiDisabled, force);
    else
        ChangeState(id, kUpdUiDisabled, 0, force);
}

void CUpdateUiElements::UISetCheck(std::uint16_t id, int state, bool force)
{
    if (state == 1)
        ChangeState(id, kUpdUiChecked, kUpdUiChecked2, force);
    else if (state == 2)
        ChangeState(id, kUpdUiChecked2, kUpdUiChecked, force);
    else
        ChangeState(id, 0, kUpdUiChecked | kUpdUiChecked2, force);
}

void CUpdateUiElements::UISetRadio(std::uint16_t id, bool pressed, bool force)
{
    if (pressed)
        ChangeState(id, kUpdUiRadio, 0, force);
    else
        ChangeState(id, 0, kUpdUiRadio, force);
}

void CUpdateUiElements::UISetDefault(std::uint16_t id, bool isDefault, bool force)
{
    if (isDefault) {
        ChangeState(id, kUpdUiDefault, kUpdUiClearDefault, force);
        return;
    }
    for (CElement& element : m_elements) {
        if (element.id != id || id == kUpdUiEndId)
            continue;
        if (element.state & kUpdUiDefault) {
            element.state = std::uint16_t((element.state & ~kUpdUiDefault) | kUpdUiClearDefault);
            MarkPending(element);
        } else if (force) {
            MarkPending(element);
        }
    }
}

void CUpdateUiElements::UISetText(std::uint16_t id, const QString& text, bool force)
{
    if (id == kUpdUiEndId)
        return;
    for (CElement& element : m_elements) {
        if (element.id != id)
            continue;
        const bool changed = !(element.state & kUpdUiText) || element.text != text;
        element.text = text;
        element.state |= kUpdUiText;
        if (changed || force)
            MarkPending(element);
    }
}

void CUpdateUiElements::UIAddToolBar(IUpdateUiToolBar* toolBar)
{
    if (toolBar && std::find(m_toolBars.begin(), m_toolBars.end(), toolBar) == m_toolBars.end())
        m_toolBars.push_back(toolBar);
}

void CUpdateUiElements::UIAddStatusBar(IUpdateUiStatusBar* statusBar)
{
    if (statusBar && std::find(m_statusBars.begin(), m_statusBars.end(), statusBar) == m_statusBars.end())
        m_statusBars.push_back(statusBar);
}

void CUpdateUiElements::UIAddChildWindowContainer(IUpdateUiChildWindows* dialog)
{
    if (dialog && std::find(m_childWindows.begin(), m_childWindows.end(), dialog) == m_childWindows.end())
        m_childWindows.push_back(dialog);
}

void CUpdateUiElements::UIRemoveToolBar(IUpdateUiToolBar* toolBar)
{
    std::erase(m_toolBars, toolBar);
}

void CUpdateUiElements::UIRemoveStatusBar(IUpdateUiStatusBar* statusBar)
{
    std::erase(m_statusBars, statusBar);
}

void CUpdateUiElements::UIRemoveChildWindowContainer(IUpdateUiChildWindows* dialog)
{
    std::erase(m_childWindows, dialog);
}

bool CUpdateUiElements::UIIsCommandBlocked(std::uint16_t id, bool fromAccelerator) const
{
    return m_blockAccelerators && fromAccelerator && (UIGetState(id) & kUpdUiDisabled);
}

void CUpdateUiElements::ApplyMenuStates(IUpdateUiMenu& menu)
{
    for (CElement& element : m_elements) {
        if (!(element.types & kUpdUiMenuPopup) || !menu.HasItem(element.id))
            continue;
        if (element.state & kUpdUiClearDefault) {
            menu.ClearDefaultItem();
            element.state &= std::uint16_t(~kUpdUiClearDefault);
        }
        menu.SetItemState(element.id, !(element.state & kUpdUiDisabled), element.state & kUpdUiChecked,
                          element.state & kUpdUiDefault);
        if (element.state & kUpdUiText)
            menu.SetItemText(element.id, element.text);
    }
}

void CUpdateUiElements::ApplyToolBarStates(bool force)
{
    if (!(m_pendingTypes & kUpdUiToolBar) && !force)
        return;
    for (CElement& element : m_elements) {
        if (!(element.types & kUpdUiToolBar) || !(element.state & kUpdUiToolBar))
            continue;
        for (IUpdateUiToolBar* toolBar : m_toolBars)
            toolBar->SetButtonState(element.id, !(element.state & kUpdUiDisabled), element.state & kUpdUiChecked,
                                    element.state & kUpdUiChecked2, element.state & kUpdUiRadio);
        element.state &= std::uint16_t(~kUpdUiToolBar);
    }
    m_pendingTypes &= std::uint16_t(~kUpdUiToolBar);
}

void CUpdateUiElements::ApplyStatusBarStates(bool force)
{
    if (!(m_pendingTypes & kUpdUiStatusBar) && !force)
        return;
    for (CElement& element : m_elements) {
        if (!(element.types & kUpdUiStatusBar) || !(element.state & kUpdUiStatusBar))
            continue;
        if (element.state & kUpdUiText) {
            for (IUpdateUiStatusBar* statusBar : m_statusBars)
                statusBar->SetPaneText(element.id, element.text);
            element.text.clear();
            element.state &= std::uint16_t(~kUpdUiText);
        }
        element.state &= std::uint16_t(~kUpdUiStatusBar);
    }
    m_pendingTypes &= std::uint16_t(~kUpdUiStatusBar);
}

void CUpdateUiElements::ApplyChildWindowStates(bool force)
{
    if (!(m_pendingTypes & kUpdUiChildWindow) && !force)
        return;
    for (CElement& element : m_elements) {
        if (!(element.types & kUpdUiChildWindow) || !(element.state & kUpdUiChildWindow))
            continue;
        for (IUpdateUiChildWindows* dialog : m_childWindows) {
            if (!dialog->HasControl(element.id))
                continue;
            dialog->SetControlEnabled(element.id, !(element.state & kUpdUiDisabled));
            const int check = (element.state & (kUpdUiChecked | kUpdUiRadio)) ? 1
                              : (element.state & kUpdUiChecked2)              ? 2
                                                                              : 0;
            dialog->SetControlCheck(element.id, check);
            if (element.state & kUpdUiDefault)
                dialog->SetDefaultButton(element.id);
            if (element.state & kUpdUiText)
                dialog->SetControlText(element.id, element.text);
        }
        if (element.state & kUpdUiText) {
            element.text.clear();
            element.state &= std::uint16_t(~kUpdUiText);
        }
        element.state &= std::uint16_t(~kUpdUiChildWindow);
    }
    m_pendingTypes &= std::uint16_t(~kUpdUiChildWindow);
}

std::uint16_t CUpdateUiElements::UIGetState(std::uint16_t id) const
{
    if (id == kUpdUiEndId)
        return 0;
    for (const CElement& element : m_elements) {
        if (element.id == id)
            return element.state;
    }
    return 0;
}

QString CUpdateUiElements::UIGetText(std::uint16_t id) const
{
    for (const CElement& element : m_elements) {
        if (element.id == id && id != kUpdUiEndId)
            return element.text;
    }
    return {};
}
