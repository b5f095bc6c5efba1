#pragma once

#include "app/ui_update/update_ui.h"
#include "macro/editors/action_controls.h"
#include "macro/editors/action_fields.h"
#include "macro/editors/editor_control_updates.h"
#include "macro/editors/editor_services.h"

#include <QDialog>

#include <memory>

class CServerTree;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The modal editor of one macro rule (dialog 270): the conditions (event, sender, channel, text, own
// and sender status) and the action (command, target, information, probability, stop). OK puts the
// fields into the rule, the fields that the event or action does not use empty; a probability that is
// not a whole number from 0 to 100 beeps, focuses its field and keeps the dialog open. Cancel leaves
// the rule as it was.
class CMacroItemEditDlg : public QDialog, public CUpdateUIEx<CMacroItemEditDlg>
{
    Q_OBJECT

public:
    // The rule, the tree and the services must outlive the dialog.
    CMacroItemEditDlg(CMacroRule& rule, const CServerTree& tree, CEditorServices services, QWidget* parent = nullptr);

    static const CUpdateUiRange<CMacroItemEditDlg>* GetUpdateUiMap();

    const CMacroRuleForm& Form() const { return m_form; }
    // The entries chosen from the lists, as the drop-downs do.
    void ChooseEvent(int position);
    void ChooseAction(int position);
    void Browse();

    void accept() override;

private:
    void OnUpdateUi(std::uint16_t id);

    CMacroRule& m_rule;
    CEditorServices m_services;
    CMacroRuleForm m_form;
    QComboBox* m_event;
    QComboBox* m_sender;
    QComboBox* m_channel;
    QLineEdit* m_text;
    QComboBox* m_ownStatus;
    QComboBox* m_senderStatus;
    std::unique_ptr<CActionControls> m_actionControls;
    QLineEdit* m_probability;
    QCheckBox* m_stop;
    std::unique_ptr<CEditorControlUpdates> m_updates;
};
