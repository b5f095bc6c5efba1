#include "routing/routing.h"

#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"
#include "irc/protocol/numerics.h"
#include "routing/event_formats.h"
#include "view/control_codes.h"
#include "view/format_theme.h"
#include "view/log_view_theme.h"

#include <QList>

#include <array>
#include <optional>

namespace {

constexpr QChar kNickSpan = ControlCode::NickSpan;
constexpr QChar kReset = ControlCode::Reset;
constexpr QChar kColumnPad = ControlCode::ColumnPad;

bool IsMessageCode(int code)
{
    return code == kIrcPrivmsg || code == kIrcNotice || code == kIrcAction;
}

// Commands that go to the talk of their sender when they are addressed to oneself.
bool IsTalkCode(int code)
{
    switch (code) {
    case kIrcPrivmsg:
    case kIrcNotice:
    case kIrcAction:
    case kIrcInvite:
    case kIrcCtcpQuery:
    case kIrcCtcpReply:
    case kIrcDcc:
        return true;
    default:
        return false;
    }
}

int MessageStyle(int code)
{
    return code == kIrcPrivmsg ? StylePrivmsg : code == kIrcNotice ? StyleNotice : StyleAction;
}

// Whether a pattern ends inside a field: a "%" left over at its end, which would take the first
// character of whatever followed it. Fields are read in pairs from the left, and the run of "%" at the
// end starts where a field or plain text ended, so it ends inside a field when its length is odd.
bool EndsInsideField(QStringView pattern)
{
    qsizetype run = 0;
    while (run < pattern.size() && pattern[pattern.size() - 1 - run] == u'%')
        ++run;
    return run % 2 != 0;
}

QString Joined(QStringView a, QStringView b, QStringView c = {}, QStringView d = {})
{
    QString line;
    line.reserve(a.size() + b.size() + c.size() + d.size());
    line.append(a);
    line.append(b);
    line.append(c);
    line.append(d);
    return line;
}

} // namespace

// The display parts of one line, each expanded once when first asked for: the time stamp, the place
// and the event's own part (which the nick style switch goes before). A pattern that does not end inside
// a field expands the same alone as at the head of a longer one, so the lines are made by joining the
// parts; otherwise they are expanded whole.
class COutputRouter::CLineParts
{
public:
    CLineParts(CFormat& format, CTimeStampCache& timeStamps, const std::tm& now, const QString& timeFormat,
               const QString& placeFormat, const QString& nickSwitch, const QString& eventFormat)
        : m_format(format), m_timeStamps(timeStamps), m_now(now), m_timeFormat(timeFormat), m_placeFormat(placeFormat),
          m_nickSwitch(nickSwitch), m_eventFormat(eventFormat),
          m_joinable(!EndsInsideField(timeFormat) && !EndsInsideField(placeFormat))
    {}

    const QString& Place() { return Expanded(m_place, m_placeFormat); }
    // The nick style switch and the event's own part.
    QString Body() { return Joined(m_nickSwitch, Event()); }

    // The time stamp when withTime, the place when withPlace, then the body.
    QString Line(bool withTime, bool withPlace)
    {
        if (m_joinable)
            return Joined(withTime ? QStringView(Time()) : QStringView(),
                          withPlace ? QStringView(Place()) : QStringView(), m_nickSwitch, Event());
        const QString pattern =
            Joined(withTime ? QStringView(m_timeFormat) : QStringView(),
                   withPlace ? QStringView(m_placeFormat) : QStringView(), m_nickSwitch, m_eventFormat);
        return m_format.Format(pattern, m_now);
    }

private:
    const QString& Time()
    {
        if (m_time == nullptr)
            m_time = &m_timeStamps.Expand(m_format, m_timeFormat, m_now);
        return *m_time;
    }
    const QString& Event() { return Expanded(m_event, m_eventFormat); }
    const QString& Expanded(std::optional<QString>& part, const QString& pattern)
    {
        if (!part)
            part = m_format.Format(pattern, m_now);
        return *part;
    }

    CFormat& m_format;
    CTimeStampCache& m_timeStamps;
    const std::tm& m_now;
    const QString& m_timeFormat;
    const QString& m_placeFormat;
    const QString& m_nickSwitch;
    const QString& m_eventFormat;
    const bool m_joinable;
    const QString* m_time = nullptr;
    std::optional<QString> m_place;
    std::optional<QString> m_event;
};

