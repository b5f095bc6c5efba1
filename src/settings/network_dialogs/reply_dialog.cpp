#include "settings/network_dialogs/reply_dialog.h"

#include "app/ui_update/update_ui_targets.h"
#include "app/util/modeless_windows.h"

CReplyDialog::CReplyDialog(CNetworkDialogServices& services, int dialogId, QWidget* parent)
    : QDialog(parent), m_services(services)
{
    setObjectName(QString::number(dialogId));
    setAttribute(Qt::WA_DeleteOnClose);
}

CReplyDialog::~CReplyDialog()
{
    if (m_services.modeless != nullptr)
        m_services.modeless->Unregister(this);
}

void CReplyDialog::FinishSetUp(const QWidget* centreOn)
{
    new CUpdateUiIdleHook([this] { UpdateButtons(); }, this);
    if (m_services.modeless != nullptr)
        m_services.modeless->Register(this);
    UpdateButtons();
    CentreDialog(this, centreOn);
}
