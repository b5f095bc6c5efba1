// The whole path of a received line, from the connection's socket to the channel's log file: read,
// decode, parse, dispatch, route, format, keyword catching with three keywords, the line store and the
// log file, for ASCII and ISO-2022-JP channel messages, through the engine the program builds.
// bench/line_path_instructions.sh counts the instructions of one line under callgrind.
#include "core/code_converter.h"
#include "core/settings/settings.h"
#include "irc/connection/irc_socket.h"
#include "irc/output/notifications.h"
#include "irc/protocol/irc_message.h"
#include "routing/engine.h"
#include "view/format_theme.h"

#include "support/bench_views.h"
#include "support/socket_pair_feed.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLinesPerBurst = 1000;

CSettings LinePathSettings(const QString& logFolder)
{
    CSettings settings;
    settings.logView.channelLogMaxLines = 2000;
    settings.logView.schemes = DefaultLinkSchemes();
    settings.keyword.excludeUrl = 1;
    settings.keyword.validKeys =
        QStringList{QStringLiteral("keyword"), QStringLiteral("ping me"), QStringLiteral("vesker-alert")};
    LoadLogFileSettings(logFolder + QStringLiteral("/none.ini"), settings.logFile, logFolder + u'/');
    settings.logFile.savePath = logFolder;
    settings.logFile.channelLogCheck = 1;
    return settings;
}

// A registered server with one joined channel of 50 members, whose connection reads from a socket pair.
class CReceivingClient
{
public:
    CReceivingClient()
        : m_settings(LinePathSettings(m_folder.path())), m_maker(m_settings),
          m_engine(m_settings, m_formats, m_views, m_notifications, {}, &m_maker)
    {
        CServerTree& tree = m_engine.Tree();
        m_maker.SetTree(tree);
        m_maker.SetConnectionServices(m_engine.ConnectionServices());
        m_views.SetTree(tree);

        m_server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        tree.Records().FindServerItem(m_server)->status.currentNick = QStringLiteral("me");
        const ItemId channel = tree.AddItem(m_server, QStringLiteral("#vesker"), kKindChannelJoined);
        tree.Records().FindChannelItem(channel)->status.joinedName = QStringLiteral("#vesker");
        QString names = QStringLiteral("@me");
        for (int m = 0; m < 50; ++m)
            names += QStringLiteral(" member%1").arg(m);
        m_engine.Users().AddNames(channel, names);
        // The first line builds what the routing keeps (the keyword patterns, the log file): counted apart.
        CIrcMessage first(m_server, QStringLiteral(":member0!~user0@host-0.example.net PRIVMSG #vesker :first"));
        m_engine.Router().Print(first, true);

        m_ok = m_feed.Attach(FindIrcSocket(tree, m_server));
    }
    ~CReceivingClient() { m_engine.Tree().DeleteAllItems(); }

    bool IsReady() const { return m_ok; }

    // Writes the burst and runs the event loop until every line of it has been stored.
    void Receive(const QByteArray& burst, int lines)
    {
        const long long target = m_views.AddedLines() + lines;
        m_feed.Send(burst, [&] { return m_views.AddedLines() >= target; });
    }

private:
    QTemporaryDir m_folder;
    CSettings m_settings;
    const CFormatTheme m_formats = DefaultFormatTheme();
    CBenchViews m_views{true};
    CNullNotifications m_notifications;
    CBenchAttachmentMaker m_maker;
    CEngine m_engine;
    ItemId m_server = kNoItem;
    CSocketPairFeed m_feed;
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
