#pragma once

#include "core/records/server_item.h"
#include "platform/item_id.h"
#include "settings/server_item/channel_rows.h"

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CChannelPage;
class CPropertyPage;
class CServerTree;
class IBeeper;
class IDdxErrorPresenter;
class QTabWidget;
struct CSettings;

// What the server item sheet works with.
struct CServerSheetContext
{
    CServerTree& tree;
    const CSettings& settings; // [ChannelList] SortType
    IDdxErrorPresenter& errors;
    IBeeper& beeper;
    QString itemsFile;      // items.ini, written after OK
    QString serverListFile; // servers.txt, the hosts offered
    QStringList macroSets;  // the macro engine's set names, in name order
    ChannelLineSender send; // a line to a server's connection (the PART of removed channels)
    QRect* importRect = nullptr; // the channel import dialog's rectangle for the rest of the run
};

// The server item sheet: tabs 接続, 詳細, プロキシ, チャンネル and マクロ over a new server (item 0) or the
// record of an existing one, with OK and Cancel. A tab is made when first shown (the channel tab with the
// sheet) and cannot be left while a field is invalid. OK checks every tab that was made and, only when all
// are valid, writes them into the record; then a new server is added as a disconnected root item (an
// existing disconnected one is relabelled), the channel tab is applied to it and items.ini is written.
// Cancel changes nothing.
class CServerItemSheet : public QDialog
{
    Q_OBJECT
public:
    enum Tab : int { kServerTab, kDetailTab, kProxyTab, kChannelTab, kMacroTab, kTabCount };

    CServerItemSheet(const CServerSheetContext& context, ItemId server, QWidget* parent = nullptr);
    ~CServerItemSheet() override;

    bool IsNew() const { return m_server == kNoItem || m_editedRecord == nullptr; }
    // After OK: the server item that was added or edited.
    ItemId Server() const { return m_server; }

    QTabWidget* Tabs() const { return m_tabs; }
    // The page of a tab once it is made, else null.
    CPropertyPage* Page(int tab) const;
    CChannelPage* ChannelPage() const;
    // Shows a tab (making its page); false when the current one may not be left.
    bool ShowTab(int tab);

    void accept() override;

private:
    CPropertyPage* MakePage(int tab);
    void OnTabChanged(int tab);
    bool ApplyPages();
    void ApplyToTree();

    CServerSheetContext m_context;
    ItemId m_server;
    CServerItem* m_editedRecord;
    CServerItem m_newRecord;
    CServerItem& m_record;
    QTabWidget* m_tabs;
    std::vector<CPropertyPage*> m_pages;
    int m_current = -1;
};

// Opens the sheet window-modal over parent (server 0: a new server) and returns at once; accepted runs
// after its OK with the server item. The sheet deletes itself when it closes.
CServerItemSheet* OpenServerItemSheet(const CServerSheetContext& context, ItemId server, QWidget* parent,
                                      std::function<void(ItemId server)> accepted);

// The sheet's title: the first piece of "サーバーアイテムの新規作成,サーバーアイテムの設定" for a new
// server, else the second.
QString ServerSheetTitle(bool isNew);
