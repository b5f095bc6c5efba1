#pragma once

#include "irc/dispatch/dispatcher_ui.h"
#include "settings/network_dialogs/reply_dialog.h"


class QPushButton;
class QTreeWidget;

// A server's public channel list: Refresh asks for it, the LIST replies fill it, Join joins the picked
// channel. Resizable; its rectangle and column widths are kept for window.ini. Deletes itself when
// closed.
class CChannelListDlg final : public CReplyDialog, public IChannelListDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 215;
    static constexpr int kColumnCount = 4;

    CChannelListDlg(CNetworkDialogServices& services, ItemId server);

    void AddChannel(const QString& name, const QString& users, const QString& modes, const QString& topic) override;
    void OnListEnd() override;

    void Refresh();
    void Join();
    void UpdateButtons() override;
    bool IsComplete() const { return m_complete; }

    QTreeWidget* List() const { return m_list; }
    QPushButton* RefreshButton() const { return m_refresh; }
    QPushButton* JoinButton() const { return m_join; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StartListing();
    void UpdateCaption();
    void StoreLayout();

    ItemId m_server;
    QTreeWidget* m_list;
    QPushButton* m_refresh;
    QPushButton* m_join;
    bool m_complete = true;
};
