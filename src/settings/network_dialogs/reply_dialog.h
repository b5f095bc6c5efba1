#pragma once

#include "settings/network_dialogs/network_dialog_services.h"

#include <QDialog>

// A dialog about one server's item that a reply or a command opens: deleted when closed, one of the
// program's modeless windows while open, its buttons brought up to date whenever the loop is idle.
class CReplyDialog : public QDialog
{
    Q_OBJECT
public:
    ~CReplyDialog() override;

    virtual void UpdateButtons() = 0;

protected:
    CReplyDialog(CNetworkDialogServices& services, int dialogId, QWidget* parent = nullptr);
    // The constructor's last step, once the controls exist: the first update, then centred on the window
    // (on the screen without one).
    void FinishSetUp(const QWidget* centreOn);

    CNetworkDialogServices& m_services;
};
