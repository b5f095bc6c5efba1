// Lines per second through the IRC line parser.
#include "irc/protocol/irc_message.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

QString NamesLine()
{
    QString line = QStringLiteral(":irc.example.net 353 me = #channel :");
    for (int i = 0; i < 40; ++i)
        line += (i % 7 == 0   ? QStringLiteral("@")
                 : i % 5 == 0 ? QStringLiteral("+")
                              : QString()) +
                QStringLiteral("member%1 ").arg(i);
    return line;
}

void BM_Parse(benchmark::State& state, const QString& line)
{
    for (auto _ : state) {
        CIrcMessage message(kNoItem, line);
        benchmark::DoNotOptimize(message.trailing);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(
    BM_Parse, Privmsg,
    QStringLiteral(":nick!~user@host-12-34.example.net PRIVMSG #channel :Hello everyone, how is it going?"));
BENCHMARK_CAPTURE(BM_Parse, CtcpAction,
                  QStringLiteral(":nick!~user@host.example.net PRIVMSG #channel :\x01"
                                 "ACTION waves at everyone\x01"));
BENCHMARK_CAPTURE(BM_Parse, Names, NamesLine());

} // namespace
