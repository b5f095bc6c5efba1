#include "settings/network_dialogs/network_dialogs.h"

#include "settings/network_dialogs/channel_list_dlg.h"
#include "settings/network_dialogs/dcc_chat_dlg.h"
#include "settings/network_dialogs/invite_dlg.h"
#include "settings/network_dialogs/mode_mask_dlg.h"
#include "settings/network_dialogs/whois_dlg.h"

namespace {

void BringToFront(QWidget* dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

template <typename Map, typename Key> auto FindOpen(const Map& map, const Key& key) -> decltype(map.begin()->second.data())
{
    const auto found = map.find(key);
    return found != map.end() ? found->second.data() : nullptr;
}

} // namespace

void CNetworkDialogs::Attach(CNetworkDialogServices services)
{
    CloseAll();
    m_services.emplace(std::move(services));
}

CNetworkDialogs::~CNetworkDialogs()
{
    CloseAll();
}

template <typename Map, typename Key> void CNetworkDialogs::Forget(Map& map, const Key& key, QObject* dialog)
{
    // While the dialog is destroyed its entry still points at it (a key gets a new dialog only once its
    // old one is gone), and it is no longer of its own type: the entry is not read, only erased.
    QObject::connect(dialog, &QObject::destroyed, [&map, key] {
        if (const auto found = map.find(key); found != map.end())
            map.erase(found);
    });
}

IWhoisDialog* CNetworkDialogs::FindWhoisDialog(ItemId server, const QString& nick)
{
    return FindOpen(m_whois, std::pair{server, nick});
}

IWhoisDialog* CNetworkDialogs::OpenWhoisDialog(ItemId server, const QString& nick)
{
    if (CWhoisDlg* open = FindOpen(m_whois, std::pair{server, nick}))
        return open;
    if (!m_services)
        return nullptr;
    auto* dialog = new CWhoisDlg(*m_services, server, nick);
    m_whois[{server, nick}] = dialog;
    Forget(m_whois, std::pair{server, nick}, dialog);
    dialog->show();
    return dialog;
}

IChannelListDialog* CNetworkDialogs::FindChannelListDialog(ItemId server)
{
    return FindOpen(m_channelLists, server);
}

CChannelListDlg* CNetworkDialogs::OpenChannelListDialog(ItemId server)
{
    CChannelListDlg* dialog = FindOpen(m_channelLists, server);
    if (dialog == nullptr) {
        if (!m_services)
            return nullptr;
        dialog = new CChannelListDlg(*m_services, server);
        m_channelLists[server] = dialog;
        Forget(m_channelLists, server, dialog);
    }
    BringToFront(dialog);
    return dialog;
}

CModeMaskDlg* CNetworkDialogs::FindModeMaskDialog(ItemId channel, int list) const
{
    return FindOpen(m_maskLists, std::pair{channel, list});
}

CModeMaskDlg* CNetworkDialogs::OpenModeMaskDialog(ItemId channel, int list)
{
    CModeMaskDlg* dialog = FindModeMaskDialog(channel, list);
    if (dialog == nullptr) {
        if (!m_services)
            return nullptr;
        dialog = new CModeMaskDlg(*m_services, channel, list);
        m_maskLists[{channel, list}] = dialog;
        Forget(m_maskLists, std::pair{channel, list}, dialog);
    }
    BringToFront(dialog);
    return dialog;
}

void CNetworkDialogs::EndMaskList(ItemId channel, int list)
{
    if (CModeMaskDlg* dialog = FindModeMaskDialog(channel, list))
        dialog->SetComplete();
}

void CNetworkDialogs::ChangeMask(ItemId channel, int list, bool add, const QString& mask)
{
    CModeMaskDlg* dialog = FindModeMaskDialog(channel, list);
    if (dialog == nullptr)
        return;
    if (add)
        dialog->OnMaskAdded(mask);
    else
        dialog->OnMaskRemoved(mask);
}

void CNetworkDialogs::OpenInviteDialog(ItemId server, const QString& inviter, const QString& channel)
{
    const std::pair key{server, inviter + channel};
    CInviteDlg* dialog = FindOpen(m_invites, key);
    if (dialog == nullptr) {
        if (!m_services)
            return;
        dialog = new CInviteDlg(*m_services, server, inviter, channel);
        m_invites[key] = dialog;
        Forget(m_invites, key, dialog);
    }
    BringToFront(dialog);
}

void CNetworkDialogs::OpenDccChatDialog(const CDccChatOffer& offer)
{
    const std::pair key{offer.server, offer.nick};
    CDccChatDlg* dialog = FindOpen(m_dccChats, key);
    if (dialog == nullptr) {
        if (!m_services)
            return;
        dialog = new CDccChatDlg(*m_services, offer);
        m_dccChats[key] = dialog;
        Forget(m_dccChats, key, dialog);
    }
    BringToFront(dialog);
}

void CNetworkDialogs::AskNickname(ItemId server, NicknameDone done)
{
    if (m_nicknameAsker)
        m_nicknameAsker(server, std::move(done));
    else if (done)
        done(false, QString());
}

void CNetworkDialogs::CloseAll()
{
    std::vector<QPointer<QWidget>> open;
    for (const auto& entry : m_whois)
        open.emplace_back(entry.second.data());
    for (const auto& entry : m_invites)
        open.emplace_back(entry.second.data());
    for (const auto& entry : m_dccChats)
        open.emplace_back(entry.second.data());
    for (const auto& entry : m_channelLists)
        open.emplace_back(entry.second.data());
    for (const auto& entry : m_maskLists)
        open.emplace_back(entry.second.data());
    for (QPointer<QWidget>& dialog : open)
        delete dialog.data();
    m_whois.clear();
    m_invites.clear();
    m_dccChats.clear();
    m_channelLists.clear();
    m_maskLists.clear();
}
