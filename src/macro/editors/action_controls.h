#pragma once

#include "macro/editors/action_fields.h"

#include <QStringList>

struct CEditorServices;
class QComboBox;
class QFormLayout;
class QPushButton;
class QWidget;

// The control ids of the action part of an entry or rule editor.
struct CActionControlIds
{
    int action;
    int target;
    int information;
    int browse;
};

// The action part of the entry and rule editors: the action list, the target and information combos
// and the browse button, made on the dialog in that order from the fields, whose target and
// information then follow the typed texts. The dialog and the fields must outlive it.
class CActionControls
{
public:
    // The target offers the choices; the information what the fields' command offers.
    CActionControls(QWidget& dialog, CActionFields& fields, const CActionControlIds& ids, const QStringList& targets);

    QComboBox* Action() const { return m_action; }
    QPushButton* BrowseButton() const { return m_browse; }
    // The action, target and information rows (the browse button beside the information).
    void AddRows(QFormLayout& form) const;

    // Whether the command uses the target, information or browse control of the id.
    bool Enabled(int id) const;
    // The action at that position of the list chosen: the list shows it and the information offers
    // what it offers.
    void ChooseAction(int position);
    // The file of an action that names one, chosen through the services, into the information.
    void Browse(const CEditorServices& services);

private:
    QWidget& m_dialog;
    CActionFields& m_fields;
    CActionControlIds m_ids;
    QComboBox* m_action;
    QComboBox* m_target;
    QComboBox* m_information;
    QPushButton* m_browse;
};
