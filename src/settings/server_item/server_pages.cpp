#include "settings/server_item/server_pages.h"

#include "app/ui_update/update_rules.h"
#include "app/util/id_controls.h"
#include "core/records/server_item.h"
#include "core/server_tree/server_tree.h"
#include "net/tls_fingerprint.h"
#include "settings/dialogs/dialog_fields.h"
#include "settings/server_item/server_fields.h"
#include "settings/sheet/integer_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageLength = 450;
constexpr int kPortMinimum = 1;
constexpr int kPortMaximum = 65535;

} // namespace

CServerPage::CServerPage(CServerItem& record, const CServerTree& tree, const CServerListFile& hosts,
                         CPageErrorSink errors)
    : CPropertyPage(kDialogId, QStringLiteral("接続")), m_record(record), m_tree(tree), m_hosts(hosts),
      m_sink(errors), m_errors{this, errors.presenter, errors.beeper, EFieldErrorStyle::Balloon}
{
    m_name = MakeIdEdit(kServerName, 63);
    m_host = new QComboBox;
    m_host->setObjectName(QString::number(kServerHost));
    m_host->setEditable(true);
    m_host->setInsertPolicy(QComboBox::NoInsert);
    m_host->lineEdit()->setObjectName(QString::number(kServerHost) + QStringLiteral(".edit"));
    m_host->lineEdit()->setMaxLength(1024);
    m_host->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_port = MakeIntegerField(kServerPort, kPortMinimum, kPortMaximum);
    m_ssl = MakeIdCheck(kServerSsl, QStringLiteral("SSL暗号化(&C)"));
    m_fingerprint = MakeIdEdit(kServerFingerprint, 128);
    m_fingerprint->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_userId = MakeIdEdit(kServerUserId, 255);
    m_userId->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_password = MakeIdEdit(kServerPassword, 255);
    MakePasswordField(m_password);
    m_nickname = MakeIdEdit(kServerNickname, 63);
    m_nickname->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_realname = MakeIdEdit(kServerRealname, 450);
    m_autoConnect = MakeIdCheck(kServerAutoConnect, QStringLiteral("起動時に自動で接続する(&A)"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("設定名(&T):"), m_name);
    form->addRow(QStringLiteral("サーバー(&S):"), m_host);
    form->addRow(QStringLiteral("ポート(&P):"), m_port);
    form->addRow(QString(), m_ssl);
    form->addRow(QStringLiteral("証明書の指紋(&F):"), m_fingerprint);
    form->addRow(QStringLiteral("ログインID(&L):"), m_userId);
    form->addRow(QStringLiteral("パスワード(&W):"), m_password);
    form->addRow(QStringLiteral("ニックネーム(&N):"), m_nickname);
    form->addRow(QStringLiteral("名前の説明(&R):"), m_realname);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_autoConnect);
    layout->addStretch(1);
    SetControlToolTips(this, kServerName, kServerFingerprint);
}

void CServerPage::Initialize()
{
    m_host->addItems(m_hosts.hosts);
    const QString host = m_record.host.isEmpty() ? m_hosts.initialHost : m_record.host;
    m_name->setText(m_record.name);
    m_name->setReadOnly(IsServerNameLocked(m_tree, m_record.name));
    m_host->setEditText(host);
    PutInteger(m_port, m_record.port);
    PutCheck(m_ssl, m_record.ssl);
    m_fingerprint->setText(m_record.sslFingerprint);
    m_userId->setText(m_record.userId);
    m_password->setText(m_record.password);
    m_nickname->setText(m_record.nickname);
    m_realname->setText(m_record.realname);
    PutCheck(m_autoConnect, m_record.autoConnect);
}

bool CServerPage::Validate()
{
    if (!TakeInteger(m_errors, m_port, m_portValue))
        return false;
    const CServerPageFields fields{m_name->text(), m_host->currentText(), m_userId->text(), m_nickname->text(),
                                   m_fingerprint->text()};
    if (const auto fault = CheckServerPageFields(fields, m_tree, &m_record)) {
        ShowFieldFault(m_sink.presenter, this, *fault);
        return false;
    }
    return true;
}

