#pragma once

#include "app/ui_update/update_ui.h"
#include "core/settings/window_layout_settings.h"
#include "macro/editors/editable_rows.h"
#include "macro/editors/editor_control_updates.h"
#include "macro/editors/editor_services.h"
#include "macro/rules/macro_rule.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class CMacroSets;
class CModelessWindows;
class QTreeWidget;
class QTreeWidgetItem;

// The editor of one rule file (dialog 269, modeless), opened by the macro chooser, which it hides while
// it is open: a row per rule with its enabled flag as the check box, and New, Edit, Copy, Delete, Up and
// Down. OK writes the rows to the file and makes them the set's rules; OK and Cancel keep the window's
// rectangle and column widths in its layout, show the chooser again and close, which deletes it.
class CMacroEditDlg : public QDialog, public CUpdateUIEx<CMacroEditDlg>
{
    Q_OBJECT

public:
    // The sets, the layout and the registry (may be null) must outlive the dialog; the chooser is the
    // parent.
    CMacroEditDlg(QString path, CMacroSets& sets, CWindowLayout& layout, CEditorServices services,
                  CModelessWindows* modeless, QWidget* chooser);
    ~CMacroEditDlg() override;

    static const CUpdateUiRange<CMacroEditDlg>* GetUpdateUiMap();

    const CEditableRows<CMacroRule>& Rows() const { return m_rows; }
    QTreeWidget* List() const { return m_list; }
    const QString& Path() const { return m_path; }
    void SelectRow(int row);

    // The buttons: 1 OK, 2 Cancel, 2151 New to 2156 Down.
    void OnCommand(int id);

    void accept() override;
    void reject() override;

private:
    void OnUpdateUi(std::uint16_t id);
    void Refresh();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void Finish();

    QString m_path;
    CMacroSets& m_sets;
    CWindowLayout& m_layout;
    CEditorServices m_services;
    CModelessWindows* m_modeless;
    QPointer<QWidget> m_chooser;
    CEditableRows<CMacroRule> m_rows;
    QTreeWidget* m_list;
    std::unique_ptr<CEditorControlUpdates> m_updates;
};
