#include "macro/editors/macro_item_edit_dlg.h"

#include "macro/editors/action_table.h"
#include "macro/editors/editor_rows_text.h"
#include "macro/editors/editor_strings.h"
#include "macro/editors/editor_widgets.h"
#include "macro/editors/tree_item_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum MacroItemControl : std::uint16_t
{
    kOk = 1,
    kEvent = 2180,
    kSender = 2181,
    kChannel = 2182,
    kText = 2183,
    kOwnStatus = 2184,
    kSenderStatus = 2185,
    kAction = 2186,
    kTarget = 2187,
    kInformation = 2188,
    kBrowse = 2189,
    kProbability = 2190,
    kProbabilitySpin = 2191,
    kStop = 2192,
};

constexpr CActionControlIds kActionControls{kAction, kTarget, kInformation, kBrowse};
constexpr int kSenderStatusCount = 3;

QLineEdit* MakeEdit(int controlId, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::number(controlId));
    return edit;
}

// Two arrow buttons that step the number of the edit by one within 0 to 100.
QWidget* MakeUpDown(int controlId, QLineEdit* edit, QWidget* parent)
{
    auto* upDown = new QWidget(parent);
    upDown->setObjectName(QString::number(controlId));
    auto* box = new QVBoxLayout(upDown);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (const auto& [arrow, step] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(upDown);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedHeight(std::max(8, edit->sizeHint().height() / 2));
        QObject::connect(button, &QToolButton::clicked, edit, [edit, step = step] {
            edit->setText(QString::number(std::clamp(edit->text().trimmed().toInt() + step, 0, 100)));
        });
        box->addWidget(button);
    }
    return upDown;
}

} // namespace

const CUpdateUiRange<CMacroItemEditDlg>* CMacroItemEditDlg::GetUpdateUiMap()
{
    static const CUpdateUiRange<CMacroItemEditDlg> map[] = {
        {kOk, kOk, kUpdUiChildWindow, &CMacroItemEditDlg::OnUpdateUi},
        {kChannel, kText, kUpdUiChildWindow, &CMacroItemEditDlg::OnUpdateUi},
        {kTarget, kBrowse, kUpdUiChildWindow, &CMacroItemEditDlg::OnUpdateUi},
        {kUpdUiEndId, 0, 0, nullptr},
    };
    return map;
}

