#pragma once

#include "app/ui_update/update_ui.h"
#include "app/ui_update/update_ui_targets.h"
#include "macro/editors/action_fields.h"
#include "macro/editors/editor_services.h"

#include <QDialog>
#include <QToolBar> // the update targets keep tool bars by QPointer

#include <memory>

class CServerTree;
class QComboBox;
class QLineEdit;

// The modal editor of one popup-menu entry (dialog 267): caption, action, target and information, with
// a browse button for the actions that name a file. OK puts the fields into the entry, the fields that
// the action does not use empty; Cancel leaves it as it was.
class CMenuItemEditDlg : public QDialog, public CUpdateUIEx<CMenuItemEditDlg>
{
    Q_OBJECT

public:
    // The entry, the tree and the services must outlive the dialog.
    CMenuItemEditDlg(CPopupMenuItem& entry, const CServerTree& tree, CEditorServices services,
                     QWidget* parent = nullptr);
    ~CMenuItemEditDlg() override;

    static const CUpdateUiRange<CMenuItemEditDlg>* GetUpdateUiMap();

    const CMenuEntryForm& Form() const { return m_form; }
    // The action at that position of the list chosen, as the drop-down list does.
    void ChooseAction(int position);
    void Browse();

    void accept() override;

private:
    void OnUpdateUi(std::uint16_t id);

    CPopupMenuItem& m_entry;
    CEditorServices m_services;
    CMenuEntryForm m_form;
    QLineEdit* m_caption;
    QComboBox* m_action;
    QComboBox* m_target;
    QComboBox* m_information;
    std::unique_ptr<CDialogControlsTarget> m_controls;
    CUpdateUiIdleHook* m_idle;
};
