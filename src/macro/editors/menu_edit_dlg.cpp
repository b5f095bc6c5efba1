#include "macro/editors/menu_edit_dlg.h"

#include "macro/editors/editor_rows_text.h"
#include "macro/editors/editor_strings.h"

namespace {

enum MenuEditControl : std::uint16_t
{
    kList = 2070,
    kNew = 2071,
    kEdit = 2072,
    kCopy = 2073,
    kDelete = 2074,
    kLevel = 2075,
    kUp = 2076,
    kDown = 2077,
};

constexpr CEditorButton kCommands[] = {{kNew, u"新規(&N)..."}, {kEdit, u"編集(&E)..."}, {kCopy, u"コピー(&C)"},
                                       {kDelete, u"削除(&R)"}, {kLevel, u"階層(&L)"},   {kUp, u"↑(&U)"},
                                       {kDown, u"↓(&D)"}};

CRowsEditorParts MenuEditorParts()
{
    return {QStringLiteral("266"),
            QStringLiteral("ポップアップメニューの編集"),
            kList,
            ResourceNameList(kStringMenuEditorColumns),
            {kNew, kEdit, kCopy, kDelete, kUp, kDown},
            kCommands,
            QStringLiteral("※ダブルクリックで編集、右クリックで階層の変更ができます"),
            QSize(640, 400)};
}

} // namespace

const CUpdateUiRange<CMenuEditDlg>* CMenuEditDlg::GetUpdateUiMap()
{
    static const CUpdateUiRange<CMenuEditDlg> map[] = {
        {kEdit, kDown, kUpdUiChildWindow, &CMenuEditDlg::OnUpdateUi},
        {kUpdUiEndId, 0, 0, nullptr},
    };
    return map;
}

CMenuEditDlg::CMenuEditDlg(std::vector<CPopupMenuItem>& popupMenu, CWindowLayout& layout, CEditorServices services,
                           CModelessWindows* modeless, QWidget* parent)
    : CRowsEditorWindow(MenuEditorParts(), popupMenu, layout, std::move(services), &CEditorServices::editMenuEntry,
                        modeless, parent),
      m_popupMenu(popupMenu)
{
    connect(List(), &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QTreeWidgetItem* item = List()->itemAt(point))
            SelectRow(List()->indexOfTopLevelItem(item));
        if (Rows().CanEdit())
            OnCommand(kLevel);
    });
    StartEditing();
}

void CMenuEditDlg::AddListItem(const CPopupMenuItem& entry)
{
    new QTreeWidgetItem(List(), MenuEntryCells(entry));
}

bool CMenuEditDlg::RunOwnCommand(int id)
{
    if (id != kLevel)
        return false;
    if (CPopupMenuItem* selected = EditedRows().SelectedRow())
        selected->depth = NextMenuDepth(selected->depth);
    return true;
}

void CMenuEditDlg::accept()
{
    m_popupMenu = Rows().Rows();
    StoreLayout();
    QDialog::accept();
}

void CMenuEditDlg::reject()
{
    StoreLayout();
    QDialog::reject();
}