COutputRouter::COutputRouter(CServerTree& tree, CUserListModel& users, const CSettings& settings,
                             const CFormatTheme& formats, IViewsSink& views, INotifications& notifications)
    : m_tree(tree), m_users(users), m_settings(settings), m_views(views), m_notifications(notifications),
      m_clock([] { return LocalTimeNow(); }), m_formatLines(formats)
{}

COutputRouter::~COutputRouter() = default;

void COutputRouter::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return LocalTimeNow(); });
}

int COutputRouter::NickStyle(const CIrcMessage& message, ItemId target, bool fromMe) const
{
    if (fromMe)
        return StyleSelf;
    const int group = FindUserGroup(&m_tree, m_settings.userGroups, target, message.prefix);
    return group >= 0 ? StyleGroup1 + group : StyleSpeaker;
}

bool COutputRouter::IsOwnPrefixOfOtherServer(const QString& prefix) const
{
    if (prefix.isEmpty())
        return false;
    const ItemId selectedServer = m_tree.GetServerItem(m_tree.GetSelectedItem());
    for (ItemId server : m_tree.GetRootItems()) {
        if (server == selectedServer)
            continue;
        const CServerItem* record = m_tree.Records().FindServerItem(server);
        if (!record || record->status.currentNick.isEmpty())
            continue;
        const CServerStatus& own = record->status;
        const qsizetype length = own.currentNick.size() + own.userName.size() + own.host.size() + 2;
        if (prefix.size() != length)
            continue;
        QStringView rest(prefix);
        if (!rest.startsWith(own.currentNick) || rest[own.currentNick.size()] != u'!')
            continue;
        rest = rest.mid(own.currentNick.size() + 1);
        if (rest.startsWith(own.userName) && rest[own.userName.size()] == u'@' &&
            rest.mid(own.userName.size() + 1) == own.host)
            return true;
    }
    return false;
}

bool COutputRouter::EventsMutedForNick(ItemId server, const QString& nick) const
{
    for (ItemId child : m_tree.GetChildItems(server)) {
        if (!m_tree.IsChannelItem(child) || !m_users.HasUser(child, nick))
            continue;
        const CChannelItem* record = m_tree.Records().FindChannelItem(child);
        if (record && !record->eventNotify)
            return true;
    }
    return false;
}

bool COutputRouter::AddLineToUserChannels(ItemId server, const QString& nick, const QString& line)
{
    if (nick.isEmpty())
        return false;
    bool shown = false;
    for (ItemId child : std::vector<ItemId>(m_tree.GetChildItems(server)))
        if (m_users.HasUser(child, nick))
            shown = m_views.AddLine(child, line) || shown;
    return shown;
}

void COutputRouter::CountUnread(ItemId target, CLineParts& parts, bool shown)
{
    const bool active = m_notifications.IsApplicationActive();
    const bool minimized = m_notifications.IsMainWindowMinimized();
    if (shown && active && !minimized)
        return;
    m_tree.AddUnread(target, 1);
    m_notifications.RefreshTrayIcon();
    if ((m_settings.unread.balloonOnMinimize && minimized) || (m_settings.unread.balloonOnNoActive && !active))
        m_notifications.ShowBalloon(target, parts.Place(), parts.Body());
    if (m_settings.unread.blinkOnUnread)
        m_notifications.FlashMainWindow();
}

