#include "settings/network_dialogs/invite_dlg.h"

#include "app/util/id_controls.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "irc/dispatch/dispatcher_names.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CInviteDlg::CInviteDlg(CNetworkDialogServices& services, ItemId server, const QString& inviter,
                       const QString& channel)
    : CReplyDialog(services, kDialogId), m_server(server), m_channel(channel), m_join(new QPushButton(QStringLiteral("入室")))
{
    setWindowTitle(QStringLiteral("チャンネルへの招待 - %1").arg(ServerNameOf(services.tree, server)));
    m_join->setObjectName(QStringLiteral("1"));
    m_join->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("2"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("招待した人"), MakeReadOnlyField(1220, inviter));
    form->addRow(QStringLiteral("チャンネル"), MakeReadOnlyField(1221, channel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_join);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    connect(m_join, &QPushButton::clicked, this, [this] { Join(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    FinishSetUp(m_services.mainWindow);
}

void CInviteDlg::UpdateButtons()
{
    m_join->setEnabled(m_services.tree.GetItemKind(m_server) == kKindServerRegistered);
}

void CInviteDlg::Join()
{
    UpdateButtons();
    if (!m_join->isEnabled())
        return;
    if (IsSingleChannelName(m_channel) && m_services.send)
        m_services.send(m_server, QStringLiteral("JOIN ") + m_channel);
    close();
}
