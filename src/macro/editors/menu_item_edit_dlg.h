#pragma once

#include "app/ui_update/update_ui.h"
#include "macro/editors/action_controls.h"
#include "macro/editors/action_fields.h"
#include "macro/editors/editor_control_updates.h"
#include "macro/editors/editor_services.h"

#include <QDialog>

#include <memory>

class CServerTree;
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
    std::unique_ptr<CActionControls> m_actionControls;
    std::unique_ptr<CEditorControlUpdates> m_updates;
};