void COutputRouter::Print(CIrcMessage& message, bool received)
{
    const ItemId server = message.serverItem;
    const CServerItem* serverRecord = message.server ? message.server : m_tree.Records().FindServerItem(server);
    const QString me = serverRecord ? serverRecord->status.currentNick : QString();
    const bool fromMe = !message.nick.isEmpty() && message.nick == me;
    const int code = message.code;
    const bool isMessage = IsMessageCode(code);

    // The event, and the item it goes to.
    const int eventId = EventFormatIdOf(message, fromMe);

    QString targetName = message.channel.isEmpty() ? message.targetNick : message.channel;
    if (code == kIrcDcc || (IsTalkCode(code) && !message.targetNick.isEmpty() && message.targetNick == me))
        targetName = message.nick;
    ItemId target = kNoItem;
    if (server != kNoItem && !targetName.isEmpty())
        target = m_tree.FindChildItem(server, targetName);
    if (target == kNoItem)
        target = server;
    const bool atServer = target == server;
    CChannelItem* record = atServer ? nullptr : m_tree.Records().FindChannelItem(target);

    // Time stamp, place and the event's own format.
    const CEventFormatLines::Line time = m_formatLines.Get(RecordTime);
    const bool placeTwo = !atServer || (IsReplyNumeric(code) && !message.channel.isEmpty());
    const CEventFormatLines::Line place = m_formatLines.Get(placeTwo ? RecordPlace2 : RecordPlace1);
    const CEventFormatLines::Line event = m_formatLines.Get(eventId);
    const QString& timeFormat = time.text;
    const QString& placeFormat = place.text;
    const QString& format = event.text;
    const int timeShow = time.show;
    const int placeShow = place.show;
    const int show = event.show;

    // The message text, with its keywords marked.
    const bool parameterText = IsErrorNumeric(code) && atServer;
    QString text = parameterText ? message.parameterText : message.trailing;
    if (isMessage && !fromMe && record && record->catchKeyword &&
        !(code == kIrcNotice && m_settings.keyword.excludeNotice) && CatchKeywords(text)) {
        message.command = QStringLiteral("KEYWORD");
        m_notifications.PlayEventSound(target, kSoundKeyword);
        m_tree.AddUnread(target, kUnreadKeywordFlag);
        m_notifications.RefreshTrayIcon();
        if (m_settings.keyword.blinkOnKeyword && !m_notifications.IsApplicationActive())
            m_notifications.FlashMainWindow();
    }
    if (isMessage) {
        // The column pad, the message style, the text and the reset, in one string.
        const QString& style = SharedStyleSwitch(MessageStyle(code));
        QString styled;
        styled.reserve(text.size() + style.size() + 2);
        styled.append(kColumnPad);
        styled.append(style);
        styled.append(text);
        styled.append(kReset);
        text = std::move(styled);
    } else if (!parameterText) {
        text.append(kReset);
    }
    static const QString noSwitch;
    const QString& nickSwitch = isMessage ? SharedStyleSwitch(NickStyle(message, target, fromMe)) : noSwitch;

    // Every Print sets the same letters, so the last line's texts are simply replaced.
    m_format.Set(u'c', record ? record->name : message.channel.isEmpty() ? message.targetNick : message.channel);
    m_format.Set(u'f', message.prefix);
    m_format.Set(u'h', message.host);
    m_format.Set(u'l', message.user);
    m_format.Set(u'm', text);
    m_format.Set(u'n', kNickSpan + message.nick + kNickSpan);
    m_format.Set(u'p', message.parameterText);
    m_format.Set(u'r', message.command);
    m_format.Set(u's', serverRecord ? serverRecord->name : QString());
    m_format.Set(u't', message.targetNick);
    m_format.Set(u'u', message.user);
    const std::tm now = m_clock();
    CLineParts parts(m_format, m_timeStamps, now, timeFormat, placeFormat, nickSwitch, format);

    // The event log's form of the line, made when a log takes it (a shown channel's line mostly goes
    // to no event log).
    std::optional<QString> eventLineMade;
    auto eventLine = [&]() -> const QString& {
        if (!eventLineMade)
            eventLineMade = parts.Line(timeShow & kShowEventLog, placeShow & kShowEventLog);
        return *eventLineMade;
    };

    // The item's own log.
    bool shown = false;
    if ((show & kShowMainLog) && target != kNoItem) {
        const QString mainLine = parts.Line(timeShow & kShowMainLog, false);
        if (eventId == EventSystemAll) {
            shown = AddLineToUserChannels(server, me, mainLine);
            shown = m_views.AddLine(target, mainLine) || shown;
        } else if (code == kIrcNick || code == kIrcQuit) {
            shown = AddLineToUserChannels(server, message.nick, mainLine);
            if (fromMe)
                shown = m_views.AddLine(target, mainLine) || shown;
        } else {
            shown = m_views.AddLine(target, mainLine);
        }
    }

    // The URL log, once however many links the line holds.
    if (received && code != kRplMotd && (show & (kShowMainLog | kShowEventLog)) && ContainsUrlScheme(text))
        m_views.AddEventLine(kEventLogUrl, eventLine(), target);

    // My own message seen on another connection counts no further.
    if (isMessage && IsOwnPrefixOfOtherServer(message.prefix))
        return;

    const bool countsUnread =
        code == kIrcPrivmsg || code == kIrcAction || (code == kIrcNotice && m_settings.unread.countUnreadNotice);
    if (countsUnread && record && record->unreadNotify)
        CountUnread(target, parts, shown);

    // The event log.
    if (shown && !m_settings.logView.outputActiveLog)
        return;
    if (record && !record->eventNotify)
        return;
    if ((code == kIrcNick || code == kIrcQuit) && EventsMutedForNick(server, message.nick))
        return;
    if (show & kShowEventLog)
        m_views.AddEventLine(kEventLogAll, eventLine(), target);
}

