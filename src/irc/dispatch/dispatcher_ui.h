#pragma once

#include "irc/protocol/dcc_offer.h"
#include "platform/item_id.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the dispatcher hands to the dialogs, which live in higher layers. The program implements these
// over its dialog registries; tests record what they are given.
// Every call is on the UI thread, from inside the handling of a received line: none of them may run a
// nested event loop (the connection would hand over the same receive buffer again).

// An open whois dialog, filled reply by reply.
class IWhoisDialog
{
public:
    virtual ~IWhoisDialog() = default;
    // A new reply sequence: the channel list emptied, user name, host and full name set, the dialog
    // brought to the front.
    virtual void BeginWhois(const QString& user, const QString& host, const QString& realName) = 0;
    virtual void SetServer(const QString& text) = 0;
    virtual void SetAway(const QString& text) = 0;
    // Idle time as "h:mm:ss".
    virtual void SetIdle(const QString& text) = 0;
    // Sign-on time as "%Y/%m/%d %H:%M:%S" in local time.
    virtual void SetSignOn(const QString& text) = 0;
    // Adds each channel to the list and selects the first.
    virtual void AddChannels(const QStringList& channels) = 0;
};

// An open public channel list of a server.
class IChannelListDialog
{
public:
    virtual ~IChannelListDialog() = default;
    virtual void AddChannel(const QString& name, const QString& users, const QString& modes, const QString& topic) = 0;
    virtual void OnListEnd() = 0;
};

// The dialogs.
class IDispatcherUi
{
public:
    virtual ~IDispatcherUi() = default;

    // The whois dialog of a nick on a server: the open one, or (Open) a new one.
    virtual IWhoisDialog* FindWhoisDialog(ItemId server, const QString& nick) = 0;
    virtual IWhoisDialog* OpenWhoisDialog(ItemId server, const QString& nick) = 0;

    // The open public channel list of a server, or null.
    virtual IChannelListDialog* FindChannelListDialog(ItemId server) = 0;

    // The server has sent the whole mask list (0 bans, 1 exceptions, 2 invitations, 3 re-ops) of a channel:
    // its open dialog marks the list complete. The entries go to the mask-list registry of
    // channel_modes.h.
    virtual void EndMaskList(ItemId channel, int list) = 0;

    // Invitation dialogs: how many are open; open (or find) the one of (server, inviter, channel) and
    // bring it to the front.
    virtual int InviteDialogCount() const = 0;
    virtual void OpenInviteDialog(ItemId server, const QString& inviter, const QString& channel) = 0;

    // DCC chat request dialogs: how many are open; open (or find) the one of the offer's server and nick,
    // fill it and bring it to the front.
    virtual int DccChatDialogCount() const = 0;
    virtual void OpenDccChatDialog(const CDccChatOffer& offer) = 0;

    // Asks for a new nick on the server in the nickname dialog over the main window, without a nested
    // event loop: the call returns at once, and done runs once when the dialog ends (accepted and the
    // nick, or not accepted), also when it is closed without an answer.
    using NicknameDone = std::function<void(bool accepted, const QString& nick)>;
    virtual void AskNickname(ItemId server, NicknameDone done) = 0;
};
