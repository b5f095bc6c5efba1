#pragma once

#include "irc/protocol/dcc_offer.h"
#include "settings/network_dialogs/reply_dialog.h"


class QPushButton;

// A DCC chat offer: Connect accepts it while the offer's server item exists. Closing answers nothing.
// Deletes itself when closed.
class CDccChatDlg final : public CReplyDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 265;

    CDccChatDlg(CNetworkDialogServices& services, const CDccChatOffer& offer);

    void Connect();
    void UpdateButtons() override;
    QPushButton* ConnectButton() const { return m_connect; }

private:
    CDccChatOffer m_offer;
    QPushButton* m_connect;
};
