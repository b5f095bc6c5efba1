#include "irc/connection/irc_socket.h"

#include "core/full_width_kana.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/connection_settings.h"
#include "core/settings/notification_settings.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "irc/protocol/irc_message.h"
#include "irc/protocol/numerics.h"
#include "net/socket_wait.h"
#include "net/tls_fingerprint.h"
#include "platform/socket_error.h"
#include "platform/text_cut.h"
#include "platform/tick_clock.h"
#include "res/string_table.h"

#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>

namespace {

enum StringId : unsigned
{
    kConnecting = 61660,
    kConnected = 61662,
    kDisconnected = 61663,
    kReconnecting = 61664,
    kReconnectStopped = 61665,
};

constexpr int kIso2022JpCodePage = 50220;
constexpr int kIso2022JpAltCodePage = 50221;
constexpr int kConnectionStyle = 2; // the system style of the traffic log
// How long a user's QUIT may take to leave, and the server to close after it.
constexpr int kQuitFlushMs = 500;
constexpr int kQuitCloseWaitMs = 500;
constexpr int kMinimumPongIntervalMs = 1000;
// How long one read notification may go on handling lines; what is left waits for the next one, so
// the event loop (painting, input, timers) runs in between during a flood.
constexpr std::uint64_t kReceiveSliceMs = 8;
const QString kPasswordMask = QStringLiteral("********");

// Everything before the first CR, LF or NUL: a line can never carry a second command.
// The commands that may be sent while the connection registers.
bool IsRegistrationCommand(const QString& command)
{
    return command == u"USER" || command == u"PASS" || command == u"PONG" || command == u"NICK" || command == u"QUIT";
}

// Begins a receive burst and ends it when the scope is left, however that happens. The hook is kept
// here, so the end reaches it also when a line has ended the connection.
class CReceiveBurstScope
{
public:
    explicit CReceiveBurstScope(IReceiveBurstHook* hook) : m_hook(hook)
    {
        if (m_hook != nullptr)
            m_hook->BeginReceiveBurst();
    }
    ~CReceiveBurstScope()
    {
        if (m_hook != nullptr)
            m_hook->EndReceiveBurst();
    }
    CReceiveBurstScope(const CReceiveBurstScope&) = delete;
    CReceiveBurstScope& operator=(const CReceiveBurstScope&) = delete;

private:
    IReceiveBurstHook* m_hook;
};

int ElapsedSince(std::uint64_t start)
{
    return static_cast<int>(GetTickCount64() - start);
}

} // namespace

// ---- receive buffer ------------------------------------------------------------------------------

char* CReceiveLineBuffer::FreeSpace()
{
    if (m_begin > 0) {
        std::memmove(m_data, m_data + m_begin, static_cast<std::size_t>(m_size - m_begin));
        m_size -= m_begin;
        m_scanned -= m_begin;
        m_begin = 0;
    }
    return m_data + m_size;
}

bool CReceiveLineBuffer::NextLine(QByteArrayView& line)
{
    for (;;) {
        const void* found = std::memchr(m_data + m_scanned, '\n', static_cast<std::size_t>(m_size - m_scanned));
        if (found == nullptr) {
            m_scanned = m_size;
            if (Kept() < kSize - 1)
                return false;
            // Full without an LF: the buffered part is the line; the rest of it is dropped.
            const int begin = m_begin;
            m_begin = m_size;
            if (m_dropping)
                continue;
            m_dropping = true;
            const char* start = m_data + begin;
            const void* nul = std::memchr(start, '\0', static_cast<std::size_t>(m_size - begin));
            line = QByteArrayView(start, nul != nullptr ? static_cast<const char*>(nul) - start : m_size - begin);
            return true;
        }
        const int end = static_cast<int>(static_cast<const char*>(found) - m_data);
        const int begin = m_begin;
        m_begin = m_scanned = end + 1;
        if (m_dropping) {
            m_dropping = false;
            continue;
        }
        int length = end - begin;
        if (length > 0 && m_data[end - 1] == '\r')
            --length;
        const char* start = m_data + begin;
        if (const void* nul = std::memchr(start, '\0', static_cast<std::size_t>(length)))
            length = static_cast<int>(static_cast<const char*>(nul) - start);
        line = QByteArrayView(start, length);
        return true;
    }
}

