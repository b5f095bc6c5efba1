#pragma once

#include "settings/network_dialogs/mask_list_edits.h"
#include "settings/network_dialogs/reply_dialog.h"


#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

// One mask list (bans, exceptions, invitations, re-ops) of a joined channel: asks the server for it on
// opening, keeps its rows current from list replies and mode changes, and sends the user's additions
// and removals as MODE lines on OK. Deletes itself when closed.
class CModeMaskDlg final : public CReplyDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 217;
    static constexpr int kMaxMaskUnits = 450;

    CModeMaskDlg(CNetworkDialogServices& services, ItemId channel, int list);

    ItemId Channel() const { return m_channel; }
    int ListKind() const { return m_list; }
    const CMaskListEdits& Edits() const { return m_edits; }

    // From the server.
    void OnMaskAdded(const QString& mask);
    void OnMaskRemoved(const QString& mask);
    void SetComplete();
    bool IsComplete() const { return m_complete; }

    // The commands.
    void Add();
    void Overwrite();
    void Delete();
    void Refresh();
    void SendAndClose();
    void UpdateButtons() override;

    QLineEdit* MaskEdit() const { return m_mask; }
    QListWidget* Rows() const { return m_rows; }
    QPushButton* Button(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RequestList();
    QString ChannelName() const;
    std::vector<int> SelectedRows() const;
    void ShowRows(int selectRow = -1);
    void ShowRefusal(const CMaskListEdits::CRefusal& refusal);

    ItemId m_channel;
    int m_list;
    CMaskListEdits m_edits;
    bool m_complete = false;
    QLineEdit* m_mask;
    QListWidget* m_rows;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_overwrite;
    QPushButton* m_refresh;
    QPushButton* m_ok;
};
