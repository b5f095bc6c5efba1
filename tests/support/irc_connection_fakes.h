#pragma once

#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/connection/irc_socket.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"
#include "recording_output.h"
#include "scripted_peer.h"
#include "test_attachment_maker.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <vector>

// Recording stand-ins for what a server connection calls, for tests of the connection.

// Prints as "COMMAND trailing" (status lines are "SYSTEM_ALL text", errors "ERROR text").
struct RecordingIrcOutput : IIrcEventOutput
{
    QStringList prints;
    QStringList echoes; // the raw lines
    QStringList echoPrefixes;
    QStringList traffic; // "style text"

    void Print(CIrcMessage& message, bool) override { prints << message.command + u' ' + message.trailing; }
    void EchoSent(CIrcMessage& message) override
    {
        echoes << message.raw;
        echoPrefixes << message.prefix;
    }
    void AddTrafficLog(ItemId, int style, const QString& text) override
    {
        traffic << QString::number(style) + u' ' + text;
    }
    QStringList StatusLines() const { return TrailingsOf(QStringLiteral("SYSTEM_ALL ")); }
    QStringList ErrorLines() const { return TrailingsOf(QStringLiteral("ERROR ")); }
    // The trailings of the printed messages of one command (given with its blank).
    QStringList TrailingsOf(const QString& command) const
    {
        QStringList lines;
        for (const QString& line : prints)
            if (line.startsWith(command))
                lines << line.mid(command.size());
        return lines;
    }
};

// Records every received line; a welcome (001) marks the server registered, as the dispatcher does.
// With answerPing, a PING is answered with PONG, as the dispatcher does.
struct RecordingIrcDispatcher : IIrcMessageHandler
{
    CServerTree* tree = nullptr; // where the connections are
    QStringList lines;
    bool answerPing = true;
    std::function<void(CIrcMessage&)> onMessage;

    void Process(CIrcMessage& message) override
    {
        lines << message.raw;
        if (message.command == u"001") {
            if (tree != nullptr)
                tree->SetItemKind(message.serverItem, kKindServerRegistered);
            if (message.server != nullptr)
                message.server->status.currentNick = message.targetNick;
        }
        if (answerPing && message.command == u"PING" && tree != nullptr)
            if (CIrcSocket* connection = FindIrcSocket(*tree, message.serverItem))
                connection->Send(u"PONG %s", message.trailing);
        if (onMessage)
            onMessage(message);
    }
    int Count(const QString& command) const
    {
        int count = 0;
        for (const QString& line : lines)
            count += CIrcMessage(kNoItem, line).command == command ? 1 : 0;
        return count;
    }
};

struct RecordingIrcMacros : IIrcMacroTrigger
{
    QStringList lines;
    void RunEventMacros(const CIrcMessage& message) override { lines << message.raw; }
};

// A server tree whose server records get connections, with a user list, the recording stand-ins as the
// connections' services and [Connect] set for quick tests (no reconnecting).
class IrcConnectionTestBed
{
public:
    CSettings settings;
    RecordingIrcOutput output;
    RecordingIrcDispatcher dispatcher;
    RecordingIrcMacros macros;
    RecordingViews views;
    RecordingNotifications notifications;
    IIrcLineFilter* lineFilter = nullptr;
    IReceiveBurstHook* receiveBurst = nullptr;
    std::function<std::uint64_t()> receiveClock;

    IrcConnectionTestBed()
    {
        settings.connect.autoReconnect = 0;
        settings.connect.reconnectInterval = 1;
        settings.connect.reconnectFrequency = 10;
        settings.connect.restoreOnReconnect = 0;
        settings.connect.forcePong = 0;
        settings.connect.pongInterval = 120;
        m_maker.connection = [this](ItemId item) {
            return std::make_unique<CIrcSocket>(item, *m_tree, settings.connect, m_services);
        };
        m_tree = std::make_unique<CServerTree>(settings, &m_maker);
        m_users = std::make_unique<CUserListModel>(*m_tree, settings, [](ItemId, const QString&) { return true; });
        dispatcher.tree = m_tree.get();
        Install();
    }
    ~IrcConnectionTestBed() { m_tree->DeleteAllItems(); }
    IrcConnectionTestBed(const IrcConnectionTestBed&) = delete;
    IrcConnectionTestBed& operator=(const IrcConnectionTestBed&) = delete;

    // Fills the connections' services again (after lineFilter, receiveBurst or receiveClock changed).
    void Install()
    {
        m_services.dispatcher = &dispatcher;
        m_services.output = &output;
        m_services.lineFilter = lineFilter;
        m_services.macros = &macros;
        m_services.notifications = &notifications;
        m_services.views = &views;
        m_services.users = m_users.get();
        m_services.receiveBurst = receiveBurst;
        m_services.receiveClock = receiveClock;
    }