void CReceiveLineBuffer::Clear()
{
    m_begin = m_scanned = m_size = 0;
    m_dropping = false;
}

// ---- helpers -------------------------------------------------------------------------------------

unsigned ConnectionCodePage(int recordCodePage)
{
    return static_cast<unsigned>(recordCodePage == kIso2022JpAltCodePage ? kIso2022JpCodePage : recordCodePage);
}

QString MaskPasswords(const CIrcMessage& message)
{
    // PASS <password>; OPER <name> <password>
    const int passwordIndex = message.command == u"PASS" ? 0 : message.command == u"OPER" ? 1 : -1;
    if (passwordIndex < 0 || message.parameters[passwordIndex].isEmpty())
        return message.raw;
    QString masked = message.command;
    for (int i = 0; i < passwordIndex; ++i)
        masked += u' ' + message.parameters[i];
    return masked + u' ' + kPasswordMask;
}

CIrcSocket* FindIrcSocket(const CServerTree& tree, ItemId server)
{
    const CServerItem* record = tree.Records().FindServerItem(server);
    return record != nullptr ? record->connection.GetAs<CIrcSocket>() : nullptr;
}

// ---- the connection ------------------------------------------------------------------------------

CIrcSocket::CIrcSocket(ItemId serverItem, CServerTree& tree, const CConnectSettings& settings,
                       const CIrcConnectionServices& services)
    : m_item(serverItem), m_tree(tree), m_server(tree.Records().FindServerItem(serverItem)), m_settings(settings),
      m_services(services),
      m_converter(ConnectionCodePage(m_server != nullptr ? m_server->codePage : kIso2022JpCodePage)),
      m_reconnectTimer(std::make_unique<QTimer>())
{
    m_reconnectTimer->setSingleShot(true);
    QObject::connect(m_reconnectTimer.get(), &QTimer::timeout, m_reconnectTimer.get(), [this] { OnReconnectTimer(); });
}

CIrcSocket::~CIrcSocket()
{
    // The sending thread writes to this socket: it ends before the socket does.
    m_sendThread.Stop();
}

int CIrcSocket::WriteToSocket(const char* data, int length)
{
    return CSocket::Send(data, length);
}

void CIrcSocket::Connect()
{
    ++m_serial;
    // A connection that is still held is given up quietly first.
    if (Handle() != kNoSocket || m_sendThread.IsRunning()) {
        m_sendThread.Stop();
        Close();
        m_queue.Clear();
    }
    m_receive.Clear();
    if (m_server == nullptr)
        return;
    const unsigned port = static_cast<std::uint16_t>(m_server->port);
    if (m_retryCount != 0)
        PrintStatus(FormatString(LoadResourceString(kReconnecting), m_server->host, port, m_retryCount));
    else
        PrintStatus(FormatString(LoadResourceString(kConnecting), m_server->host, port));
    m_tree.SetItemKind(m_item, kKindServerConnecting);
    SetProxy(m_server->useProxy ? m_server->proxyType + 1 : kProxyNone, m_server->proxyHost,
             static_cast<std::uint16_t>(m_server->proxyPort), m_server->proxyUserId, m_server->proxyPassword);
    SetPinnedFingerprint(ParseFingerprint(m_server->sslFingerprint));
    if (!CSocket::Connect(m_server->host, static_cast<std::uint16_t>(port)))
        OnClose(GetLastSocketError());
}

void CIrcSocket::OnConnect(int error)
{
    if (error != 0) {
        OnClose(error);
        return;
    }
    if (m_server == nullptr)
        return;
    const unsigned serial = m_serial;
    const QString connected = LoadResourceString(kConnected);
    PrintStatus(connected);
    if (INotifications* notifications = m_services.notifications)
        notifications->PlayEventSound(m_item, kSoundConnected);
    AddTrafficLine(connected);
    if (m_server->ssl)
        StartSsl();
    m_converter = CCodeConverter(ConnectionCodePage(m_server->codePage));
    if (IIrcLineFilter* filter = m_services.lineFilter)
        filter->NotifyConnect(m_item, true);
    if (serial != m_serial)
        return;

    if (!m_server->password.isEmpty())
        Send(u"PASS %s", m_server->password);
    const QString& nick = !m_server->status.currentNick.isEmpty() ? m_server->status.currentNick : m_server->nickname;
    Send(u"NICK %s", nick);
    Send(u"USER %s 0 * :%s", m_server->userId, m_server->realname.isEmpty() ? QStringLiteral(" ") : m_server->realname);
    if (serial == m_serial)
        m_sendThread.Start(m_queue, [this](const char* data, int length) { return WriteToSocket(data, length); });
}