void CServerPage::Apply()
{
    m_record.name = m_name->text();
    m_record.host = m_host->currentText();
    m_record.port = static_cast<std::uint16_t>(m_portValue);
    m_record.ssl = TakeCheck(m_ssl);
    const QByteArray fingerprint = ParseFingerprint(m_fingerprint->text());
    m_record.sslFingerprint = fingerprint.isEmpty() ? QString() : FormatFingerprint(fingerprint);
    m_record.userId = m_userId->text();
    m_record.password = m_password->text();
    m_record.nickname = m_nickname->text();
    m_record.realname = m_realname->text();
    m_record.autoConnect = TakeCheck(m_autoConnect);
}

CDetailPage::CDetailPage(CServerItem& record) : CPropertyPage(kDialogId, QStringLiteral("詳細")), m_record(record)
{
    m_partMessage = MakeIdEdit(kDetailPartMessage, kMessageLength);
    m_quitMessage = MakeIdEdit(kDetailQuitMessage, kMessageLength);
    m_awayMessage = MakeIdEdit(kDetailAwayMessage, kMessageLength);
    m_userInfo = MakeIdEdit(kDetailUserInfo, kMessageLength);
    m_codePage = new QComboBox;
    m_codePage->setObjectName(QString::number(kDetailCodePage));
    for (const CCodePageChoice& choice : CodePageChoices())
        m_codePage->addItem(choice.label, choice.codePage);
    m_invisible = MakeIdCheck(kDetailInvisible, QStringLiteral("チャンネル外のユーザーから見えないようにする(&I)"));
    m_fastQuery =
        MakeIdCheck(kDetailFastQuery, QStringLiteral("自動入室を高速化する(&F)   ※一部サーバーでは動作しません"));
    m_startupCommands = new QPlainTextEdit;
    m_startupCommands->setObjectName(QString::number(kDetailStartupCommands));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("退室メッセージ(&P):"), m_partMessage);
    form->addRow(QStringLiteral("切断メッセージ(&D):"), m_quitMessage);
    form->addRow(QStringLiteral("離席メッセージ(&A):"), m_awayMessage);
    form->addRow(QStringLiteral("ユーザー情報(&U):"), m_userInfo);
    form->addRow(QStringLiteral("文字コード(&E):"), m_codePage);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_invisible);
    layout->addWidget(m_fastQuery);
    layout->addWidget(new QLabel(QStringLiteral("ログイン時に送信するコマンド(&C):")));
    layout->addWidget(m_startupCommands, 1);
    SetControlToolTips(this, kDetailPartMessage, kDetailStartupCommands);
}

void CDetailPage::Initialize()
{
    m_partMessage->setText(m_record.partMessage);
    m_quitMessage->setText(m_record.quitMessage);
    m_awayMessage->setText(m_record.awayMessage);
    m_userInfo->setText(m_record.userInfo);
    m_codePage->setCurrentIndex(m_codePage->findData(m_record.codePage));
    PutCheck(m_invisible, m_record.invisible);
    PutCheck(m_fastQuery, m_record.fastQuery);
    PutLines(m_startupCommands, m_record.startupCommands);
}

void CDetailPage::Apply()
{
    m_record.partMessage = m_partMessage->text();
    m_record.quitMessage = m_quitMessage->text();
    m_record.awayMessage = m_awayMessage->text();
    m_record.userInfo = m_userInfo->text();
    if (m_codePage->currentIndex() >= 0)
        m_record.codePage = m_codePage->currentData().toInt();
    m_record.invisible = TakeCheck(m_invisible);
    m_record.fastQuery = TakeCheck(m_fastQuery);
    m_record.startupCommands = TakeLines(m_startupCommands);
}

