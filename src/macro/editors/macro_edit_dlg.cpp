#include "macro/editors/macro_edit_dlg.h"

#include "app/util/modeless_windows.h"
#include "macro/editors/editor_list_rows.h"
#include "macro/editors/editor_rows_text.h"
#include "macro/editors/editor_strings.h"
#include "macro/editors/editor_widgets.h"
#include "macro/rules/macro_file.h"
#include "macro/rules/macro_sets.h"

#include <QTreeWidget>

namespace {

enum MacroEditControl : std::uint16_t
{
    kOk = 1,
    kCancel = 2,
    kList = 2150,
    kNew = 2151,
    kEdit = 2152,
    kCopy = 2153,
    kDelete = 2154,
    kUp = 2155,
    kDown = 2156,
};

CMacroRuleList RulesOfFile(const QString& path)
{
    CMacroRuleList rules;
    ReadMacroFile(path, rules);
    return rules;
}

constexpr CRowButtonIds kRowButtons{kNew, kEdit, kCopy, kDelete, kUp, kDown};

} // namespace

const CUpdateUiRange<CMacroEditDlg>* CMacroEditDlg::GetUpdateUiMap()
{
    static const CUpdateUiRange<CMacroEditDlg> map[] = {
        {kEdit, kDown, kUpdUiChildWindow, &CMacroEditDlg::OnUpdateUi},
        {kUpdUiEndId, 0, 0, nullptr},
    };
    return map;
}

CMacroEditDlg::CMacroEditDlg(QString path, CMacroSets& sets, CWindowLayout& layout, CEditorServices services,
                             CModelessWindows* modeless, QWidget* chooser)
    : QDialog(chooser), m_path(std::move(path)), m_sets(sets), m_layout(layout), m_services(std::move(services)),
      m_modeless(modeless), m_chooser(chooser), m_rows(RulesOfFile(m_path))
{
    setObjectName(QStringLiteral("269"));
    setWindowTitle(MacroEditorCaption(MacroSetNameOfFile(m_path)));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_list = MakeEditorList(kList, ResourceNameList(kStringMacroEditorColumns), layout.columnWidths, this);
    static constexpr CEditorButton commands[] = {{kNew, u"新規(&N)..."}, {kEdit, u"編集(&E)..."},
                                                 {kCopy, u"コピー(&C)"}, {kDelete, u"削除(&R)"},
                                                 {kUp, u"↑(&U)"},        {kDown, u"↓(&D)"}};
    static constexpr CEditorButton closing[] = {{kOk, u"OK"}, {kCancel, u"キャンセル"}};
    LayOutListWindow(*this, m_list, commands, closing,
                     QStringLiteral("※ダブルクリックで編集、チェックで動作ON/OFFの変更ができます"),
                     [this](int id) { OnCommand(id); });
    PlaceEditorWindow(*this, QSize(800, 400), layout.rectangle);

    FollowListSelection(*m_list, m_rows, *this, [this] { OnCommand(kEdit); });
    connect(m_list, &QTreeWidget::itemChanged, this, &CMacroEditDlg::OnItemChanged);
    AttachRowKeys(*m_list, m_rows, kRowButtons, [this](int id) { OnCommand(id); });
    // The controls take their states from the first pass on, the rows' own pass included.
    m_updates = std::make_unique<CEditorControlUpdates>(*this, *this, [this] { UpdateDialogControls(); });
    Refresh();
    UpdateDialogControls(true);
    if (m_modeless != nullptr)
        m_modeless->Register(this);
    if (m_chooser)
        m_chooser->hide();
}

CMacroEditDlg::~CMacroEditDlg()
{
    if (m_modeless != nullptr)
        m_modeless->Unregister(this);
}

void CMacroEditDlg::OnUpdateUi(std::uint16_t id)
{
    UIEnable(id, RowButtonEnabled(m_rows, kRowButtons, id));
}

void CMacroEditDlg::SelectRow(int row)
{
    SelectEditorRow(*m_list, m_rows, row);
}

void CMacroEditDlg::Refresh()
{
    RefillEditorList(*m_list, m_rows, [this] {
        for (const CMacroRule& rule : m_rows.Rows()) {
            auto* item = new QTreeWidgetItem(m_list, MacroRuleCells(rule));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, rule.enabled != 0 ? Qt::Checked : Qt::Unchecked);
        }
    });
    UpdateDialogControls();
}

void CMacroEditDlg::OnItemChanged(QTreeWidgetItem* item, int column)
{
    const int row = m_list->indexOfTopLevelItem(item);
    if (column != 0 || row < 0 || row >= m_rows.Count())
        return;
    m_rows.At(row).enabled = item->checkState(0) == Qt::Checked ? 1 : 0;
}

void CMacroEditDlg::OnCommand(int id)
{
    switch (id) {
    case kOk:
        accept();
        return;
    case kCancel:
        reject();
        return;
    default:
        if (!RunRowButton<CMacroRule>(m_rows, kRowButtons, id, [this](CMacroRule& rule) {
                return m_services.editRule && m_services.editRule(this, rule);
            }))
            return;
        break;
    }
    Refresh();
}

void CMacroEditDlg::Finish()
{
    StoreListWindowLayout(*this, *m_list, m_layout);
    if (m_chooser) {
        m_chooser->show();
        m_chooser->raise();
        m_chooser->activateWindow();
    }
}

void CMacroEditDlg::accept()
{
    // A file that cannot be written keeps the editor open, so that its rows are not lost at the next
    // start; the set in memory has them already.
    if (!m_sets.WriteMacroFile(m_path, m_rows.Rows())) {
        m_services.Beep();
        return;
    }
    Finish();
    QDialog::accept();
}

void CMacroEditDlg::reject()
{
    Finish();
    QDialog::reject();
}