void CIrcSocket::OnReceive(int error)
{
    if (error != 0)
        return;
    const std::weak_ptr<char> alive = Lifetime();
    const unsigned serial = m_serial;
    const auto now = [this] { return m_services.receiveClock ? m_services.receiveClock() : GetTickCount64(); };
    const std::uint64_t start = now();
    const CReceiveBurstScope burst(m_services.receiveBurst);
    for (;;) {
        char* space = m_receive.FreeSpace();
        const int count = Receive(space, m_receive.FreeSize());
        if (count == 0)
            return; // the close notification follows
        if (count < 0) {
            const int readError = GetLastSocketError();
            if (readError != kWsaEwouldblock)
                PrintError(ErrorText(readError));
            return;
        }
        m_receive.Commit(count);
        QByteArrayView line;
        while (m_receive.NextLine(line)) {
            HandleReceivedLine(line);
            // A plugin, the dispatcher or a macro may have closed the connection, or ended the item.
            if (alive.expired() || serial != m_serial)
                return;
        }
        // Only between reads: the lines read are handled, the rest is still in the socket (or the TLS
        // session), which reports it again.
        if (now() - start >= kReceiveSliceMs)
            return;
    }
}

void CIrcSocket::HandleReceivedLine(QByteArrayView bytes)
{
    const CIrcConnectionServices& services = m_services;
    QString text = m_converter.Decode(bytes);
    if (services.lineFilter != nullptr)
        text = services.lineFilter->FilterLine(m_item, text, false);
    if (text.isEmpty())
        return;
    const std::weak_ptr<char> alive = Lifetime();
    const unsigned serial = m_serial;
    CIrcMessage message(m_item, text, m_server);
    const bool welcome = message.code == kRplWelcome;
    if (services.dispatcher != nullptr)
        services.dispatcher->Process(message);
    if (alive.expired())
        return;
    if (services.macros != nullptr && serial == m_serial)
        services.macros->RunEventMacros(message);
    if (!alive.expired() && welcome && serial == m_serial)
        m_retryCount = 0;
}

int CIrcSocket::SendLine(QString line)
{
    // Both flags are taken on every call, whatever becomes of the line.
    const bool skipFilter = m_skipFilter.exchange(false);
    const bool runMacros = m_runMacros.exchange(false);
    if (m_server == nullptr)
        return 0;
    line.truncate(FirstLineOf(line).size());
    if (m_server->codePage == kIso2022JpCodePage)
        line = ToFullWidthKana(line);
    const CIrcConnectionServices& services = m_services;
    if (!skipFilter && services.lineFilter != nullptr) {
        line = services.lineFilter->FilterLine(m_item, line, true);
        line.truncate(FirstLineOf(line).size());
    }
    if (line.isEmpty())
        return 1;

    CIrcMessage message(m_item, line, m_server);
    const int kind = m_tree.GetItemKind(m_item);
    if (!IsServerKind(kind) || kind == kKindServerDisconnected || kind == kKindServerUnused)
        return 0;
    if (kind == kKindServerConnecting && !IsRegistrationCommand(message.command))
        return 0;

    QByteArray bytes = m_converter.Encode(line + QStringLiteral("\r\n"));
    if (bytes.isNull())
        return 0; // the code page cannot be written

    const QString masked = MaskPasswords(message);
    CIrcMessage echo = masked == message.raw ? message : CIrcMessage(m_item, masked, m_server);
    const CServerStatus& status = m_server->status;
    echo.nick = status.currentNick;
    echo.user = status.userName;
    echo.host = status.host;
    echo.prefix = status.currentNick + u'!' + status.userName + u'@' + status.host;
    if (services.output != nullptr)
        services.output->EchoSent(echo);

    const bool quit = message.command == u"QUIT";
    const auto writer = [this](const char* data, int length) { return WriteToSocket(data, length); };
    if (quit || message.command == u"PONG") {
        if (!m_queue.WriteNow(std::move(bytes), GetTickCount(), writer) && quit)
            FlushQuit();
    } else {
        m_queue.Append(std::move(bytes), SendDelay(message.command, message.parameters[1]));
    }
    if (quit)
        OnClose(kClosedByUser);
    if (runMacros && services.macros != nullptr)
        services.macros->RunEventMacros(echo);
    return 1;
}

