// The whole path of a received line, from the connection's socket to the channel's log file: read,
// decode, parse, dispatch, route, format, keyword catching with three keywords, the line store and the
// log file, for ASCII and ISO-2022-JP channel messages. Run it under callgrind with
//   valgrind --tool=callgrind --toggle-collect='CIrcSocket::HandleReceivedLine*' bench/line_path_bench
// to count the instructions of one line.
#include "core/code_converter.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/log_settings.h"
#include "core/settings/notification_settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatch/dispatcher.h"
#include "irc/members/user_list.h"
#include "irc/routing/output_services.h"
#include "irc/routing/routing.h"
#include "log/keyword_catcher.h"
#include "log/log_file.h"
#include "view/control_codes.h"
#include "view/format_theme.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <deque>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr int kLinesPerBurst = 1000;
constexpr int kStoreLines = 2000;

// The views as the program puts them behind the routing: line stores of 2000 lines, nothing shown, and
// the channel's log file.
class CLineStores : public CNullOutputServices
{
public:
    CLineStores() : m_catcher(g_keywordSettings, g_logViewSettings.schemes) {}

    int GetEventFormat(QStringView eventName, QString& line) override
    {
        return m_theme.GetEventFormat(eventName, line);
    }
    bool AddLine(ItemId item, const QString& line) override
    {
        Store(m_stores[item], line);
        if (const CChannelItem* record = FindChannelItem(item))
            if (CLogFile* log = record->logFile.GetAs<CLogFile>())
                log->WriteLine(StripControlCodes(line));
        ++m_lines;
        return false;
    }
    void AddEventLine(ItemId log, const QString& line, ItemId) override { Store(m_events[log], line); }
    bool CatchKeywords(QString& text) override { return m_catcher.Catch(text); }

    int Lines() const { return m_lines; }

private:
    static void Store(std::deque<QString>& lines, const QString& line)
    {
        lines.push_back(line);
        if (lines.size() > kStoreLines)
            lines.pop_front();
    }

    CFormatTheme m_theme = DefaultFormatTheme();
    CKeywordCatcher m_catcher;
    std::unordered_map<ItemId, std::deque<QString>> m_stores;
    std::unordered_map<ItemId, std::deque<QString>> m_events;
    int m_lines = 0;
};

// A registered server with one joined channel of 50 members, whose connection reads from a socket pair.
class CReceivingClient
{
public:
    CReceivingClient()
    {
        g_logViewSettings.channelLogMaxLines = kStoreLines;
        g_logViewSettings.schemes = DefaultLinkSchemes();
        g_keywordSettings = {};
        g_keywordSettings.excludeUrl = 1;
        g_keywordSettings.validKeys =
            QStringList{QStringLiteral("keyword"), QStringLiteral("ping me"), QStringLiteral("vesker-alert")};
        LoadLogFileSettings(m_folder.filePath(QStringLiteral("none.ini")), g_logFileSettings);
        g_logFileSettings.savePath = m_folder.path();
        g_logFileSettings.channelLogCheck = 1;
        InstallLogFileFactory();
        InstallIrcConnectionFactory();

        m_stores = std::make_unique<CLineStores>();
        m_users = std::make_unique<CUserListModel>(m_tree, [](ItemId, const QString&) { return true; });
        m_router = std::make_unique<COutputRouter>(m_tree, *m_users, *m_stores);
        CDispatcherServices dispatcherServices;
        dispatcherServices.output = m_router.get();
        dispatcherServices.session = m_router.get();
        dispatcherServices.send = [](ItemId, const QString&) { return true; };
        m_dispatcher = std::make_unique<CMessageDispatcher>(m_tree, *m_users, dispatcherServices);
        CIrcConnectionServices services;
        services.dispatcher = m_dispatcher.get();
        services.output = m_router.get();
        services.session = m_router.get();
        SetIrcConnectionServices(services);

        m_server = m_tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        FindServerItem(m_server)->codePage = 50220;
        FindServerItem(m_server)->status.currentNick = QStringLiteral("me");
        const ItemId channel = m_tree.AddItem(m_server, QStringLiteral("#vesker"), kKindChannelJoined);
        FindChannelItem(channel)->status.joinedName = QStringLiteral("#vesker");
        QString names = QStringLiteral("@me");
        for (int m = 0; m < 50; ++m)
            names += QStringLiteral(" member%1").arg(m);
        m_users->AddNames(channel, names);

        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds);
        ::fcntl(m_fds[1], F_SETFL, ::fcntl(m_fds[1], F_GETFL) | O_NONBLOCK);
        m_ok = FindIrcSocket(m_server)->Attach(m_fds[0]);
    }
    ~CReceivingClient()
    {
        m_tree.DeleteAllItems();
        ::close(m_fds[1]);
        SetIrcConnectionServices({});
        SetConnectionFactory({});
        SetLogFileFactory({});
    }

    bool IsReady() const { return m_ok; }

    // Writes the burst and runs the event loop until every line of it has been stored.
    void Receive(const QByteArray& burst, int lines)
    {
        const int target = m_stores->Lines() + lines;
        qsizetype written = 0;
        while (m_stores->Lines() < target) {
            if (written < burst.size()) {
                const ssize_t count = ::send(m_fds[1], burst.constData() + written,
                                             static_cast<size_t>(burst.size() - written), MSG_NOSIGNAL);
                if (count > 0)
                    written += count;
            }
            QCoreApplication::processEvents(written < burst.size() ? QEventLoop::AllEvents
                                                                   : QEventLoop::WaitForMoreEvents);
        }
    }

private:
    QTemporaryDir m_folder;
    CServerTree m_tree;
    std::unique_ptr<CLineStores> m_stores;
    std::unique_ptr<CUserListModel> m_users;
    std::unique_ptr<COutputRouter> m_router;
    std::unique_ptr<CMessageDispatcher> m_dispatcher;
    ItemId m_server = kNoItem;
    int m_fds[2] = {-1, -1};
    bool m_ok = false;
};

QByteArray Burst(const QString& text)
{
    const CCodeConverter converter(50220);
    QByteArray burst;
    for (int i = 0; i < kLinesPerBurst; ++i)
        burst += converter.Encode(QStringLiteral(":member%1!~user%1@host-%1.example.net PRIVMSG #vesker :%2 %3\r\n")
                                      .arg(i % 50)
                                      .arg(text)
                                      .arg(i));
    return burst;
}

void Receive(benchmark::State& state, const QByteArray& burst)
{
    CReceivingClient client;
    if (!client.IsReady()) {
        state.SkipWithError("the socket pair could not be attached");
        return;
    }
    for (auto _ : state)
        client.Receive(burst, kLinesPerBurst);
    state.SetItemsProcessed(state.iterations() * kLinesPerBurst);
}

void BM_LinePathAscii(benchmark::State& state)
{
    static const QByteArray burst =
        Burst(QStringLiteral("an ordinary line of channel chatter, about as long as most of them are"));
    Receive(state, burst);
}
BENCHMARK(BM_LinePathAscii)->Unit(benchmark::kMicrosecond);

void BM_LinePathIso2022Jp(benchmark::State& state)
{
    static const QByteArray burst =
        Burst(QStringLiteral("こんにちは、今日はいい天気ですね。ﾃｽﾄの行です。明日もよろしくお願いします"));
    Receive(state, burst);
}
BENCHMARK(BM_LinePathIso2022Jp)->Unit(benchmark::kMicrosecond);

} // namespace
