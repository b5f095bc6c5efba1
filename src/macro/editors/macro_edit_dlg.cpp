#include "macro/editors/macro_edit_dlg.h"

#include "macro/editors/editor_rows_text.h"
#include "macro/editors/editor_strings.h"
#include "macro/rules/macro_file.h"
#include "macro/rules/macro_sets.h"

namespace {

enum MacroEditControl : std::uint16_t
{
    kList = 2150,
    kNew = 2151,
    kEdit = 2152,
    kCopy = 2153,
    kDelete = 2154,
    kUp = 2155,
    kDown = 2156,
};

constexpr CEditorButton kCommands[] = {{kNew, u"新規(&N)..."}, {kEdit, u"編集(&E)..."}, {kCopy, u"コピー(&C)"},
                                       {kDelete, u"削除(&R)"}, {kUp, u"↑(&U)"},         {kDown, u"↓(&D)"}};

CRowsEditorParts MacroEditorParts(const QString& path)
{
    return {QStringLiteral("269"),
            MacroEditorCaption(MacroSetNameOfFile(path)),
            kList,
            ResourceNameList(kStringMacroEditorColumns),
            {kNew, kEdit, kCopy, kDelete, kUp, kDown},
            kCommands,
            QStringLiteral("※ダブルクリックで編集、チェックで動作ON/OFFの変更ができます"),
            QSize(800, 400)};
}

CMacroRuleList RulesOfFile(const QString& path)
{
    CMacroRuleList rules;
    ReadMacroFile(path, rules);
    return rules;
}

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
    : CRowsEditorWindow(MacroEditorParts(path), RulesOfFile(path), layout, std::move(services),
                        &CEditorServices::editRule, modeless, chooser),
      m_path(std::move(path)), m_sets(sets), m_chooser(chooser)
{
    connect(List(), &QTreeWidget::itemChanged, this, &CMacroEditDlg::OnItemChanged);
    StartEditing();
    if (m_chooser)
        m_chooser->hide();
}

void CMacroEditDlg::AddListItem(const CMacroRule& rule)
{
    auto* item = new QTreeWidgetItem(List(), MacroRuleCells(rule));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, rule.enabled != 0 ? Qt::Checked : Qt::Unchecked);
}

void CMacroEditDlg::OnItemChanged(QTreeWidgetItem* item, int column)
{
    const int row = List()->indexOfTopLevelItem(item);
    if (column != 0 || row < 0 || row >= Rows().Count())
        return;
    EditedRows().At(row).enabled = item->checkState(0) == Qt::Checked ? 1 : 0;
}

void CMacroEditDlg::Finish()
{
    StoreLayout();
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
    if (!m_sets.WriteMacroFile(m_path, Rows().Rows())) {
        Services().Beep();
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