void CIrcSocket::FlushQuit()
{
    const std::uint64_t start = GetTickCount64();
    const auto writer = [this](const char* data, int length) { return WriteToSocket(data, length); };
    while (!m_queue.FlushAhead(GetTickCount(), writer)) {
        const int left = kQuitFlushMs - ElapsedSince(start);
        if (GetLastSocketError() != kWsaEwouldblock || left <= 0 ||
            WaitSocketEvent(Handle(), kFdWrite, left, nullptr) != 0)
            return;
    }
}

void CIrcSocket::ShutDownBeforeClose(bool waitForServer)
{
    const int fd = Handle();
    if (fd < 0)
        return;
    FlushSsl(kQuitFlushMs); // what TLS still holds (a QUIT) goes out first,
    FreeSsl();              // then its close notice, before the socket stops writing
    ::shutdown(fd, SHUT_WR);
    // Unread bytes would make the close reset the connection, and the server could lose the last
    // line: read what is there, and after a QUIT what the server sends until it closes.
    const std::uint64_t start = GetTickCount64();
    char sink[4096];
    for (;;) {
        const ssize_t count = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        if (count > 0)
            continue;
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return;
        const int left = waitForServer ? kQuitCloseWaitMs - ElapsedSince(start) : 0;
        if (left <= 0 || WaitSocketEvent(fd, kFdRead, left, nullptr) != 0)
            return;
    }
}

void CIrcSocket::OnClose(int error)
{
    ++m_serial;
    const CIrcConnectionServices& services = m_services;
    if (error > 0)
        PrintError(ErrorText(error));
    const QString disconnected = LoadResourceString(kDisconnected);
    PrintStatus(disconnected);
    if (services.notifications != nullptr)
        services.notifications->PlayEventSound(m_item, kSoundDisconnect);
    AddTrafficLine(disconnected);

    // The sending thread ends before the socket it writes to.
    m_sendThread.Stop();
    ShutDownBeforeClose(error == kClosedByUser);
    Close();

    ResetChildItems(error);
    m_tree.SetItemKind(m_item, kKindServerDisconnected);
    ResetLiveStatus(error);
    m_queue.Clear();
    if (services.notifications != nullptr)
        services.notifications->RefreshCaption();
    if (services.users != nullptr)
        services.users->UpdateGroupIcons();
    if (services.lineFilter != nullptr)
        services.lineFilter->NotifyConnect(m_item, false);

    const CConnectSettings& settings = m_settings;
    const auto frequency = static_cast<unsigned>(std::max(0, settings.reconnectFrequency));
    if (settings.autoReconnect && error != kClosedByUser && (m_retryCount < frequency || frequency == 0)) {
        m_reconnectTimer->start(std::max(0, settings.reconnectInterval) * 1000);
        ++m_retryCount;
    } else {
        StopReconnect();
    }
}

