#include "settings/server_item/server_item_sheet.h"

#include "core/records/items_file.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "res/string_table.h"
#include "settings/dialogs/channel_dlg.h"
#include "settings/dialogs/dialog_buttons.h"
#include "settings/dialogs/dialog_fields.h"
#include "settings/server_item/channel_page.h"
#include "settings/server_item/server_pages.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kSheetTitles = 61407;

const char16_t* const kTabTitles[CServerItemSheet::kTabCount] = {u"接続", u"詳細", u"プロキシ", u"チャンネル",
                                                                 u"マクロ"};

} // namespace

QString ServerSheetTitle(bool isNew)
{
    return CaptionVariant(LoadResourceString(kSheetTitles), isNew ? 0 : 1);
}

CServerItemSheet::CServerItemSheet(const CServerSheetContext& context, ItemId server, QWidget* parent)
    : QDialog(parent), m_context(context), m_server(server),
      m_editedRecord(server == kNoItem ? nullptr : context.tree.Records().FindServerItem(server)),
      m_record(m_editedRecord ? *m_editedRecord : m_newRecord), m_pages(kTabCount, nullptr)
{
    if (!m_editedRecord)
        m_server = kNoItem;
    setWindowTitle(ServerSheetTitle(IsNew()));
    m_tabs = new QTabWidget;
    for (const char16_t* title : kTabTitles) {
        auto* holder = new QWidget;
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(holder, QString::fromUtf16(title));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(MakeOkCancelButtons(this));
    MakePage(kChannelTab);
    MakePage(kServerTab);
    m_current = kServerTab;
    connect(m_tabs, &QTabWidget::currentChanged, this, &CServerItemSheet::OnTabChanged);
}

CServerItemSheet::~CServerItemSheet() = default;

CPropertyPage* CServerItemSheet::Page(int tab) const
{
    return tab >= 0 && tab < kTabCount ? m_pages[static_cast<size_t>(tab)] : nullptr;
}

CChannelPage* CServerItemSheet::ChannelPage() const
{
    return static_cast<CChannelPage*>(Page(kChannelTab));
}

CPropertyPage* CServerItemSheet::MakePage(int tab)
{
    if (CPropertyPage* made = Page(tab))
        return made;
    const CPageErrorSink sink{m_context.errors, m_context.beeper};
    CPropertyPage* page = nullptr;
    switch (tab) {
    case kServerTab:
        page = new CServerPage(m_record, m_context.tree, ReadServerListFile(m_context.serverListFile), sink);
        break;
    case kDetailTab:
        page = new CDetailPage(m_record);
        break;
    case kProxyTab:
        page = new CProxyPage(m_record, sink);
        break;
    case kChannelTab:
        page = new CChannelPage(CChannelDialogContext{m_context.tree, m_context.errors, m_context.importRect},
                                m_server, m_context.settings.channelList.sortType);
        break;
    case kMacroTab:
        page = new CMacroPage(m_record, m_context.macroSets);
        break;
    default:
        return nullptr;
    }
    page->Initialize();
    m_tabs->widget(tab)->layout()->addWidget(page);
    m_pages[static_cast<size_t>(tab)] = page;
    return page;
}

bool CServerItemSheet::ShowTab(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return false;
    m_tabs->setCurrentIndex(tab);
    return m_current == tab;
}

void CServerItemSheet::OnTabChanged(int tab)
{
    if (tab == m_current)
        return;
    if (CPropertyPage* current = Page(m_current); current && !current->CanDeactivate()) {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(m_current);
        return;
    }
    MakePage(tab);
    m_current = tab;
}

bool CServerItemSheet::ApplyPages()
{
    // The current tab first, then the others in order; the first invalid one is shown with its error.
    std::vector<int> order{m_current};
    for (int tab = 0; tab < kTabCount; ++tab)
        if (tab != m_current)
            order.push_back(tab);
    for (const int tab : order) {
        CPropertyPage* page = Page(tab);
        if (!page)
            continue;
        if (tab != m_current) {
            const QSignalBlocker blocker(m_tabs);
            m_tabs->setCurrentIndex(tab);
            m_current = tab;
        }
        if (!page->Validate())
            return false;
    }
    for (CPropertyPage* page : m_pages)
        if (page)
            page->Apply();
    return true;
}

void CServerItemSheet::ApplyToTree()
{
    CServerTree& tree = m_context.tree;
    if (IsNew()) {
        m_server = tree.AddItem(kTreeRoot, m_newRecord.name, kKindServerDisconnected, &m_newRecord);
    } else if (tree.GetItemKind(m_server) == kKindServerDisconnected) {
        tree.UpdateItemText(m_server);
    }
    if (m_server != kNoItem)
        ChannelPage()->ApplyTo(tree, m_server, m_context.send);
    SaveItems(tree, m_context.itemsFile);
}

void CServerItemSheet::accept()
{
    if (!ApplyPages())
        return;
    ApplyToTree();
    QDialog::accept();
}

CServerItemSheet* OpenServerItemSheet(const CServerSheetContext& context, ItemId server, QWidget* parent,
                                      std::function<void(ItemId server)> accepted)
{
    auto* sheet = new CServerItemSheet(context, server, parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(sheet, &QDialog::accepted, sheet, [sheet, accepted = std::move(accepted)] {
        if (accepted)
            accepted(sheet->Server());
    });
    sheet->open();
    return sheet;
}
