#include "macro/editors/menu_item_edit_dlg.h"

#include "macro/editors/editor_widgets.h"
#include "macro/editors/tree_item_names.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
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

constexpr CActionControlIds kActionControls{kAction, kTarget, kInformation, kBrowse};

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
    m_actionControls = std::make_unique<CActionControls>(*this, m_form.action, kActionControls,
                                                         ItemNameChoices(tree, {QStringLiteral("%a")}));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("項目名(&L)"), m_caption);
    m_actionControls->AddRows(*form);
    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(new QLabel(QStringLiteral("※セパレータは項目名を \"-\"(ハイフン) とします"), this));
    box->addWidget(buttons);

    connect(m_caption, &QLineEdit::textChanged, this, [this](const QString& text) { m_form.caption = text; });
    connect(m_actionControls->Action(), &QComboBox::activated, this, [this](int position) { ChooseAction(position); });
    connect(m_actionControls->BrowseButton(), &QPushButton::clicked, this, &CMenuItemEditDlg::Browse);

    m_updates = std::make_unique<CEditorControlUpdates>(*this, *this, [this] { UpdateDialogControls(); });
    UpdateDialogControls(true);
}

void CMenuItemEditDlg::OnUpdateUi(std::uint16_t id)
{
    UIEnable(id, m_actionControls->Enabled(id));
}

void CMenuItemEditDlg::ChooseAction(int position)
{
    m_actionControls->ChooseAction(position);
    UpdateDialogControls();
}

void CMenuItemEditDlg::Browse()
{
    m_actionControls->Browse(m_services);
}

void CMenuItemEditDlg::accept()
{
    m_form.StoreInto(m_entry);
    QDialog::accept();
}
