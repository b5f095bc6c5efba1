#pragma once

// The program's engine (server tree, user list, output router, dispatcher) with recording stand-ins for
// everything the dispatcher reaches: what it prints and sends, the views, the notifications, the dialogs
// and the DCC side. Sent lines are echoed through the engine's router, as a connection does, so that a
// sent JOIN or PART changes the channels the way it does in the program.

#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/channel_modes.h"
#include "irc/dispatch/dcc_offers.h"
#include "irc/dispatch/dispatcher.h"
#include "irc/dispatch/dispatcher_ui.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"
#include "routing/engine.h"
#include "routing/routing.h"
#include "support/recording_output.h"
#include "view/format_theme.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Prints are recorded as "COMMAND channel-or-target :trailing"; the echoes go to the router.
struct DispatchOutput : IIrcEventOutput
{
    QStringList prints;
    QStringList traffic; // "style text"
    COutputRouter* router = nullptr;
    std::function<void(const CIrcMessage&)> onPrint;

    void Print(CIrcMessage& message, bool) override
    {
        if (onPrint)
            onPrint(message);
        const QString& where = message.channel.isEmpty() ? message.targetNick : message.channel;
        prints << message.command + u' ' + where + QStringLiteral(" :") + message.trailing;
    }
    void EchoSent(CIrcMessage& message) override
    {
        if (router)
            router->EchoSent(message);
    }
    void AddTrafficLog(ItemId, int style, const QString& text) override
    {
        traffic << QString::number(style) + u' ' + text;
    }
};

struct RecordingWhoisDialog : IWhoisDialog
{
    QString user, host, realName, server, away, idle, signOn;
    QStringList channels;
    int begun = 0;
    void BeginWhois(const QString& u, const QString& h, const QString& r) override
    {
        ++begun;
        channels.clear();
        user = u;
        host = h;
        realName = r;
    }
    void SetServer(const QString& text) override { server = text; }
    void SetAway(const QString& text) override { away = text; }
    void SetIdle(const QString& text) override { idle = text; }
    void SetSignOn(const QString& text) override { signOn = text; }
    void AddChannels(const QStringList& list) override { channels << list; }
};

struct RecordingChannelList : IChannelListDialog
{
    QStringList rows; // "name|users|modes|topic"
    int ends = 0;
    void AddChannel(const QString& name, const QString& users, const QString& modes, const QString& topic) override
    {
        rows << name + u'|' + users + u'|' + modes + u'|' + topic;
    }
    void OnListEnd() override { ++ends; }
};

struct RecordingDispatcherUi : IDispatcherUi
{
    std::map<QString, std::unique_ptr<RecordingWhoisDialog>> whois; // by nick
    std::unique_ptr<RecordingChannelList> channelList;              // open when set
    QStringList invites;                                            // "inviter channel"
    std::vector<CDccChatOffer> chatRequests;
    QStringList maskListEnds; // "channel list"
    std::vector<NicknameDone> nicknameRequests;
    int openDialogs = 0;

    IWhoisDialog* FindWhoisDialog(ItemId, const QString& nick) override
    {
        auto it = whois.find(nick);
        return it == whois.end() ? nullptr : it->second.get();
    }
    IWhoisDialog* OpenWhoisDialog(ItemId server, const QString& nick) override
    {
        if (IWhoisDialog* open = FindWhoisDialog(server, nick))
            return open;
        return (whois[nick] = std::make_unique<RecordingWhoisDialog>()).get();
    }
    IChannelListDialog* FindChannelListDialog(ItemId) override { return channelList.get(); }
    void EndMaskList(ItemId channel, int list) override
    {
        maskListEnds << QStringLiteral("%1 %2").arg(channel).arg(list);
    }
    int InviteDialogCount() const override { return openDialogs; }
    void OpenInviteDialog(ItemId, const QString& inviter, const QString& channel) override
    {
        invites << inviter + u' ' + channel;
    }
    int DccChatDialogCount() const override { return openDialogs; }
    void OpenDccChatDialog(const CDccChatOffer& offer) override { chatRequests.push_back(offer); }
    void AskNickname(ItemId, NicknameDone done) override { nicknameRequests.push_back(std::move(done)); }
};

struct RecordingDcc : IDccOffers
{
    std::vector<CDccFileOffer> offers;
    std::vector<CDccResumePosition> accepts;
    std::vector<CDccResumePosition> resumes;
    QStringList renames; // "old new"
    QStringList chats;   // "close item", "connect item address port"

    void AddFileOffer(const CDccFileOffer& offer) override { offers.push_back(offer); }
    void OnDccAccept(const CDccResumePosition& accept) override { accepts.push_back(accept); }
    void OnDccResume(const CDccResumePosition& resume) override { resumes.push_back(resume); }
    void RenameNick(ItemId, const QString& oldNick, const QString& newNick) override
    {
        renames << oldNick + u' ' + newNick;
    }
    void CloseChat(ItemId item) override { chats << QStringLiteral("close %1").arg(item); }
    void ConnectChat(ItemId item, const QString& address, std::uint16_t port) override
    {
        chats << QStringLiteral("connect %1 %2 %3").arg(item).arg(address).arg(port);
    }
};

struct RecordingMaskLists : IMaskListDialogs
{
    QStringList changes; // "channel list +mask"
    void ChangeMask(ItemId channel, int list, bool add, const QString& mask) override
    {
        changes << QStringLiteral("%1 %2 %3%4")
                       .arg(channel)
                       .arg(list)
                       .arg(add ? QStringLiteral("+") : QStringLiteral("-"))
                       .arg(mask);
    }
};