CProxyPage::CProxyPage(CServerItem& record, CPageErrorSink errors)
    : CPropertyPage(kDialogId, QStringLiteral("プロキシ")), m_record(record),
      m_errors{this, errors.presenter, errors.beeper, EFieldErrorStyle::Balloon}
{
    m_use = MakeIdCheck(kProxyUse, QStringLiteral("プロキシを使用する(&E)"));
    m_host = MakeIdEdit(kProxyHost, 1023);
    m_host->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_port = MakeIntegerField(kProxyPort, kPortMinimum, kPortMaximum);
    auto* group = new QButtonGroup(this);
    const std::pair<int, const char16_t*> types[] = {
        {kProxySocks4a, u"Socks&4a"}, {kProxySocks5, u"Socks&5"}, {kProxyHttpConnect, u"&HTTP CONNECT"}};
    for (const auto& [id, label] : types) {
        auto* radio = new QRadioButton(QString::fromUtf16(label));
        radio->setObjectName(QString::number(id));
        group->addButton(radio);
        m_types << radio;
    }
    m_userId = MakeIdEdit(kProxyUserId, 256);
    m_userId->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_password = MakeIdEdit(kProxyPassword, 256);
    MakePasswordField(m_password);

    auto* typeRow = new QHBoxLayout;
    for (QAbstractButton* radio : m_types)
        typeRow->addWidget(radio);
    typeRow->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("サーバー(&S):"), m_host);
    form->addRow(QStringLiteral("ポート(&P):"), m_port);
    form->addRow(QString(), typeRow);
    form->addRow(QStringLiteral("ユーザー名(&U):"), m_userId);
    form->addRow(QStringLiteral("パスワード(&W):"), m_password);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_use);
    layout->addLayout(form);
    layout->addStretch(1);
    SetControlToolTips(this, kProxyUse, kProxyHttpConnect);
    connect(m_use, &QCheckBox::clicked, this, &CProxyPage::UpdateControls);
    connect(group, &QButtonGroup::buttonClicked, this, &CProxyPage::UpdateControls);
}

void CProxyPage::Initialize()
{
    PutCheck(m_use, m_record.useProxy);
    m_host->setText(m_record.proxyHost);
    PutInteger(m_port, m_record.proxyPort);
    // A type the page does not know shows as SOCKS4a.
    const int type = m_record.proxyType >= 0 && m_record.proxyType < m_types.size() ? m_record.proxyType : 0;
    PutRadio(m_types, type);
    m_userId->setText(m_record.proxyUserId);
    m_password->setText(m_record.proxyPassword);
    UpdateControls();
}

int CProxyPage::CheckedType() const
{
    const int type = TakeRadio(m_types);
    return type < 0 ? kItemProxySocks4a : type;
}

void CProxyPage::UpdateControls()
{
    const bool use = m_use->isChecked();
    const bool socks5 = CheckedType() == kItemProxySocks5;
    const auto enabled = [&](int id) { return ProxyPageControlState(static_cast<std::uint16_t>(id), use, socks5).enabled; };
    m_host->setEnabled(enabled(kProxyHost));
    m_port->setEnabled(enabled(kProxyPort));
    // The radio buttons are one exclusive group, so only their enabling comes from the rules; the HTTP
    // CONNECT button follows the SOCKS4a one.
    m_types[0]->setEnabled(enabled(kProxySocks4a));
    m_types[1]->setEnabled(enabled(kProxySocks5));
    m_types[2]->setEnabled(enabled(kProxySocks4a));
    m_userId->setEnabled(enabled(kProxyUserId));
    m_password->setEnabled(enabled(kProxyPassword));
}

bool CProxyPage::Validate()
{
    if (!TakeInteger(m_errors, m_port, m_portValue))
        return false;
    const CProxyPageFields fields{m_use->isChecked(), CheckedType(), m_host->text(), m_userId->text(),
                                  m_password->text()};
    if (const auto fault = CheckProxyPageFields(fields)) {
        ShowFieldFault(m_errors.presenter, this, *fault);
        return false;
    }
    return true;
}

void CProxyPage::Apply()
{
    m_record.useProxy = TakeCheck(m_use);
    m_record.proxyHost = m_host->text();
    m_record.proxyPort = static_cast<std::uint16_t>(m_portValue);
    m_record.proxyType = CheckedType();
    m_record.proxyUserId = m_userId->text();
    m_record.proxyPassword = m_password->text();
}
