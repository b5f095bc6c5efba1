#pragma once

#include "macro/editors/rows_editor_window.h"
#include "macro/rules/macro_rule.h"

#include <QPointer>

class CMacroSets;
class QTreeWidgetItem;

// The editor of one rule file (dialog 269, modeless), opened by the macro chooser, which it hides while
// it is open: a row per rule with its enabled flag as the check box, and New, Edit, Copy, Delete, Up and
// Down (buttons 2151 to 2156). OK writes the rows to the file and makes them the set's rules; OK and
// Cancel keep the window's rectangle and column widths in its layout, show the chooser again and close,
// which deletes it.
class CMacroEditDlg : public CRowsEditorWindow<CMacroEditDlg, CMacroRule>
{
    Q_OBJECT

public:
    // The sets, the layout and the registry (may be null) must outlive the dialog; the chooser is the
    // parent.
    CMacroEditDlg(QString path, CMacroSets& sets, CWindowLayout& layout, CEditorServices services,
                  CModelessWindows* modeless, QWidget* chooser);

    static const CUpdateUiRange<CMacroEditDlg>* GetUpdateUiMap();

    const QString& Path() const { return m_path; }

    void accept() override;
    void reject() override;

private:
    void AddListItem(const CMacroRule& rule) override;
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void Finish();

    QString m_path;
    CMacroSets& m_sets;
    QPointer<QWidget> m_chooser;
};
