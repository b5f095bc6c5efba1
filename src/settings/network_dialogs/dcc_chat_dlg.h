#pragma once

#include "irc/protocol/dcc_offer.h"
#include "settings/network_dialogs/network_dialog_services.h"

#include <QDialog>

class QPushButton;

// A DCC chat offer: Connect accepts it while the offer's server item exists. Closing answers nothing.
// Deletes itself when closed.
class CDccChatDlg final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 265;

    CDccChatDlg(CNetworkDialogServices& services, const CDccChatOffer& offer);
    ~CDccChatDlg() override;

    void Connect();
    void UpdateButtons();
    QPushButton* ConnectButton() const { return m_connect; }

private:
    CNetworkDialogServices& m_services;
    CDccChatOffer m_offer;
    QPushButton* m_connect;
};
