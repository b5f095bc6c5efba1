#include "macro/editors/macro_editor_windows.h"

#include "core/settings/settings.h"
#include "macro/editors/macro_edit_dlg.h"
#include "macro/editors/macro_select_dlg.h"
#include "macro/editors/menu_edit_dlg.h"

namespace {

void ShowOnTop(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

CMacroEditorWindows::CMacroEditorWindows(CMacroEditorContext context, QWidget* mainWindow)
    : m_context(std::move(context)), m_mainWindow(mainWindow)
{}

CMenuEditDlg* CMacroEditorWindows::ShowPopupMenuEditor()
{
    if (!m_menuEditor)
        m_menuEditor = new CMenuEditDlg(m_context.settings.popupMenu, m_context.settings.popupMenuEditorLayout,
                                        m_context.services, m_context.modeless, m_mainWindow);
    ShowOnTop(*m_menuEditor);
    return m_menuEditor;
}

CMacroEditDlg* CMacroEditorWindows::MacroEditor() const
{
    return m_selector ? m_selector->Editor() : nullptr;
}

QDialog* CMacroEditorWindows::ShowMacroWindow()
{
    if (CMacroEditDlg* editor = MacroEditor()) {
        ShowOnTop(*editor);
        return editor;
    }
    if (!m_selector)
        m_selector = new CMacroSelectDlg(m_context.sets, m_context.tree, m_context.macroFolder,
                                         m_context.settings.macroSelectorLayout, m_context.settings.macroEditorLayout,
                                         m_context.services, m_context.modeless, m_mainWindow);
    ShowOnTop(*m_selector);
    return m_selector;
}
