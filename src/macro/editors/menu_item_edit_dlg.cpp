#include "macro/editors/menu_item_edit_dlg.h"

#include "macro/editors/action_table.h"
#include "macro/editors/browse_file.h"
#include "macro/editors/editor_widgets.h"
#include "macro/editors/tree_item_names.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum MenuItemControl : std::uint16_t
{
    kCaption = 2100,
    kAction = 2101,
    kTarget = 2102,
    kInformation = 2103,
    kBrowse = 2104,
};

} // namespace

const CUpdateUiRange<CMenuItemEditDlg>* CMenuItemEditDlg::GetUpdateUiMap()
{
    static const CUpdateUiRange<CMenuItemEditDlg> map[] = {
        {kTarget, kBrowse, kUpdUiChildWindow, &CMenuItemEditDlg::OnUpdateUi},
        {kUpdUiEndId, 0, 0, nullptr},
    };
    return map;
}

CMenuItemEditDlg::CMenuItemEditDlg(CPopupMenuItem& entry, const CServerTree& tree, CEditorServices services,
                                   QWidget* parent)
    : QDialog(parent), m_entry(entry), m_services(std::move(services)), m_form(entry)
{
    setObjectName(QStringLiteral("267"));
    setWindowTitle(QStringLiteral("メニュー項目の編集"));

    m_caption = new QLineEdit(entry.caption, this);
    m_caption->setObjectName(QString::number(kCaption));
    m_action = MakeEditorCombo(kAction, false, this);
    FillActionList(*m_action, entry.action.command);
    m_target = MakeEditorCombo(kTarget, true, this);
    m_target->addItems(ItemNameChoices(tree, {QStringLiteral("%a")}));
    m_target->setEditText(entry.action.param1);
    m_information = MakeEditorCombo(kInformation, true, this);
    OfferInformationChoices(*m_information, InformationChoices(entry.action.command));
    m_information->setEditText(entry.action.param2);
    QPushButton* browse = MakeEditorButton(kBrowse, QStringLiteral("参照(&R)..."), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("項目名(&L)"), m_caption);
    form->addRow(QStringLiteral("動作(&A)"), m_action);
    form->addRow(QStringLiteral("動作先(&T)"), m_target);
    auto* informationRow = new QHBoxLayout;
    informationRow->addWidget(m_information, 1);
    informationRow->addWidget(browse);
    form->addRow(QStringLiteral("動作の情報(&P)"), informationRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(new QLabel(QStringLiteral("※セパレータは項目名を \"-\"(ハイフン) とします"), this));
    box->addWidget(buttons);

    connect(m_caption, &QLineEdit::textChanged, this, [this](const QString& text) { m_form.caption = text; });
    connect(m_action, &QComboBox::activated, this, [this](int position) { ChooseAction(position); });
    connect(m_target, &QComboBox::editTextChanged, this, [this](const QString& text) { m_form.action.target = text; });
    connect(m_information, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_form.action.information = text; });
    connect(browse, &QPushButton::clicked, this, &CMenuItemEditDlg::Browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMenuItemEditDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMenuItemEditDlg::reject);

    m_controls = std::make_unique<CDialogControlsTarget>(*this);
    UIAddChildWindowContainer(m_controls.get());
    UpdateDialogControls(true);
    m_idle = new CUpdateUiIdleHook([this] { UpdateDialogControls(); }, this);
}

CMenuItemEditDlg::~CMenuItemEditDlg()
{
    UIRemoveChildWindowContainer(m_controls.get());
}

void CMenuItemEditDlg::OnUpdateUi(std::uint16_t id)
{
    switch (id) {
    case kTarget:
        UIEnable(id, m_form.action.UsesTarget());
        break;
    case kInformation:
        UIEnable(id, m_form.action.UsesInformation());
        break;
    case kBrowse:
        UIEnable(id, m_form.action.UsesBrowse());
        break;
    default:
        break;
    }
}

void CMenuItemEditDlg::ChooseAction(int position)
{
    if (m_action->currentIndex() != position)
        m_action->setCurrentIndex(position);
    OfferInformationChoices(*m_information, m_form.action.ChooseAction(position));
    UpdateDialogControls();
}

void CMenuItemEditDlg::Browse()
{
    if (!m_form.action.UsesBrowse() || !m_services.openFile)
        return;
    const CBrowseRequest request = MakeBrowseRequest(m_form.action.command, m_form.action.information);
    const std::optional<QString> chosen = m_services.openFile(this, request.filter, request.file);
    if (chosen)
        m_information->setEditText(BrowsedInformation(request, *chosen));
}

void CMenuItemEditDlg::accept()
{
    m_form.StoreInto(m_entry);
    QDialog::accept();
}
