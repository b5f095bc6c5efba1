#pragma once

#include "irc/connection/connection_interfaces.h"
#include "platform/item_id.h"

#include <QString>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

class CServerTree;
class CUserListModel;
class IDccOffers;
class IDispatcherUi;
class IMaskListDialogs;
class INotifications;
class IViewsSink;
struct CChannelItem;
struct CServerItem;
struct CSettings;

// What the dispatcher works through besides the tree and the user list. Any pointer may be null (that
// part is left out); an unset function takes the system's own.
struct CDispatcherServices
{
    IIrcEventOutput* output = nullptr;       // Print, the traffic log
    INotifications* notifications = nullptr; // the event sounds, the caption
    IViewsSink* views = nullptr;             // the log files
    IDispatcherUi* ui = nullptr;             // the dialogs
    IDccOffers* dcc = nullptr;               // the transfer lists and chat sockets
    IMaskListDialogs* maskLists = nullptr;   // the open mask-list dialogs
    // Puts one line on a server's connection; false when refused. Unset: the server's CIrcSocket.
    std::function<bool(ItemId server, const QString& line)> send;
    // Milliseconds, wrapping modulo 2^32 (CTCP PING and the flood guard). Unset: GetTickCount.
    std::function<std::uint32_t()> tickCount;
    // The local time now (CTCP TIME). Unset: the system's.
    std::function<std::tm()> localTime;
    // Looks up the numeric address of a host name and hands it to done (empty when it does not resolve),
    // later on the UI thread or at once. Unset: the resolver on a thread of its own, so a slow name
    // server never stops the window.
    std::function<void(const QString& host, std::function<void(const QString& numeric)> done)> resolveHost;
};

// Sends a line on the server's connection (CIrcSocket::SendLine); false when there is none or it refused.
bool SendOnServerConnection(const CServerTree& tree, ItemId server, const QString& line);

// The dispatcher of received lines: keeps the live state of a server and its channels (tree item kinds,
// channel records, user lists, the own nick, user name, host and address), answers what the protocol
// asks for (PONG, CTCP replies, registration follow-ups, nick retries, automatic joins) and decides
// whether and how each line is shown. The connection hands it every line that the plugins let through,
// before the macros run.
//
// Settings read when used: [Event], [DccCtcp] IgnoreCtcp, BlockCtcp and BlockCtcpSpan, [DccChat],
// [DccRecv] ActionOnRequest, [Connect] ExpandItemOnConnected, RejoinOnReconnect and ExtendedListHosts,
// [Action] ActionOnNickUsed, the user groups. UI thread only.
class CMessageDispatcher : public IIrcMessageHandler
{
public:
    // The tree, the user list and the settings must outlive the dispatcher.
    CMessageDispatcher(CServerTree& tree, CUserListModel& users, const CSettings& settings,
                       CDispatcherServices services = {});
    ~CMessageDispatcher() override;
    CMessageDispatcher(const CMessageDispatcher&) = delete;
    CMessageDispatcher& operator=(const CMessageDispatcher&) = delete;

    void Process(CIrcMessage& message) override;

private:
    // What one line is about.
    struct CCall
    {
        CIrcMessage& message;
        ItemId server = kNoItem;
        CServerItem* serverRecord = nullptr;
        ItemId channel = kNoItem;              // the channel item, or 0
        CChannelItem* channelRecord = nullptr; // its record
        int kind = 0;                          // its kind when it is a channel (IsChannelKind), else 0
        bool ignored = false;                  // a command whose sender is in an ignore group
        bool print = true;                     // a numeric still to be shown at the end
    };

    // The frame.
    void FindChannel(CCall& call) const;
    bool IsIgnored(const CCall& call) const;
    void Dispatch(CCall& call);
    void RememberAddresses(const CCall& call);
    void RememberOwnAddress(const CCall& call);

    // Commands.
    void OnNick(CCall& call);
    void OnQuit(CCall& call);
    void OnJoin(CCall& call);
    void OnPart(CCall& call);
    void OnTopic(CCall& call);
    void OnInvite(CCall& call);
    void OnKick(CCall& call);
    void OnMode(CCall& call);
    void OnPrivateMessage(CCall& call);
    void OnCtcpQuery(CCall& call);
    void OnCtcpReply(CCall& call);
    void OnDcc(CCall& call);
    void RenameTalkItems(ItemId server, const QString& oldNick, const QString& newNick);
    void LeaveChannel(CCall& call, int kind);

    // Numerics.
    void OnNumeric(CCall& call);
    void OnWelcome(CCall& call);
    void AutoJoin(ItemId server);
    void OnWhoisReply(CCall& call);
    void OnListReply(CCall& call);
    void OnMaskListReply(CCall& call);
    void OnNames(CCall& call);
    void OnEndOfNames(CCall& call);
    void QueryNewChannel(CCall& call);
    void RestoreTopic(CCall& call);
    void OnNoSuchChannel(CCall& call);
    void OnFailedJoin(CCall& call);
    void OnNickInUse(CCall& call);
    void RetryNick(ItemId server, const QString& nick);

    // Helpers.
    QString OwnNick(const CCall& call) const;
    bool IsMe(const CCall& call, const QString& nick) const;
    bool IsOnlyMember(const CCall& call) const;
    bool Send(ItemId server, const QString& line);
    void Print(CCall& call);
    void PlaySound(ItemId item, int sound);
    void RefreshCaption();
    void CloseLogFile(ItemId item);
    std::uint32_t Now() const;

    CServerTree& m_tree;
    CUserListModel& m_users;
    const CSettings& m_settings;
    CDispatcherServices m_services;
    // Reset when the dispatcher ends, so that a dialog that ends later knows.
    std::shared_ptr<char> m_alive;
};