    CServerTree& Tree() { return *m_tree; }
    CUserListModel& Users() { return *m_users; }
    // What makes the log files of the channel records added from now on.
    void SetLogFileMaker(CTestAttachmentMaker::Make make) { m_maker.logFile = std::move(make); }

    // A disconnected server item for 127.0.0.1:port with the nick "n", user "u" and real name "r".
    ItemId AddServer(std::uint16_t port, const std::function<void(CServerItem&)>& adjust = {})
    {
        CServerItem settings;
        settings.name = QStringLiteral("test%1").arg(++m_servers);
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = port;
        settings.nickname = QStringLiteral("n");
        settings.userId = QStringLiteral("u");
        settings.realname = QStringLiteral("r");
        settings.codePage = 65001;
        if (adjust)
            adjust(settings);
        return m_tree->AddItem(kTreeRoot, settings.name, kKindServerDisconnected, &settings);
    }
    int Kind(ItemId item) const { return m_tree->GetItemKind(item); }

private:
    CIrcConnectionServices m_services;
    CTestAttachmentMaker m_maker;
    std::unique_ptr<CServerTree> m_tree;
    std::unique_ptr<CUserListModel> m_users;
    int m_servers = 0;
};

// A scripted IRC server's log: the lines it received with their arrival times, and bytes to send.
struct IrcPeerLog
{
    struct Line
    {
        qint64 ms;       // since the log was made
        QByteArray text; // without its line end
    };

    std::mutex lock;
    std::vector<Line> lines;
    QByteArray toSend;
    bool welcomeOnUser = true;         // answer USER with a 001
    std::atomic<bool> closeNow{false}; // the server closes the connection
    std::atomic<bool> resetNow{false}; // the server resets it
    std::atomic<bool> closedByClient{false};
    std::atomic<bool> stop{false};
    QElapsedTimer clock;

    IrcPeerLog() { clock.start(); }

    void Send(const QByteArray& bytes)
    {
        std::lock_guard guard(lock);
        toSend += bytes;
    }
    std::vector<Line> Lines()
    {
        std::lock_guard guard(lock);
        return lines;
    }
    QList<QByteArray> Texts()
    {
        QList<QByteArray> texts;
        for (const Line& line : Lines())
            texts << line.text;
        return texts;
    }
    int Count()
    {
        std::lock_guard guard(lock);
        return static_cast<int>(lines.size());
    }
};

// Records each line the client sends, answers USER with a 001 (when asked to), writes what the test
// queued, and ends the connection on closeNow or stop.
inline ScriptedPeer::Script IrcPeerScript(const std::shared_ptr<IrcPeerLog>& log)
{
    return [log](PeerConnection& connection) {
        QByteArray pending;
        while (!log->stop && !log->closeNow) {
            if (log->resetNow.exchange(false)) {
                connection.Reset();
                return;
            }
            QByteArray out;
            {
                std::lock_guard guard(log->lock);
                out.swap(log->toSend);
            }
            if (!out.isEmpty())
                connection.Write(out);
            pollfd entry{connection.Handle(), POLLIN, 0};
            if (::poll(&entry, 1, 5) <= 0)
                continue;
            char buffer[8192];
            const ssize_t count = ::recv(connection.Handle(), buffer, sizeof buffer, 0);
            if (count <= 0) {
                log->closedByClient = true;
                break;
            }
            const qint64 now = log->clock.elapsed();
            pending.append(buffer, count);
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                QByteArray text = pending.left(end);
                pending.remove(0, end + 1);
                if (text.endsWith('\r'))
                    text.chop(1);
                const bool user = text.startsWith("USER ");
                {
                    std::lock_guard guard(log->lock);
                    log->lines.push_back({now, text});
                }
                if (user && log->welcomeOnUser)
                    connection.Write(":irc.test 001 n :Welcome\r\n");
            }
        }
        log->closeNow = false;
    };
}

// A scripted IRC server on 127.0.0.1 with its log; it stops when the object ends.
class IrcTestPeer
{
public:
    std::shared_ptr<IrcPeerLog> log = std::make_shared<IrcPeerLog>();

    IrcTestPeer() : m_peer(IrcPeerScript(log)) {}
    ~IrcTestPeer() { log->stop = true; }
    IrcTestPeer(const IrcTestPeer&) = delete;
    IrcTestPeer& operator=(const IrcTestPeer&) = delete;

    std::uint16_t Port() const { return m_peer.Port(); }

private:
    ScriptedPeer m_peer;
};
