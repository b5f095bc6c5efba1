#pragma once

#include "app/ui_update/update_ui.h"
#include "core/settings/window_layout_settings.h"
#include "macro/editors/editor_control_updates.h"
#include "macro/editors/editor_services.h"
#include "macro/editors/macro_set_chooser.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class CMacroEditDlg;
class CMacroSets;
class CModelessWindows;
class CServerTree;
class QTreeWidget;
class QTreeWidgetItem;

// The macro chooser (dialog 268, modeless): a row per macro set, a column per server item marked "○"
// where the server uses the set (a right-click on the cell changes it), and New, Edit, Copy, Rename,
// Delete and Apply. Apply gives the servers their marked sets and beeps; Close and Escape apply too,
// keep the window's rectangle and close, which deletes it.
class CMacroSelectDlg : public QDialog, public CUpdateUIEx<CMacroSelectDlg>
{
    Q_OBJECT

public:
    // The sets, the tree, the layouts and the registry (may be null) must outlive the dialog.
    CMacroSelectDlg(CMacroSets& sets, CServerTree& tree, QString macroFolder, CWindowLayout& layout,
                    CWindowLayout& editorLayout, CEditorServices services, CModelessWindows* modeless,
                    QWidget* parent = nullptr);
    ~CMacroSelectDlg() override;

    static const CUpdateUiRange<CMacroSelectDlg>* GetUpdateUiMap();

    const CMacroSetChooser& Chooser() const { return m_chooser; }
    QTreeWidget* List() const { return m_list; }
    void SelectRow(int row);
    // The open editor of a set, or null.
    CMacroEditDlg* Editor() const { return m_editor; }

    // The buttons: 1 Close, 2121 New to 2127 Apply.
    void OnCommand(int id);
    // The right-click on a cell: a server's cell changes its mark.
    void ToggleCell(int row, int column);
    // The end of the in-place editing of a row's name with a text.
    void FinishRename(int row, const QString& name);

    void reject() override;

private:
    void OnUpdateUi(std::uint16_t id);
    void Refresh();
    void StartRename();
    void OnItemChanged(QTreeWidgetItem* item, int column);

    CMacroSets& m_sets;
    CWindowLayout& m_layout;
    CWindowLayout& m_editorLayout;
    CEditorServices m_services;
    CModelessWindows* m_modeless;
    CMacroSetChooser m_chooser;
    QTreeWidget* m_list;
    QPointer<CMacroEditDlg> m_editor;
    int m_renaming = -1;
    std::unique_ptr<CEditorControlUpdates> m_updates;
};
