#include "settings/wizard/setup_wizard.h"

#include "app/util/ddx_error.h"
#include "app/util/dialog_units.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum Page : int { kWelcomePage = 0, kAnswerPage = 1, kFinishPage = 2 };

constexpr int kHostLimit = 1024;
constexpr int kNicknameLimit = 63;
constexpr int kChannelLimit = 50;

const char* const kCaptions[] = {"簡単設定ウィザード 1/3", "簡単設定ウィザード 2/3",
                                 "簡単設定ウィザード 3/3"};

QWidget* MakeCentredTextPage(const QStringList& lines, int dialogId, bool withBanner)
{
    auto* page = new QWidget;
    page->setObjectName(QString::number(dialogId));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    if (withBanner) {
        auto* banner = new QLabel(QStringLiteral("Vesker"));
        banner->setAlignment(Qt::AlignCenter);
        QFont font = banner->font();
        font.setPointSizeF(font.pointSizeF() * 2.2);
        font.setBold(true);
        banner->setFont(font);
        layout->addWidget(banner);
        layout->addSpacing(12);
    }
    for (const QString& line : lines) {
        auto* label = new QLabel(line);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return page;
}

QLabel* MakeNote(const QString& text)
{
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    note->setIndent(12);
    return note;
}

// The input method is off in fields that take host names and nicknames.
void TurnInputMethodOff(QWidget* field)
{
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

} // namespace

CSetupPage::CSetupPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("272"));
    m_host = new QComboBox;
    m_host->setEditable(true);
    m_host->setObjectName(QString::number(kSetupHost));
    m_host->lineEdit()->setMaxLength(kHostLimit);
    TurnInputMethodOff(m_host->lineEdit());
    m_nickname = new QLineEdit;
    m_nickname->setObjectName(QString::number(kSetupNickname));
    m_nickname->setMaxLength(kNicknameLimit);
    TurnInputMethodOff(m_nickname);
    m_channel = new QLineEdit;
    m_channel->setObjectName(QString::number(kSetupChannel));
    m_channel->setMaxLength(kChannelLimit);

    auto* layout = new QVBoxLayout(this);
    const auto addField = [layout](const QString& label, QWidget* field, const QString& note) {
        auto* caption = new QLabel(label);
        caption->setBuddy(field);
        layout->addWidget(caption);
        layout->addWidget(field);
        layout->addWidget(MakeNote(note));
        layout->addSpacing(6);
    };
    addField(QStringLiteral("サーバー(&S)"), m_host,
             QStringLiteral("接続先となるサーバーです。どこにつなげばいいかわからない場合はそのままにしてください。"));
    addField(QStringLiteral("ニックネーム(&N)"), m_nickname,
             QStringLiteral("IRC内での貴方の名前となります。英数で指定してください。長さは9文字以内を推奨します。"));
    addField(QStringLiteral("チャンネル(&C)"), m_channel,
             QStringLiteral("接続したときに自動で入室するチャンネル名です。全角と半角を間違えないよう正確に入力してください。"));
    layout->addStretch(1);
}

void CSetupPage::SetHostList(const CServerListFile& list)
{
    const QString typed = m_host->currentText();
    m_host->clear();
    m_host->addItems(list.hosts);
    m_host->setEditText(typed.isEmpty() ? list.initialHost : typed);
}

void CSetupPage::SetAnswers(const CSetupAnswers& answers)
{
    m_host->setEditText(answers.host);
    m_nickname->setText(answers.nickname);
    m_channel->setText(answers.channel);
}

CSetupAnswers CSetupPage::Answers() const
{
    return {m_host->currentText(), m_nickname->text(), m_channel->text()};
}

CSetupWizard::CSetupWizard(IDdxErrorPresenter& errors, const CServerListFile& hosts, QWidget* parent)
    : QDialog(parent), m_errors(errors)
{
    m_pages = new QStackedWidget;
    m_pages->addWidget(MakeCentredTextPage(
        {QStringLiteral("Vesker をご利用いただき、ありがとうございます。"),
         QStringLiteral("このウィザードはIRCの接続を簡単に設定できます。"),
         QStringLiteral("「次へ」ボタンを押して進んでください。"),
         QStringLiteral("不要な場合はキャンセルして頂いてかまいません。")},
        271, true));
    m_setupPage = new CSetupPage;
    m_setupPage->SetHostList(hosts);
    m_pages->addWidget(m_setupPage);
    m_pages->addWidget(MakeCentredTextPage(
        {QStringLiteral("設定は以上で完了です。"), QStringLiteral("[完了]ボタンを押すと自動的に接続し、"),
         QStringLiteral("目的のチャンネルへ入室します。"), QStringLiteral("IRCの世界はすぐそこです！")},
        273, false));

    m_back = new QPushButton(QStringLiteral("< 戻る(&B)"));
    m_next = new QPushButton(QStringLiteral("次へ(&N) >"));
    m_finish = new QPushButton(QStringLiteral("完了"));
    m_cancel = new QPushButton(QStringLiteral("キャンセル"));
    m_back->setObjectName(QString::number(kBack));
    m_next->setObjectName(QString::number(kNext));
    m_finish->setObjectName(QString::number(kFinish));
    m_cancel->setObjectName(QString::number(kCancel));
    connect(m_back, &QPushButton::clicked, this, &CSetupWizard::GoBack);
    connect(m_next, &QPushButton::clicked, this, &CSetupWizard::GoNext);
    connect(m_finish, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);
    buttons->addSpacing(8);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    m_pages->setMinimumSize(DialogUnitsToPixels(this, 279, 160));
    ShowPage(kWelcomePage);
}

int CSetupWizard::CurrentPage() const
{
    return m_pages->currentIndex();
}

void CSetupWizard::GoBack()
{
    const int page = CurrentPage();
    if (page == kWelcomePage || (page == kAnswerPage && !LeaveSetupPage()))
        return;
    ShowPage(page - 1);
}

void CSetupWizard::GoNext()
{
    const int page = CurrentPage();
    if (page == kFinishPage || (page == kAnswerPage && !LeaveSetupPage()))
        return;
    ShowPage(page + 1);
}

bool CSetupWizard::LeaveSetupPage()
{
    const std::optional<CSetupFieldError> error = ValidateSetupAnswers(m_setupPage->Answers());
    if (!error)
        return true;
    ShowDdxError(m_errors, this, error->controlId, error->stringId);
    return false;
}

void CSetupWizard::ShowPage(int index)
{
    m_pages->setCurrentIndex(index);
    setWindowTitle(QString::fromUtf8(kCaptions[index]));
    m_back->setEnabled(index != kWelcomePage);
    m_next->setVisible(index != kFinishPage);
    m_finish->setVisible(index == kFinishPage);
    QPushButton* primary = index == kFinishPage ? m_finish : m_next;
    primary->setDefault(true);
    if (index == kAnswerPage)
        m_setupPage->findChild<QWidget*>(QString::number(kSetupHost))->setFocus();
    else
        primary->setFocus();
}
