#pragma once

#include "macro/editors/editor_services.h"

#include <QPointer>
#include <QString>

class CMacroEditDlg;
class CMacroSelectDlg;
class CMacroSets;
class CMenuEditDlg;
class CModelessWindows;
class CServerTree;
class QDialog;
class QWidget;
struct CSettings;

// What the menu and macro editors work on.
struct CMacroEditorContext
{
    CSettings& settings; // the popup menu and the editors' layouts
    CServerTree& tree;   // the targets offered, the servers' macro sets
    CMacroSets& sets;    // the macro sets in memory
    QString macroFolder; // where the rule files are
    CModelessWindows* modeless = nullptr;
    CEditorServices services;
};

// The single popup-menu editor and macro chooser of the main window, for its Option commands. The
// windows delete themselves when closed; this only finds them. Everything in the context and the main
// window must outlive the windows. UI thread only.
class CMacroEditorWindows
{
public:
    CMacroEditorWindows(CMacroEditorContext context, QWidget* mainWindow);

    // Option.PopupMenu: the popup-menu editor, made on first use, shown on top.
    CMenuEditDlg* ShowPopupMenuEditor();
    // Option.Macro: the open macro editor, else the open chooser, else a new chooser; shown on top.
    QDialog* ShowMacroWindow();

    CMenuEditDlg* PopupMenuEditor() const { return m_menuEditor; }
    CMacroSelectDlg* MacroSelector() const { return m_selector; }
    // The macro editor that the chooser opened, or null.
    CMacroEditDlg* MacroEditor() const;

private:
    CMacroEditorContext m_context;
    QWidget* m_mainWindow;
    QPointer<CMenuEditDlg> m_menuEditor;
    QPointer<CMacroSelectDlg> m_selector;
};
