#pragma once

#include "irc/dispatch/channel_modes.h"
#include "irc/dispatch/dispatcher_ui.h"
#include "settings/network_dialogs/network_dialog_services.h"

#include <QPointer>

#include <map>
#include <optional>
#include <utility>

class CChannelListDlg;
class CDccChatDlg;
class CInviteDlg;
class CModeMaskDlg;
class CWhoisDlg;

// The open dialogs that server replies fill, one per key: whois by server and nick, invitations by
// server, inviter and channel, DCC chat requests by server and nick, public channel lists by server,
// mask lists by channel and list. A dialog leaves its registry when it is destroyed. The nickname
// question goes to the asker given (none: the question is answered "not accepted" at once).
// The dispatcher is built before the tree it fills: until Attach, no dialog is open or opened.
class CNetworkDialogs final : public IDispatcherUi, public IMaskListDialogs
{
public:
    using NicknameAsker = std::function<void(ItemId server, NicknameDone done)>;

    CNetworkDialogs() = default;
    ~CNetworkDialogs() override;
    CNetworkDialogs(const CNetworkDialogs&) = delete;
    CNetworkDialogs& operator=(const CNetworkDialogs&) = delete;

    void Attach(CNetworkDialogServices services);
    void SetNicknameAsker(NicknameAsker asker) { m_nicknameAsker = std::move(asker); }

    // IDispatcherUi.
    IWhoisDialog* FindWhoisDialog(ItemId server, const QString& nick) override;
    IWhoisDialog* OpenWhoisDialog(ItemId server, const QString& nick) override;
    IChannelListDialog* FindChannelListDialog(ItemId server) override;
    void EndMaskList(ItemId channel, int list) override;
    int InviteDialogCount() const override { return static_cast<int>(m_invites.size()); }
    void OpenInviteDialog(ItemId server, const QString& inviter, const QString& channel) override;
    int DccChatDialogCount() const override { return static_cast<int>(m_dccChats.size()); }
    void OpenDccChatDialog(const CDccChatOffer& offer) override;
    void AskNickname(ItemId server, NicknameDone done) override;

    // IMaskListDialogs.
    void ChangeMask(ItemId channel, int list, bool add, const QString& mask) override;

    // From the frame's commands: the open dialog brought to the top, or a new one.
    CChannelListDlg* OpenChannelListDialog(ItemId server);
    CModeMaskDlg* OpenModeMaskDialog(ItemId channel, int list);
    CModeMaskDlg* FindModeMaskDialog(ItemId channel, int list) const;

    // Closes every open dialog (the program ends).
    void CloseAll();

private:
    template <typename Map, typename Key> void Forget(Map& map, const Key& key, QObject* dialog);

    std::optional<CNetworkDialogServices> m_services;
    NicknameAsker m_nicknameAsker;
    std::map<std::pair<ItemId, QString>, QPointer<CWhoisDlg>> m_whois;
    std::map<std::pair<ItemId, QString>, QPointer<CInviteDlg>> m_invites;
    std::map<std::pair<ItemId, QString>, QPointer<CDccChatDlg>> m_dccChats;
    std::map<ItemId, QPointer<CChannelListDlg>> m_channelLists;
    std::map<std::pair<ItemId, int>, QPointer<CModeMaskDlg>> m_maskLists;
};