// The settings the dispatcher reads, at their defaults (no groups, no masks) with a few switched on.
inline CSettings DispatcherTestSettings()
{
    CSettings settings;
    settings.event.activateOnJoin = 1;
    settings.event.activateOnTalk = 1;
    settings.event.ignoreNoticeTalk = 1;
    settings.event.inviteDialogLimit = 10;
    settings.dccCtcp.blockCtcp = 1;
    settings.dccCtcp.blockCtcpSpan = 3;
    settings.dccChat.activate = 1;
    settings.dccChat.dialogLimit = 10;
    settings.connect.expandItemOnConnected = 1;
    settings.connect.rejoinOnReconnect = 1;
    for (CUserGroup& group : settings.userGroups)
        group.policy = 0;
    return settings;
}

class DispatcherTestBed
{
public:
    CSettings settings = DispatcherTestSettings();
    CFormatTheme formats = DefaultFormatTheme();
    DispatchOutput output;
    RecordingViews views;
    RecordingNotifications notifications;
    RecordingDispatcherUi ui;
    RecordingDcc dcc;
    RecordingMaskLists maskLists;
    QStringList sent;
    bool refuseSends = false;
    std::uint32_t now = 100000;
    std::tm localTime{};
    std::map<QString, QString> addresses; // host name to numeric address
    bool deferLookups = false;            // hold the answers of address lookups in pendingLookups
    std::vector<std::function<void()>> pendingLookups;

    CEngine engine{settings, formats, views, notifications, Services()};
    CServerTree& tree = engine.Tree();
    CUserListModel* const users = &engine.Users();
    COutputRouter* const router = &engine.Router();
    CMessageDispatcher* const dispatcher = &engine.Dispatcher();
    ItemId server = kNoItem;

    DispatcherTestBed()
    {
        localTime.tm_year = 126;
        localTime.tm_mon = 5;
        localTime.tm_mday = 3;
        localTime.tm_wday = 3;
        localTime.tm_hour = 9;
        localTime.tm_min = 5;
        localTime.tm_sec = 7;
        output.router = router;

        server = tree.AddItem(kTreeRoot, QStringLiteral("srv"), kKindServerRegistered);
        Server().status.currentNick = QStringLiteral("me");
        Server().status.userName = QStringLiteral("mine");
        Server().status.host = QStringLiteral("my.host");
        Server().codePage = 65001;
    }
    DispatcherTestBed(const DispatcherTestBed&) = delete;
    DispatcherTestBed& operator=(const DispatcherTestBed&) = delete;

    CServerItem& Server() { return *tree.Records().FindServerItem(server); }

    ItemId AddChannel(const QString& name, int kind, const QString& key = QString(), bool autoJoin = false)
    {
        CChannelItem settings;
        settings.name = name;
        settings.password = key;
        settings.autoJoin = autoJoin ? 1 : 0;
        return tree.AddItem(server, name, kind, &settings);
    }
    CChannelItem& Channel(ItemId item) { return *tree.Records().FindChannelItem(item); }
    int Kind(ItemId item) const { return tree.GetItemKind(item); }

    // A joined channel with its members (NAMES entries, "@me" for oneself as op).
    ItemId JoinedChannel(const QString& name, const QStringList& members)
    {
        const ItemId item = AddChannel(name, kKindChannelJoined);
        Channel(item).status.joinedName = name;
        for (const QString& member : members)
            users->AddUser(item, member, false);
        return item;
    }

    // Dispatches one received line and returns the message as the macros would see it.
    CIrcMessage Receive(const QString& line)
    {
        CIrcMessage message(server, line);
        dispatcher->Process(message);
        return message;
    }
    // Prints and sent lines since the last call.
    QStringList TakePrints() { return Take(output.prints); }
    QStringList TakeSent() { return Take(sent); }

private:
    // The dispatcher's services: the recording stand-ins, sends that are recorded and echoed, the test's
    // clocks and a resolver from the address table.
    CDispatcherServices Services()
    {
        CDispatcherServices services;
        services.output = &output;
        services.ui = &ui;
        services.dcc = &dcc;
        services.maskLists = &maskLists;
        services.send = [this](ItemId to, const QString& line) { return SendLine(to, line); };
        services.tickCount = [this] { return now; };
        services.localTime = [this] { return localTime; };
        services.resolveHost = [this](const QString& host, const std::function<void(const QString&)>& done) {
            auto it = addresses.find(host);
            const QString numeric = it == addresses.end() ? QString() : it->second;
            if (deferLookups)
                pendingLookups.push_back([done, numeric] { done(numeric); });
            else
                done(numeric);
        };
        return services;
    }

    // As the connection does: the line is echoed with the own prefix, then queued.
    bool SendLine(ItemId to, const QString& line)
    {
        if (refuseSends)
            return false;
        sent << line;
        CIrcMessage echo(to, line);
        if (const CServerItem* record = tree.Records().FindServerItem(to)) {
            echo.nick = record->status.currentNick;
            echo.user = record->status.userName;
            echo.host = record->status.host;
            echo.prefix = echo.nick + u'!' + echo.user + u'@' + echo.host;
        }
        output.EchoSent(echo);
        return true;
    }
    static QStringList Take(QStringList& list)
    {
        QStringList taken;
        taken.swap(list);
        return taken;
    }
};
