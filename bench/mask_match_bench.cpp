#include "core/mask_match.h"

#include <benchmark/benchmark.h>

#include <QStringList>

// One address against a list of thousands of masks, as the group and ignore checks do per line.
static void BM_AddressAgainstMaskList(benchmark::State& state)
{
    QStringList masks;
    for (int i = 0; i < state.range(0); ++i)
        masks << QStringLiteral("nick%1!*@*.example.net;*!~user%1@*").arg(i);
    const QString address = QStringLiteral("SomeNick!~someone@p1234-ipngn.tokyo.example.jp");
    for (auto _ : state) {
        CMaskSubject subject(address);
        benchmark::DoNotOptimize(subject.MatchesAny(masks));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddressAgainstMaskList)->Arg(10)->Arg(5000);

// The shapes that make backtracking matchers slow: a 64 KB text against masks of many stars.
static void BM_LongTextManyStars(benchmark::State& state)
{
    const QString text = QString(65536, u'a');
    QString mask;
    for (int i = 0; i < state.range(0); ++i)
        mask += QStringLiteral("a*");
    mask += u'b';
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchMask(text, mask));
    state.SetBytesProcessed(state.iterations() * (text.size() + mask.size()) * 2);
}
BENCHMARK(BM_LongTextManyStars)->Arg(16)->Arg(32768);

// A 64 KB mask with "?" runs against a 64 KB text.
static void BM_LongMaskWithAnyOne(benchmark::State& state)
{
    const QString text = QString(65536, u'a');
    const QString mask = u'*' + QString(state.range(0), u'?') + QString(state.range(0), u'a') + u'b' + u'*';
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchMask(text, mask));
    state.SetBytesProcessed(state.iterations() * (text.size() + mask.size()) * 2);
}
BENCHMARK(BM_LongMaskWithAnyOne)->Arg(32)->Arg(32768);

// A text of 'a' against one long segment: "a?" pairs, then distinct letters. The letters make a table of
// one bit row per letter too big to keep, the "a?" pairs make every start of the segment match far.
static QString LongSegmentMask(int units, int distinct)
{
    QString mask(1, u'*');
    for (int i = 0; i < units - 2 - distinct; ++i)
        mask += i % 2 == 0 ? u'a' : u'?';
    for (int i = 0; i < distinct; ++i)
        mask += QChar(char16_t(0x4E00 + i));
    return mask + u'*';
}

static void BM_LongSegmentManyLetters(benchmark::State& state)
{
    const QString text = QString(state.range(0), u'a');
    const QString mask = LongSegmentMask(int(state.range(1)), int(state.range(2)));
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchMask(text, mask));
    state.SetBytesProcessed(state.iterations() * (text.size() + mask.size()) * 2);
}
BENCHMARK(BM_LongSegmentManyLetters)
    ->Args({20000, 10202, 6600})
    ->Args({80000, 40002, 1700})
    ->Unit(benchmark::kMillisecond);
