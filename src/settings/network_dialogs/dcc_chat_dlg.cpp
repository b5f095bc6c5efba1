#include "settings/network_dialogs/dcc_chat_dlg.h"

#include "app/util/id_controls.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/dispatcher_items.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDccChatDlg::CDccChatDlg(CNetworkDialogServices& services, const CDccChatOffer& offer)
    : CReplyDialog(services, kDialogId), m_offer(offer), m_connect(new QPushButton(QStringLiteral("接続")))
{
    setWindowTitle(QStringLiteral("DCCチャット要求 - %1").arg(ServerNameOf(services.tree, offer.server)));
    m_connect->setObjectName(QStringLiteral("1"));
    m_connect->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("2"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("送信者"), MakeReadOnlyField(2032, offer.nick));
    form->addRow(QStringLiteral("アドレス"),
                 MakeReadOnlyField(2033, QStringLiteral("%1:%2").arg(offer.address).arg(offer.port)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_connect);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    connect(m_connect, &QPushButton::clicked, this, [this] { Connect(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    FinishSetUp(nullptr);
}

void CDccChatDlg::UpdateButtons()
{
    m_connect->setEnabled(IsServerKind(m_services.tree.GetItemKind(m_offer.server)));
}

void CDccChatDlg::Connect()
{
    UpdateButtons();
    if (!m_connect->isEnabled())
        return;
    AcceptDccChat(m_services.tree, m_services.users, m_services.dcc, m_services.settings.dccChat, m_offer);
    close();
}
