#include "macro/editors/menu_edit_dlg.h"

#include "app/util/modeless_windows.h"
#include "macro/editors/editor_list_rows.h"
#include "macro/editors/editor_rows_text.h"
#include "macro/editors/editor_strings.h"
#include "macro/editors/editor_widgets.h"

#include <QTreeWidget>

namespace {

enum MenuEditControl : std::uint16_t
{
    kOk = 1,
    kCancel = 2,
    kList = 2070,
    kNew = 2071,
    kEdit = 2072,
    kCopy = 2073,
    kDelete = 2074,
    kLevel = 2075,
    kUp = 2076,
    kDown = 2077,
};

constexpr CRowButtonIds kRowButtons{kNew, kEdit, kCopy, kDelete, kUp, kDown};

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
    : QDialog(parent), m_popupMenu(popupMenu), m_layout(layout), m_services(std::move(services)), m_modeless(modeless),
      m_rows(popupMenu)
{
    setObjectName(QStringLiteral("266"));
    setWindowTitle(QStringLiteral("ポップアップメニューの編集"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_list = MakeEditorList(kList, ResourceNameList(kStringMenuEditorColumns), layout.columnWidths, this);
    static constexpr CEditorButton commands[] = {
        {kNew, u"新規(&N)..."}, {kEdit, u"編集(&E)..."}, {kCopy, u"コピー(&C)"}, {kDelete, u"削除(&R)"},
        {kLevel, u"階層(&L)"},  {kUp, u"↑(&U)"},         {kDown, u"↓(&D)"}};
    static constexpr CEditorButton closing[] = {{kOk, u"OK"}, {kCancel, u"キャンセル"}};
    LayOutListWindow(*this, m_list, commands, closing,
                     QStringLiteral("※ダブルクリックで編集、右クリックで階層の変更ができます"),
                     [this](int id) { OnCommand(id); });
    PlaceEditorWindow(*this, QSize(640, 400), layout.rectangle);

    FollowListSelection(*m_list, m_rows, *this, [this] { OnCommand(kEdit); });
    connect(m_list, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QTreeWidgetItem* item = m_list->itemAt(point))
            SelectRow(m_list->indexOfTopLevelItem(item));
        if (m_rows.CanEdit())
            OnCommand(kLevel);
    });
    AttachRowKeys(*m_list, m_rows, kRowButtons, [this](int id) { OnCommand(id); });
    // The controls take their states from the first pass on, the rows' own pass included.
    m_updates = std::make_unique<CEditorControlUpdates>(*this, *this, [this] { UpdateDialogControls(); });
    Refresh();
    UpdateDialogControls(true);
    if (m_modeless != nullptr)
        m_modeless->Register(this);
}

CMenuEditDlg::~CMenuEditDlg()
{
    if (m_modeless != nullptr)
        m_modeless->Unregister(this);
}

void CMenuEditDlg::OnUpdateUi(std::uint16_t id)
{
    UIEnable(id, RowButtonEnabled(m_rows, kRowButtons, id));
}

void CMenuEditDlg::SelectRow(int row)
{
    SelectEditorRow(*m_list, m_rows, row);
}

void CMenuEditDlg::Refresh()
{
    RefillEditorList(*m_list, m_rows, [this] {
        for (const CPopupMenuItem& entry : m_rows.Rows())
            new QTreeWidgetItem(m_list, MenuEntryCells(entry));
    });
    UpdateDialogControls();
}

void CMenuEditDlg::OnCommand(int id)
{
    switch (id) {
    case kOk:
        accept();
        return;
    case kCancel:
        reject();
        return;
    case kLevel:
        if (CPopupMenuItem* selected = m_rows.SelectedRow())
            selected->depth = NextMenuDepth(selected->depth);
        break;
    default:
        if (!RunRowButton<CPopupMenuItem>(m_rows, kRowButtons, id, [this](CPopupMenuItem& entry) {
                return m_services.editMenuEntry && m_services.editMenuEntry(this, entry);
            }))
            return;
        break;
    }
    Refresh();
}

void CMenuEditDlg::accept()
{
    m_popupMenu = m_rows.Rows();
    StoreListWindowLayout(*this, *m_list, m_layout);
    QDialog::accept();
}

void CMenuEditDlg::reject()
{
    StoreListWindowLayout(*this, *m_list, m_layout);
    QDialog::reject();
}