void CIrcSocket::ResetChildItems(int error)
{
    CServerTree* tree = &m_tree;
    CUserListModel* users = m_services.users;
    IViewsSink* views = m_services.views;
    // Copied: a new kind may sort the children again.
    const std::vector<ItemId> children = tree->GetChildItems(m_item);
    for (const ItemId child : children) {
        const int kind = tree->GetItemKind(child);
        if (IsChannelKind(kind)) {
            CChannelItem* channel = tree->Records().FindChannelItem(child);
            int newKind = kKindChannelNotJoined;
            if (channel != nullptr && channel->autoJoin)
                newKind = kKindChannelJoinPending;
            else if (error > 0 && kind != kKindChannelNotJoined)
                newKind = kKindChannelLeft;
            tree->SetItemKind(child, newKind);
            if (channel != nullptr) {
                channel->status.joinedName.clear();
                channel->status.queryFlags = 0;
            }
            if (users != nullptr)
                users->RemoveUser(child);
        } else if (IsTalkKind(kind)) {
            tree->SetItemKind(child, kKindTalkOffline);
            if (users != nullptr && m_server != nullptr)
                users->RemoveUser(child, m_server->status.currentNick);
        } else {
            continue;
        }
        tree->UpdateItemText(child);
        if (views != nullptr)
            views->CloseLogFile(child);
    }
}

void CIrcSocket::ResetLiveStatus(int error)
{
    if (m_server == nullptr)
        return;
    CServerStatus& status = m_server->status;
    if (error > 0 && m_settings.restoreOnReconnect) {
        // The nick is kept for the next NICK, and away survives.
        const bool away = status.userModes.contains(u'a');
        const bool signed_ = status.userModes.startsWith(u'+');
        status.userModes = away ? (signed_ ? QStringLiteral("+a") : QStringLiteral("a")) : QString();
    } else {
        status.currentNick.clear();
        status.userModes.clear();
    }
    status.userName.clear();
    status.host.clear();
    status.address.clear();
    status.extendedList = 0;
}

void CIrcSocket::StopReconnect()
{
    if (m_retryCount != 0)
        PrintStatus(LoadResourceString(kReconnectStopped));
    m_retryCount = 0;
    m_reconnectTimer->stop();
}

void CIrcSocket::OnReconnectTimer()
{
    m_reconnectTimer->stop();
    if (m_tree.GetItemKind(m_item) == kKindServerDisconnected)
        Connect();
}

bool CIrcSocket::IsReconnectScheduled() const
{
    return m_reconnectTimer->isActive();
}

int CIrcSocket::ReconnectDelayMs() const
{
    return m_reconnectTimer->interval();
}

void CIrcSocket::PrintStatus(const QString& text)
{
    IIrcEventOutput* output = m_services.output;
    if (output == nullptr)
        return;
    CIrcMessage message(m_item, QStringLiteral("SYSTEM_ALL"), m_server);
    message.trailing = text;
    output->Print(message, true);
}

void CIrcSocket::PrintError(const QString& text)
{
    IIrcEventOutput* output = m_services.output;
    if (output == nullptr)
        return;
    CIrcMessage message(m_item, QStringLiteral("ERROR"), m_server);
    if (m_server != nullptr)
        message.host = m_server->host;
    message.trailing = text;
    output->Print(message, true);
}

void CIrcSocket::AddTrafficLine(const QString& text)
{
    if (IIrcEventOutput* output = m_services.output)
        output->AddTrafficLog(m_item, kConnectionStyle, text);
}

// ---- keep-alive ----------------------------------------------------------------------------------

CKeepAliveTimer::CKeepAliveTimer(const CServerTree& tree, const CConnectSettings& settings)
    : m_tree(tree), m_settings(settings), m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { Tick(); });
}

CKeepAliveTimer::~CKeepAliveTimer() = default;

void CKeepAliveTimer::Start()
{
    m_timer->start(std::max(kMinimumPongIntervalMs, m_settings.pongInterval * 1000));
}

void CKeepAliveTimer::Stop()
{
    m_timer->stop();
}

bool CKeepAliveTimer::IsActive() const
{
    return m_timer->isActive();
}

void CKeepAliveTimer::Tick()
{
    if (m_settings.forcePong) {
        const std::vector<ItemId> servers = m_tree.GetRootItems();
        for (const ItemId server : servers) {
            if (m_tree.GetItemKind(server) != kKindServerRegistered)
                continue;
            const CServerItem* record = m_tree.Records().FindServerItem(server);
            if (CIrcSocket* connection = FindIrcSocket(m_tree, server); connection != nullptr && record != nullptr)
                connection->Send(u"PONG %s", record->host);
        }
    }
    Start();
}
