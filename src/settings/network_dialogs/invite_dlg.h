#pragma once

#include "settings/network_dialogs/reply_dialog.h"


class QPushButton;

// An invitation to a channel: joins it while the server is registered. Deletes itself when closed.
class CInviteDlg final : public CReplyDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 214;

    CInviteDlg(CNetworkDialogServices& services, ItemId server, const QString& inviter, const QString& channel);

    // Sends the JOIN (only for a name that is one channel) and closes.
    void Join();
    void UpdateButtons() override;
    QPushButton* JoinButton() const { return m_join; }

private:
    ItemId m_server;
    QString m_channel;
    QPushButton* m_join;
};