bool COutputRouter::CatchKeywords(QString& text)
{
    const CKeywordSettings& keywords = m_settings.keyword;
    const QStringList& schemes = m_settings.logView.schemes;
    if (!m_catcher || m_catcherKeywords != keywords || m_catcherSchemes != schemes) {
        m_catcher = std::make_unique<CKeywordCatcher>(keywords, schemes);
        m_catcherKeywords = keywords;
        m_catcherSchemes = schemes;
    }
    return m_catcher->Catch(text);
}

bool COutputRouter::ContainsUrlScheme(const QString& text)
{
    if (m_schemes.Schemes() != m_settings.logView.schemes)
        m_schemes = CSchemeFinder(m_settings.logView.schemes);
    return m_schemes.FoundIn(text);
}

void COutputRouter::AddTrafficLog(ItemId server, int style, const QString& text)
{
    const QString& time = m_plainTimeStamps.Expand(m_plainFormat, m_formatLines.Get(RecordTime).text, m_clock());
    const QString line = Joined(time, SharedStyleSwitch(style), text);
    m_views.AddEventLine(server, line, server);
}

void COutputRouter::EchoSent(CIrcMessage& message)
{
    const ItemId server = message.serverItem;
    AddTrafficLog(server, StyleSend, message.raw);
    const int code = message.code;

    if (IsMessageCode(code)) {
        const QString channel = message.channel;
        const QString targetNick = message.targetNick;
        const QString targets = channel.isEmpty() ? targetNick : channel;
        for (QStringView each : QStringView(targets).split(u',', Qt::SkipEmptyParts)) {
            message.channel.clear();
            message.targetNick.clear();
            if (IsIrcChannelName(each))
                message.channel = each.toString();
            else
                message.targetNick = each.toString();
            Print(message, false);
        }
        message.channel = channel;
        message.targetNick = targetNick;
        return;
    }

    if (code == kIrcJoin) {
        for (QStringView each : QStringView(message.channel).split(u',', Qt::SkipEmptyParts)) {
            if (each.startsWith(u"!!"))
                each = each.mid(1);
            const ItemId item = m_tree.FindChildItem(server, each.toString());
            const int kind = m_tree.GetItemKind(item);
            if (kind == kKindChannelLeft || kind == kKindChannelNotJoined)
                m_tree.SetItemKind(item, kKindChannelJoinPending);
        }
        return;
    }

    if (code == kIrcPart) {
        const QString channel = message.channel;
        for (QStringView each : QStringView(channel).split(u',', Qt::SkipEmptyParts)) {
            const ItemId item = m_tree.FindChildItem(server, each.toString());
            CChannelItem* record = m_tree.Records().FindChannelItem(item);
            if (!record || m_tree.GetItemKind(item) != kKindChannelJoined)
                continue;
            message.channel = record->status.joinedName;
            Print(message, true);
            m_tree.SetItemKind(item, kKindChannelNotJoined);
            m_users.RemoveUser(item);
            m_tree.UpdateItemText(item);
            // The rejoin flag stays: the server's PART that follows is what rejoins the channel.
            record->status.queryFlags &= kRejoinAfterPart;
            m_views.CloseLogFile(item);
        }
        message.channel = channel;
        m_notifications.RefreshCaption();
    }
}