CMacroItemEditDlg::CMacroItemEditDlg(CMacroRule& rule, const CServerTree& tree, CEditorServices services,
                                     QWidget* parent)
    : QDialog(parent), m_rule(rule), m_services(std::move(services)), m_form(rule)
{
    setObjectName(QStringLiteral("270"));
    setWindowTitle(QStringLiteral("マクロ項目の編集"));

    m_event = MakeEditorCombo(kEvent, true, this);
    for (const CEditorChoice& event : EditorEvents())
        m_event->addItem(QString::fromUtf16(event.name));
    m_event->setEditText(rule.eventMask);
    m_sender = MakeEditorCombo(kSender, true, this);
    m_sender->addItems({QStringLiteral("%me"), QStringLiteral("-%me")});
    for (int group = 1; group <= 6; ++group)
        m_sender->addItem(QStringLiteral("$Group(%1)").arg(group));
    m_sender->setEditText(rule.senderMask);
    m_channel = MakeEditorCombo(kChannel, true, this);
    m_channel->addItems(ItemNameChoices(tree, {QStringLiteral("%a")}));
    m_channel->setEditText(rule.channelMask);
    m_text = MakeEdit(kText, rule.textMask, this);
    const QStringList statuses = ResourceNameList(kStringStatusChoices);
    m_ownStatus = MakeEditorCombo(kOwnStatus, false, this);
    m_ownStatus->addItems(statuses);
    m_ownStatus->setCurrentIndex(rule.ownStatus < m_ownStatus->count() ? rule.ownStatus : -1);
    m_senderStatus = MakeEditorCombo(kSenderStatus, false, this);
    m_senderStatus->addItems(statuses.mid(0, kSenderStatusCount));
    m_senderStatus->setCurrentIndex(rule.senderStatus < m_senderStatus->count() ? rule.senderStatus : -1);

    m_actionControls = std::make_unique<CActionControls>(
        *this, m_form.action, kActionControls, ItemNameChoices(tree, {QStringLiteral("%a"), QStringLiteral("%c")}));
    m_probability = MakeEdit(kProbability, m_form.probability, this);
    QWidget* upDown = MakeUpDown(kProbabilitySpin, m_probability, this);
    m_stop = new QCheckBox(QStringLiteral("以降のマクロを実行しない(&B)"), this);
    m_stop->setObjectName(QString::number(kStop));
    m_stop->setChecked(m_form.stop);
    for (QWidget* field :
         {static_cast<QWidget*>(m_event), static_cast<QWidget*>(m_sender), static_cast<QWidget*>(m_probability)})
        TurnInputMethodOff(field);

    auto* conditions = new QGroupBox(QStringLiteral("条件"), this);
    auto* conditionForm = new QFormLayout(conditions);
    conditionForm->addRow(QStringLiteral("コマンド(&C)"), m_event);
    conditionForm->addRow(QStringLiteral("送信者(&S)"), m_sender);
    conditionForm->addRow(QStringLiteral("送信先(&D)"), m_channel);
    conditionForm->addRow(QStringLiteral("メッセージ(&M)"), m_text);
    conditionForm->addRow(QStringLiteral("自分の状態(&F)"), m_ownStatus);
    conditionForm->addRow(QStringLiteral("送信者の状態(&E)"), m_senderStatus);
    auto* actions = new QGroupBox(QStringLiteral("動作"), this);
    auto* actionForm = new QFormLayout(actions);
    m_actionControls->AddRows(*actionForm);
    auto* probabilityRow = new QHBoxLayout;
    probabilityRow->addWidget(m_probability);
    probabilityRow->addWidget(upDown);
    probabilityRow->addStretch(1);
    actionForm->addRow(QStringLiteral("動作確率(&R)"), probabilityRow);
    actionForm->addRow(m_stop);
    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(conditions);
    box->addWidget(actions);
    box->addWidget(buttons);

    connect(m_event, &QComboBox::activated, this, [this](int position) { ChooseEvent(position); });
    connect(m_event, &QComboBox::editTextChanged, this, [this](const QString& text) { m_form.eventMask = text; });
    connect(m_sender, &QComboBox::editTextChanged, this, [this](const QString& text) { m_form.senderMask = text; });
    connect(m_channel, &QComboBox::editTextChanged, this, [this](const QString& text) { m_form.channelMask = text; });
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) { m_form.textMask = text; });
    connect(m_ownStatus, &QComboBox::currentIndexChanged, this, [this](int index) { m_form.ownStatus = index; });
    connect(m_senderStatus, &QComboBox::currentIndexChanged, this, [this](int index) { m_form.senderStatus = index; });
    connect(m_actionControls->Action(), &QComboBox::activated, this, [this](int position) { ChooseAction(position); });
    connect(m_probability, &QLineEdit::textChanged, this, [this](const QString& text) { m_form.probability = text; });
    connect(m_stop, &QCheckBox::toggled, this, [this](bool checked) { m_form.stop = checked; });
    connect(m_actionControls->BrowseButton(), &QPushButton::clicked, this, &CMacroItemEditDlg::Browse);

    m_updates = std::make_unique<CEditorControlUpdates>(*this, *this, [this] { UpdateDialogControls(); });
    UpdateDialogControls(true);
}

void CMacroItemEditDlg::OnUpdateUi(std::uint16_t id)
{
    switch (id) {
    case kOk:
        UIEnable(id, m_form.CanAccept());
        break;
    case kChannel:
        UIEnable(id, m_form.UsesChannelMask());
        break;
    case kText:
        UIEnable(id, m_form.UsesTextMask());
        break;
    default:
        UIEnable(id, m_actionControls->Enabled(id));
        break;
    }
}

void CMacroItemEditDlg::ChooseEvent(int position)
{
    m_form.ChooseEvent(position);
    m_event->setEditText(m_form.eventMask);
    UpdateDialogControls();
}

void CMacroItemEditDlg::ChooseAction(int position)
{
    m_actionControls->ChooseAction(position);
    UpdateDialogControls();
}

void CMacroItemEditDlg::Browse()
{
    m_actionControls->Browse(m_services);
}

void CMacroItemEditDlg::accept()
{
    if (!m_form.CanAccept())
        return;
    if (!m_form.StoreInto(m_rule)) {
        m_services.Beep();
        m_probability->setFocus(Qt::OtherFocusReason);
        m_probability->selectAll();
        return;
    }
    QDialog::accept();
}
