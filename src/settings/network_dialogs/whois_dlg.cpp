#include "settings/network_dialogs/whois_dlg.h"

#include "app/util/id_controls.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "irc/dispatch/dispatcher_items.h"
#include "irc/dispatch/dispatcher_names.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int kNick = 1190;
constexpr int kFirstField = 1190;
constexpr int kChannels = 1194;

} // namespace

QString WhoisEntryChannel(const QString& entry)
{
    static const QRegularExpression prefixed(QStringLiteral(R"(\A[+%@&~]?([#+!&].+)\z)"));
    const QRegularExpressionMatch match = prefixed.match(entry);
    const QString channel = match.hasMatch() ? match.captured(1) : entry;
    return IsSingleChannelName(channel) ? channel : QString();
}

CWhoisDlg::CWhoisDlg(CNetworkDialogServices& services, ItemId server, const QString& nick)
    : CReplyDialog(services, kDialogId), m_server(server), m_nick(nick), m_channels(new QComboBox),
      m_join(new QPushButton(QStringLiteral("入室(&J)"))), m_talk(new QPushButton(QStringLiteral("トーク(&T)")))
{
    setWindowTitle(QStringLiteral("%1の詳細情報 - %2").arg(nick, ServerNameOf(services.tree, server)));
    m_channels->setObjectName(QString::number(kChannels));
    m_join->setObjectName(QStringLiteral("1199"));
    m_talk->setObjectName(QStringLiteral("1200"));
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("1"));

    auto* form = new QFormLayout;
    const char16_t* const labels[] = {u"ニックネーム", u"ログインID", u"アドレス", u"名前", nullptr,
                                      u"サーバー",     u"不在",       u"アイドル", u"接続時刻"};
    for (int id = kFirstField; id <= 1198; ++id) {
        const QString label = QString::fromUtf16(labels[id - kFirstField] ? labels[id - kFirstField] : u"チャンネル");
        form->addRow(label, id == kChannels ? static_cast<QWidget*>(m_channels) : MakeReadOnlyField(id));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_join);
    buttons->addWidget(m_talk);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    Field(kNick)->setText(nick);

    connect(m_join, &QPushButton::clicked, this, [this] { Join(); });
    connect(m_talk, &QPushButton::clicked, this, [this] { Talk(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    FinishSetUp(m_services.mainWindow);
}

QLineEdit* CWhoisDlg::Field(int controlId) const
{
    return findChild<QLineEdit*>(QString::number(controlId));
}

void CWhoisDlg::BeginWhois(const QString& user, const QString& host, const QString& realName)
{
    m_channels->clear();
    Field(1191)->setText(user);
    Field(1192)->setText(host);
    Field(1193)->setText(realName);
    show();
    raise();
    activateWindow();
}

void CWhoisDlg::SetServer(const QString& text)
{
    Field(1195)->setText(text);
}

void CWhoisDlg::SetAway(const QString& text)
{
    Field(1196)->setText(text);
}

void CWhoisDlg::SetIdle(const QString& text)
{
    Field(1197)->setText(text);
}

void CWhoisDlg::SetSignOn(const QString& text)
{
    Field(1198)->setText(text);
}

void CWhoisDlg::AddChannels(const QStringList& channels)
{
    m_channels->addItems(channels);
    if (m_channels->count() > 0)
        m_channels->setCurrentIndex(0);
}

void CWhoisDlg::UpdateButtons()
{
    const bool registered = m_services.tree.GetItemKind(m_server) == kKindServerRegistered;
    m_join->setEnabled(registered);
    m_talk->setEnabled(registered);
}

void CWhoisDlg::Join()
{
    UpdateButtons();
    if (!m_join->isEnabled() || m_channels->currentIndex() < 0)
        return;
    const QString channel = WhoisEntryChannel(m_channels->currentText());
    if (!channel.isEmpty() && m_services.send)
        m_services.send(m_server, QStringLiteral("JOIN ") + channel);
}

void CWhoisDlg::Talk()
{
    UpdateButtons();
    if (!m_talk->isEnabled())
        return;
    const ItemId talk = OpenTalkItem(m_services.tree, m_services.users, m_server, m_nick);
    if (talk == kNoItem)
        return;
    m_services.tree.SelectItem(talk);
    if (m_services.activateMainWindow)
        m_services.activateMainWindow();
}
