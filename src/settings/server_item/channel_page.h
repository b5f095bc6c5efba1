#pragma once

#include "platform/item_id.h"
#include "settings/dialogs/channel_dlg.h"
#include "settings/server_item/channel_rows.h"
#include "settings/sheet/property_page.h"

#include <QStringList>

#include <set>

class CServerTree;
class IDdxErrorPresenter;
class QListWidget;
class QPushButton;
class QTreeWidget;
struct CServerItem;

// チャンネル (206): the server's channels as rows of copies, with add, edit, delete and (in the manual
// sort order) up and down; a right click on a mark column turns its setting over and a row's check box
// is its AutoJoin. Made with the sheet; the rows reach the tree only through ApplyTo after the sheet's OK.
class CChannelPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 206;
    enum Control : int { kList = 1060, kAdd = 1061, kEdit = 1062, kDelete = 1063, kUp = 1064, kDown = 1065 };

    // server 0: a new server, no rows. sortType is the channel list's [ChannelList] SortType.
    CChannelPage(const CChannelDialogContext& context, ItemId server, int sortType);

    const CChannelRows& Rows() const { return m_rows; }
    QTreeWidget* List() const { return m_list; }

    // The buttons' work (each only while its button is enabled). Add and edit open the channel dialog
    // window-modal and return it; the rest of their work follows its OK.
    QDialog* AddChannel();
    QDialog* EditChannel();
    void DeleteChannel();
    void MoveUp();
    void MoveDown();

    void Apply() override;
    // Makes the server's channel children what the rows say (see ApplyChannelRows).
    void ApplyTo(CServerTree& tree, ItemId server, const ChannelLineSender& send) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();
    void ShowRow(int row);
    void UpdateButtons();

    CChannelDialogContext m_context;
    int m_sortType;
    CChannelRows m_rows;
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
    bool m_showing = false;
};

// マクロ (207): one checkable row per macro set, the last set first; Apply makes the checked ones the
// server's sets.
class CMacroPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 207;
    static constexpr int kList = 1080;

    // The set names in the macro engine's (name) order.
    CMacroPage(CServerItem& record, const QStringList& macroSets);

    void Apply() override;

private:
    CServerItem& m_record;
    QListWidget* m_list;
};
