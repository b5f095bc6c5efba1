#include "macro/editors/macro_select_dlg.h"

#include "app/util/modeless_windows.h"
#include "macro/editors/editor_list_rows.h"
#include "macro/editors/editor_strings.h"
#include "macro/editors/editor_widgets.h"
#include "macro/editors/macro_edit_dlg.h"
#include "res/string_table.h"

#include <QAbstractItemDelegate>
#include <QTreeWidget>

namespace {

enum MacroSelectControl : std::uint16_t
{
    kClose = 1,
    kList = 2120,
    kNew = 2121,
    kEdit = 2122,
    kCopy = 2123,
    kRename = 2124,
    kDelete = 2125,
    kApply = 2127,
};

constexpr int kNameColumnWidth = 120;
constexpr int kServerColumnWidth = 100;

} // namespace

const CUpdateUiRange<CMacroSelectDlg>* CMacroSelectDlg::GetUpdateUiMap()
{
    static const CUpdateUiRange<CMacroSelectDlg> map[] = {
        {kEdit, kDelete, kUpdUiChildWindow, &CMacroSelectDlg::OnUpdateUi},
        {kUpdUiEndId, 0, 0, nullptr},
    };
    return map;
}

CMacroSelectDlg::CMacroSelectDlg(CMacroSets& sets, CServerTree& tree, QString macroFolder, CWindowLayout& layout,
                                 CWindowLayout& editorLayout, CEditorServices services, CModelessWindows* modeless,
                                 QWidget* parent)
    : QDialog(parent), m_sets(sets), m_layout(layout), m_editorLayout(editorLayout), m_services(std::move(services)),
      m_modeless(modeless), m_chooser(sets, tree, std::move(macroFolder))
{
    setObjectName(QStringLiteral("268"));
    setWindowTitle(QStringLiteral("マクロの選択"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_chooser.Load();
    QStringList headings{LoadResourceString(kStringMacroNameColumn)};
    std::vector<int> widths{kNameColumnWidth};
    for (const CMacroSetChooser::Column& column : m_chooser.Columns()) {
        headings.append(column.name);
        widths.push_back(kServerColumnWidth);
    }
    m_list = MakeEditorList(kList, headings, widths, this);
    static constexpr CEditorButton commands[] = {{kNew, u"新規(&N)"},       {kEdit, u"編集(&E)..."},
                                                 {kCopy, u"コピー(&C)"},    {kRename, u"名前変更(&R)..."},
                                                 {kDelete, u"削除(&D)..."}, {kApply, u"適用(&A)"}};
    static constexpr CEditorButton closing[] = {{kClose, u"閉じる"}};
    LayOutListWindow(*this, m_list, commands, closing,
                     QStringLiteral("※右クリックで各サーバーのマクロ使用をON/OFFできます"),
                     [this](int id) { OnCommand(id); });
    PlaceEditorWindow(*this, QSize(560, 360), layout.rectangle);

    FollowListSelection(*m_list, m_chooser, *this, [this] { OnCommand(kEdit); });
    connect(m_list, &QTreeWidget::itemChanged, this, &CMacroSelectDlg::OnItemChanged);
    connect(m_list->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // The rows are read-only outside a rename.
        const QSignalBlocker blocker(m_list);
        for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = m_list->topLevelItem(row);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        m_renaming = -1;
    });
    connect(m_list, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QTreeWidgetItem* item = m_list->itemAt(point))
            ToggleCell(m_list->indexOfTopLevelItem(item), m_list->columnAt(point.x()) - 1);
    });
    const auto enabled = [this] { return m_chooser.HasSelection(); };
    new CEditorListKeys(*m_list, {enabled, [this] { OnCommand(kEdit); }}, {enabled, [this] { OnCommand(kDelete); }});
    // The controls take their states from the first pass on, the rows' own pass included.
    m_updates = std::make_unique<CEditorControlUpdates>(*this, *this, [this] { UpdateDialogControls(); });
    Refresh();
    UpdateDialogControls(true);
    if (m_modeless != nullptr)
        m_modeless->Register(this);
}

