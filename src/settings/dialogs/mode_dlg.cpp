#include "settings/dialogs/mode_dlg.h"

#include "core/server_tree/server_tree.h"
#include "platform/wide_format.h"
#include "settings/dialogs/dialog_buttons.h"
#include "settings/sheet/integer_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

const char16_t* const kCaptions = u"属性の設定,%sの属性 - %s";

const char16_t* const kLabels[kEditableModeCount] = {
    u"[+&p] プライベート",
    u"[+&s] シークレット",
    u"[+&m] 発言権所持者のみ発言可能",
    u"[+&t] オペレータのみ表題を変更可能",
    u"[+&i] 招待者のみ入室可能",
    u"[+&n] チャンネル外からの発言を遮断",
    u"[+&a] 匿名",
    u"[+&r] オペレータ権限の再発行",
    u"[+&l] 人数制限",
    u"[+k] パスワード",
};

constexpr int kAnonymous = 6;
constexpr int kReop = 7;
constexpr int kKeyLength = 23;

QString ChannelName(const CServerTree& tree, ItemId channel)
{
    const CChannelItem* record = tree.Records().FindChannelItem(channel);
    return record ? record->name : QString();
}

} // namespace

QString ModeDialogCaption(const CServerTree& tree, ItemId channel)
{
    const CChannelItem* record = tree.Records().FindChannelItem(channel);
    if (!record)
        return CaptionVariant(QString::fromUtf16(kCaptions), 0);
    const CServerItem* server = tree.Records().FindServerItem(tree.GetServerItem(channel));
    return FormatString(CaptionVariant(QString::fromUtf16(kCaptions), 1), record->name,
                        server ? server->name : QString());
}

CModeDlg::CModeDlg(const CServerTree& tree, ItemId channel, const QString& modeText, IDdxErrorPresenter& errors,
                   QWidget* parent)
    : QDialog(parent), m_errors(errors),
      m_edit(modeText, tree.Records().FindChannelItem(channel) != nullptr)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(ModeDialogCaption(tree, channel));
    const QString name = ChannelName(tree, channel);

    auto* grid = new QGridLayout;
    for (int i = 0; i < kEditableModeCount; ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(kLabels[i]));
        box->setObjectName(QString::number(kFirstLetter + i));
        box->setChecked(m_edit.IsOn(i));
        m_boxes[static_cast<size_t>(i)] = box;
        grid->addWidget(box, i, 0);
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
            m_edit.SetOn(i, checked);
            for (int j = 0; j < kEditableModeCount; ++j)
                m_boxes[static_cast<size_t>(j)]->setChecked(m_edit.IsOn(j));
        });
    }
    m_boxes[kAnonymous]->setEnabled(name.startsWith(u'&') || name.startsWith(u'!'));
    m_boxes[kReop]->setEnabled(name.startsWith(u'!'));

    m_limit = MakeIntegerField(kLimit, 0, 2147483647);
    m_limit->SetText(m_edit.LimitText());
    grid->addWidget(m_limit, CChannelModeEdit::kLimit, 1);
    m_key = new QLineEdit(m_edit.Key());
    m_key->setObjectName(QString::number(kKey));
    m_key->setMaxLength(kKeyLength);
    grid->addWidget(m_key, CChannelModeEdit::kKey, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancelButtons(this));
}

void CModeDlg::ReadControls()
{
    for (int i = 0; i < kEditableModeCount; ++i)
        if (m_boxes[static_cast<size_t>(i)]->isChecked() != m_edit.IsOn(i))
            m_edit.SetOn(i, m_boxes[static_cast<size_t>(i)]->isChecked());
    m_edit.SetLimitText(m_limit->Text());
    m_edit.SetKey(m_key->text());
}

void CModeDlg::accept()
{
    ReadControls();
    if (const auto fault = m_edit.Check(kLimit, kKey)) {
        ShowFieldFault(m_errors, this, *fault);
        return;
    }
    m_result = m_edit.Result();
    QDialog::accept();
}
