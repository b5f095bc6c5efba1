// Receiving on a server connection: from bytes on the socket to a dispatched CIrcMessage (read,
// split into lines, decode, the plugin filter with no plugin loaded, parse), in lines per second,
// for ASCII traffic and for ISO-2022-JP traffic. The connection reads from one end of a local
// socket pair while the benchmark writes a burst of lines into the other.
#include "core/code_converter.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/connection/irc_socket.h"
#include "irc/protocol/irc_message.h"
#include "macro/plugin_host.h"

#include "support/socket_pair_feed.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLinesPerBurst = 1000;

// Counts what the connection hands on, as the dispatcher would get it.
struct CountingDispatcher : IIrcMessageHandler
{
    int lines = 0;
    qsizetype trailingUnits = 0;
    void Process(CIrcMessage& message) override
    {
        ++lines;
        trailingUnits += message.trailing.size();
    }
};

// Gives each server record of the tree its connection.
class CConnectionMaker : public IItemAttachmentMaker
{
public:
    CConnectionMaker(CServerTree& tree, const CConnectSettings& settings, const CIrcConnectionServices& services)
        : m_tree(tree), m_settings(settings), m_services(services)
    {}
    std::unique_ptr<CItemAttachment> MakeConnection(ItemId server) override
    {
        return std::make_unique<CIrcSocket>(server, m_tree, m_settings, m_services);
    }

private:
    CServerTree& m_tree; // made after the maker, and used only once it is
    const CConnectSettings& m_settings;
    const CIrcConnectionServices& m_services;
};

// A registered server item whose connection reads from a socket pair.
class ReceivingConnection
{
public:
    ReceivingConnection()
    {
        m_services.dispatcher = &m_dispatcher;
        m_services.lineFilter = &m_plugins; // none loaded: each line still takes its trip through the buffer
        m_item = m_tree.AddItem(kTreeRoot, QStringLiteral("bench"), kKindServerRegistered);
        m_ok = m_feed.Attach(FindIrcSocket(m_tree, m_item));
    }
    ~ReceivingConnection() { m_tree.DeleteAllItems(); }

    bool IsReady() const { return m_ok; }
    // The mean length of a dispatched line's trailing, in UTF-16 units (shows that it was decoded).
    double TrailingUnitsPerLine() const
    {
        return m_dispatcher.lines > 0 ? static_cast<double>(m_dispatcher.trailingUnits) / m_dispatcher.lines : 0;
    }

    // Writes the burst and runs the event loop until every line of it has been dispatched.
    void Receive(const QByteArray& burst, int lines)
    {
        const int target = m_dispatcher.lines + lines;
        m_feed.Send(burst, [&] { return m_dispatcher.lines >= target; });
    }

private:
    CSettings m_settings;
    CIrcConnectionServices m_services;
    CConnectionMaker m_maker{m_tree, m_settings.connect, m_services};
    CServerTree m_tree{m_settings, &m_maker};
    CPluginHost m_plugins{m_tree};
    CountingDispatcher m_dispatcher;
    ItemId m_item = kNoItem;
    CSocketPairFeed m_feed;
    bool m_ok = false;
};

QByteArray Burst(const QString& sender, const QString& text)
{
    const CCodeConverter converter(50220);
    QByteArray burst;
    for (int i = 0; i < kLinesPerBurst; ++i)
        burst += converter.Encode(QStringLiteral(":%1 PRIVMSG #vesker :%2 %3\r\n").arg(sender, text).arg(i));
    return burst;
}

void Receive(benchmark::State& state, const QByteArray& burst)
{
    ReceivingConnection connection;
    if (!connection.IsReady()) {
        state.SkipWithError("the socket pair could not be attached");
        return;
    }
    for (auto _ : state)
        connection.Receive(burst, kLinesPerBurst);
    state.SetItemsProcessed(state.iterations() * kLinesPerBurst);
    state.SetBytesProcessed(state.iterations() * burst.size());
    state.counters["trailing_units"] = connection.TrailingUnitsPerLine();
}

void ReceiveAscii(benchmark::State& state)
{
    static const QByteArray burst =
        Burst(QStringLiteral("someone!~user@host.example.net"),
              QStringLiteral("an ordinary line of channel chatter, about as long as most of them are"));
    Receive(state, burst);
}
BENCHMARK(ReceiveAscii)->Unit(benchmark::kMicrosecond);

void ReceiveIso2022Jp(benchmark::State& state)
{
    static const QByteArray burst =
        Burst(QStringLiteral("someone!~user@host.example.net"),
              QStringLiteral("こんにちは、今日はいい天気ですね。ﾃｽﾄの行です。明日もよろしくお願いします"));
    Receive(state, burst);
}
BENCHMARK(ReceiveIso2022Jp)->Unit(benchmark::kMicrosecond);

} // namespace