CMacroSelectDlg::~CMacroSelectDlg()
{
    if (m_modeless != nullptr)
        m_modeless->Unregister(this);
}

void CMacroSelectDlg::OnUpdateUi(std::uint16_t id)
{
    UIEnable(id, m_chooser.HasSelection());
}

void CMacroSelectDlg::SelectRow(int row)
{
    SelectEditorRow(*m_list, m_chooser, row);
}

void CMacroSelectDlg::Refresh()
{
    RefillEditorList(*m_list, m_chooser, [this] {
        const QString mark = LoadResourceString(kStringMark);
        const std::vector<CMacroSetChooser::Row>& rows = m_chooser.Rows();
        for (int row = 0; row < int(rows.size()); ++row) {
            QStringList cells{rows[size_t(row)].name};
            for (int column = 0; column < int(m_chooser.Columns().size()); ++column)
                cells.append(m_chooser.IsMarked(row, column) ? mark : QString());
            new QTreeWidgetItem(m_list, cells);
        }
    });
    UpdateDialogControls();
}

void CMacroSelectDlg::ToggleCell(int row, int column)
{
    if (!m_chooser.ToggleMark(row, column))
        return;
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        item->setText(column + 1, m_chooser.IsMarked(row, column) ? LoadResourceString(kStringMark) : QString());
}

void CMacroSelectDlg::OnCommand(int id)
{
    switch (id) {
    case kClose:
        reject();
        return;
    case kNew:
        if (m_chooser.New() < 0)
            return;
        break;
    case kEdit: {
        if (!m_chooser.HasSelection())
            return;
        const QString path = m_chooser.FileOf(m_chooser.Rows()[size_t(m_chooser.Selected())].name);
        auto* editor = new CMacroEditDlg(path, m_sets, m_editorLayout, m_services, m_modeless, this);
        m_editor = editor;
        editor->show();
        editor->raise();
        editor->activateWindow();
        return;
    }
    case kCopy:
        if (m_chooser.CopySelected() < 0)
            return;
        break;
    case kRename:
        StartRename();
        return;
    case kDelete:
        if (!m_chooser.HasSelection() || !m_services.askYesNo ||
            !m_services.askYesNo(this, LoadResourceString(kStringDeleteMacroFile)))
            return;
        if (!m_chooser.DeleteSelected())
            return;
        break;
    case kApply:
        m_chooser.Apply();
        m_services.InformationSound();
        return;
    default:
        return;
    }
    Refresh();
}

void CMacroSelectDlg::StartRename()
{
    QTreeWidgetItem* item = m_list->topLevelItem(m_chooser.Selected());
    if (item == nullptr)
        return;
    {
        // A change of flags is an item change too; only the edited text is the rename.
        const QSignalBlocker blocker(m_list);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    m_renaming = m_chooser.Selected();
    m_list->editItem(item, 0);
}

void CMacroSelectDlg::OnItemChanged(QTreeWidgetItem* item, int column)
{
    const int row = m_list->indexOfTopLevelItem(item);
    if (column != 0 || row < 0 || row != m_renaming)
        return;
    m_renaming = -1;
    FinishRename(row, item->text(0));
}

void CMacroSelectDlg::FinishRename(int row, const QString& name)
{
    if (!name.isEmpty())
        m_chooser.Rename(row, name);
    // The row keeps its place; only its label follows the chooser (the edit may still be closing).
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (item == nullptr || row >= int(m_chooser.Rows().size()))
        return;
    const QSignalBlocker blocker(m_list);
    item->setText(0, m_chooser.Rows()[size_t(row)].name);
}

void CMacroSelectDlg::reject()
{
    m_chooser.Apply();
    m_layout.rectangle = NormalWindowRectangle(*this);
    QDialog::reject();
}
