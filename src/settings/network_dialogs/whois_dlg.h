#pragma once

#include "irc/dispatch/dispatcher_ui.h"
#include "settings/network_dialogs/reply_dialog.h"


class QComboBox;
class QLineEdit;
class QPushButton;

// A user's whois details, filled reply by reply; joins one of the user's channels or opens a talk
// with the user while the server is registered. Deletes itself when closed.
class CWhoisDlg final : public CReplyDialog, public IWhoisDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 213;

    CWhoisDlg(CNetworkDialogServices& services, ItemId server, const QString& nick);

    void BeginWhois(const QString& user, const QString& host, const QString& realName) override;
    void SetServer(const QString& text) override;
    void SetAway(const QString& text) override;
    void SetIdle(const QString& text) override;
    void SetSignOn(const QString& text) override;
    void AddChannels(const QStringList& channels) override;

    void Join();
    void Talk();
    void UpdateButtons() override;

    QLineEdit* Field(int controlId) const;
    QComboBox* Channels() const { return m_channels; }
    QPushButton* JoinButton() const { return m_join; }
    QPushButton* TalkButton() const { return m_talk; }

private:
    ItemId m_server;
    QString m_nick;
    QComboBox* m_channels;
    QPushButton* m_join;
    QPushButton* m_talk;
};

// The channel to join for an entry of the whois channel list: the membership prefix dropped. Empty
// unless the result names exactly one channel (a server's "0" or a list never becomes a JOIN).
QString WhoisEntryChannel(const QString& entry);
