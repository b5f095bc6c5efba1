#pragma once

#include "core/format.h"
#include "core/settings/notification_settings.h"
#include "irc/connection/connection_interfaces.h"
#include "log/keyword_catcher.h"
#include "platform/item_id.h"
#include "routing/event_formats.h"
#include "routing/routing_schemes.h"
#include "routing/time_stamp_cache.h"

#include <QString>

#include <ctime>
#include <functional>
#include <memory>

class CIrcMessage;
class CServerTree;
class CUserListModel;
class INotifications;
class IViewsSink;
struct CFormatTheme;
struct CSettings;

// The output routing: turns each received, status, error and own sent message into display lines and
// sends them where they belong (the log of the channel, talk or server it concerns, every channel of
// the server for status lines, NICK and QUIT, the event log, the URL log, the traffic logs) and raises
// the notifications (keyword marks, unread counts on the server tree, tray icon, balloon, blinking,
// sounds). It keeps the keyword catcher, made again when [Keyword] or the URL schemes change, and
// reads the event formats of the theme it is given. Settings read when used: [Keyword], [Unread],
// [LogView] OutputActiveLog and the URL schemes, the user groups. UI thread only.
//
// It is what the connections and the dispatcher print through (IIrcEventOutput).
class COutputRouter : public IIrcEventOutput
{
public:
    // The local time of the time stamps.
    using Clock = std::function<std::tm()>;

    // Everything given must outlive the router.
    COutputRouter(CServerTree& tree, CUserListModel& users, const CSettings& settings, const CFormatTheme& formats,
                  IViewsSink& views, INotifications& notifications);
    ~COutputRouter() override;
    COutputRouter(const COutputRouter&) = delete;
    COutputRouter& operator=(const COutputRouter&) = delete;

    void SetClock(Clock clock);

    // Shows one message. received is false only for echoes of own lines (they stay out of the URL log).
    // A keyword caught in a message of another user turns its command into "KEYWORD" (for the macros
    // that run next); the line keeps the format of its own command.
    void Print(CIrcMessage& message, bool received) override;

    // The echo of a line sent on the message's server: its traffic log; PRIVMSG, NOTICE and ACTION shown
    // once per comma-separated target; a JOIN marks its channels of kind kKindChannelLeft or kKindChannelNotJoined as
    // to be joined; a PART of a joined channel shows it, leaves it (kKindChannelNotJoined, members dropped, query flags
    // cleared, log closed). The channel and target nick are given back as they were.
    void EchoSent(CIrcMessage& message) override;

    // A line of a server's traffic log: the expanded "TIME" format, a style switch to the style, the text.
    void AddTrafficLog(ItemId server, int style, const QString& text) override;

    // Adds the line to every child item of the server whose members include the nick; whether it was
    // shown anywhere. An empty nick is in no item.
    bool AddLineToUserChannels(ItemId server, const QString& nick, const QString& line);

private:
    int NickStyle(const CIrcMessage& message, ItemId target, bool fromMe) const;
    bool IsOwnPrefixOfOtherServer(const QString& prefix) const;
    bool EventsMutedForNick(ItemId server, const QString& nick) const;
    class CLineParts;
    void CountUnread(ItemId target, CLineParts& parts, bool shown);
    bool ContainsUrlScheme(const QString& text);
    bool CatchKeywords(QString& text);

    CServerTree& m_tree;
    CUserListModel& m_users;
    const CSettings& m_settings;
    IViewsSink& m_views;
    INotifications& m_notifications;
    Clock m_clock;
    CFormat m_format;      // the letters of the line being shown, reused for each line
    CFormat m_plainFormat; // no letters: the time stamps of the traffic logs
    CTimeStampCache m_timeStamps;
    CTimeStampCache m_plainTimeStamps;
    CEventFormatLines m_formatLines;
    CSchemeFinder m_schemes;
    // The catcher and what it was made from: the lists are shared with the settings until they change,
    // so comparing them costs next to nothing.
    std::unique_ptr<CKeywordCatcher> m_catcher;
    CKeywordSettings m_catcherKeywords;
    QStringList m_catcherSchemes;
};
