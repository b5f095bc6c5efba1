#pragma once

#include "settings/sheet/page_tree.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class CCaptionLabel;
class CPropertyPage;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// How the sheet makes one of its pages: the page's caption (its tree path) is known before the page
// exists; most pages are made when first shown, some together with the sheet (they always apply).
struct CSheetPage
{
    QString caption;
    std::function<std::unique_ptr<CPropertyPage>()> make;
    bool createWithSheet = false;
};

// The settings sheet: a tree of the pages' captions at the left (always fully expanded), the current
// page's name over the page, and OK and Cancel. OK checks every page that was made and, only when all
// are valid, applies them in page order; the first invalid page is shown with its error and the sheet
// stays open. Cancel applies nothing.
class CPropertyTree : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTreeWidth = 150;
    static constexpr int kTreeControlId = 30583;

    CPropertyTree(const QString& title, QWidget* parent = nullptr, int startPage = 0);
    ~CPropertyTree() override;

    void AddPage(CSheetPage page);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    int CurrentPage() const { return m_current; }
    // The page if it has been made, else null.
    CPropertyPage* Page(int index) const;
    // Shows a page (made when first shown); false when the current page refuses to let go.
    bool SetCurrentPage(int index);
    QString CaptionText() const;
    QTreeWidget* Tree() const { return m_tree; }

    // The OK button's work: true when every made page was valid and has been applied.
    bool ApplyPages();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct PageSlot
    {
        CSheetPage definition;
        CPropertyPage* page = nullptr; // owned by the stack widget
    };

    CPropertyPage* MakePage(int index);
    bool ShowPage(int index);
    void RebuildTree();
    void SelectTreeNodeOfCurrentPage();
    void OnTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    std::vector<PageSlot> m_pages;
    std::vector<CPageTreeNode> m_nodes;
    std::vector<QTreeWidgetItem*> m_items;
    int m_startPage;
    int m_current = -1;
    QTreeWidget* m_tree;
    CCaptionLabel* m_caption;
    QStackedWidget* m_stack;
};
