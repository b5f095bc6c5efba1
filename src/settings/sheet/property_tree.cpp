#include "settings/sheet/property_tree.h"

#include "app/util/dialog_units.h"
#include "settings/sheet/caption_label.h"
#include "settings/sheet/property_page.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPageRole = Qt::UserRole;

} // namespace

CPropertyTree::CPropertyTree(const QString& title, QWidget* parent, int startPage)
    : QDialog(parent), m_startPage(startPage)
{
    setWindowTitle(title);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QString::number(kTreeControlId));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setIndentation(12);
    m_tree->setFixedWidth(kTreeWidth - 5);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CPropertyTree::OnTreeItemChanged);

    m_caption = new CCaptionLabel;
    m_stack = new QStackedWidget;
    // The size of the largest page, 239 by 251 dialog units.
    m_stack->setMinimumSize(DialogUnitsToPixels(this, 239, 251));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CPropertyTree::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPropertyTree::reject);

    auto* pageColumn = new QVBoxLayout;
    pageColumn->addWidget(m_caption);
    pageColumn->addWidget(m_stack, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addLayout(pageColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
}

CPropertyTree::~CPropertyTree() = default;

void CPropertyTree::AddPage(CSheetPage page)
{
    m_pages.push_back({std::move(page), nullptr});
    if (m_pages.back().definition.createWithSheet)
        MakePage(PageCount() - 1);
    RebuildTree();
}

CPropertyPage* CPropertyTree::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)].page : nullptr;
}

CPropertyPage* CPropertyTree::MakePage(int index)
{
    PageSlot& slot = m_pages[static_cast<size_t>(index)];
    if (slot.page == nullptr && slot.definition.make) {
        std::unique_ptr<CPropertyPage> page = slot.definition.make();
        if (page) {
            page->Initialize();
            slot.page = page.release();
            m_stack->addWidget(slot.page);
        }
    }
    return slot.page;
}

bool CPropertyTree::SetCurrentPage(int index)
{
    if (index < 0 || index >= PageCount())
        return false;
    if (index == m_current)
        return true;
    if (CPropertyPage* current = Page(m_current); current != nullptr && !current->CanDeactivate())
        return false;
    return ShowPage(index);
}

bool CPropertyTree::ShowPage(int index)
{
    CPropertyPage* page = MakePage(index);
    if (page == nullptr)
        return false;
    m_current = index;
    m_stack->setCurrentWidget(page);
    SelectTreeNodeOfCurrentPage();
    return true;
}

QString CPropertyTree::CaptionText() const
{
    return m_caption->text();
}

void CPropertyTree::RebuildTree()
{
    QStringList captions;
    for (const PageSlot& slot : m_pages)
        captions << slot.definition.caption;
    m_nodes = BuildPageTree(captions);

    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    m_items.clear();
    for (const CPageTreeNode& node : m_nodes) {
        QTreeWidgetItem* item = node.parent < 0 ? new QTreeWidgetItem(m_tree)
                                                : new QTreeWidgetItem(m_items[static_cast<size_t>(node.parent)]);
        item->setText(0, node.text);
        item->setData(0, kPageRole, node.page);
        m_items.push_back(item);
    }
    m_tree->expandAll();
    SelectTreeNodeOfCurrentPage();
}

void CPropertyTree::SelectTreeNodeOfCurrentPage()
{
    const int node = PageTreeNodeOf(m_nodes, m_current);
    if (node < 0)
        return;
    QTreeWidgetItem* item = m_items[static_cast<size_t>(node)];
    if (m_tree->currentItem() != item) {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(item);
    }
    m_caption->setText(QLatin1Char(' ') + item->text(0));
}

void CPropertyTree::OnTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current == nullptr)
        return;
    const int page = current->data(0, kPageRole).toInt();
    if (page < 0 || page == m_current)
        return;
    if (!SetCurrentPage(page)) {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(previous);
    }
}

bool CPropertyTree::ApplyPages()
{
    // The current page first, then the others in order, each shown while it is checked so that its
    // error appears on its field; the first invalid page stays shown.
    const int shown = m_current;
    std::vector<int> order;
    if (Page(shown) != nullptr)
        order.push_back(shown);
    for (int index = 0; index < PageCount(); ++index)
        if (index != shown && Page(index) != nullptr)
            order.push_back(index);
    for (const int index : order) {
        ShowPage(index);
        if (!Page(index)->Validate())
            return false;
    }
    if (shown >= 0)
        ShowPage(shown);
    for (int index = 0; index < PageCount(); ++index)
        if (CPropertyPage* page = Page(index))
            page->Apply();
    return true;
}

void CPropertyTree::accept()
{
    if (ApplyPages())
        QDialog::accept();
}

void CPropertyTree::showEvent(QShowEvent* event)
{
    if (m_current < 0)
        SetCurrentPage(m_startPage);
    QDialog::showEvent(event);
}
