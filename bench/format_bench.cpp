// Cost of expanding the patterns that every received line goes through: the TIME stamp and the
// event format with its letters, plus the wide-printf formatter on a typical wire line.
#include "core/format.h"
#include "platform/wide_format.h"

#include <benchmark/benchmark.h>

namespace {

void FillEvent(CFormat& format)
{
    format.Set(u'n', QStringLiteral("someone"));
    format.Set(u'c', QStringLiteral("#vesker"));
    format.Set(u's', QStringLiteral("libera"));
    format.Set(u'm', QStringLiteral("hello everyone, how is it going today? 100% fine here"));
}

void TimeStamp(benchmark::State& state)
{
    CFormat format;
    for (auto _ : state)
        benchmark::DoNotOptimize(format.Format(u"%H:%M "));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TimeStamp);

void EventFormat(benchmark::State& state)
{
    CFormat format;
    FillEvent(format);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.Format(u"\r04%n > %m"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EventFormat);

// One whole line as the routing makes it: the parameters set for the event, then stamp and format.
void EventLine(benchmark::State& state)
{
    CFormat format;
    for (auto _ : state) {
        FillEvent(format);
        QString line = format.Format(u"%H:%M ");
        line += format.Format(u"\r01[%s/%c] ");
        line += format.Format(u"\r04%n > %m");
        benchmark::DoNotOptimize(line);
        format.Clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EventLine);

void LogFileName(benchmark::State& state)
{
    CFormat format;
    FillEvent(format);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.Format(u"%c\\%y%m%d-%s.txt"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LogFileName);

void WireLine(benchmark::State& state)
{
    const QString nick = QStringLiteral("someone");
    const QString text = QStringLiteral("hello everyone, how is it going today?");
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatString(u"PRIVMSG %s :%s", nick, text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WireLine);

void NumbersLine(benchmark::State& state)
{
    const QString nick = QStringLiteral("someone");
    const QString file = QStringLiteral("picture.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatString(u"PRIVMSG %s :\x01"
                                              u"DCC SEND %s %u %u %I64d\x01",
                                              nick, file, 3232235521u, 5001u, qint64(123456789012)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NumbersLine);

} // namespace
