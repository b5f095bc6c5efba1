// Lines per second of the view's work on every received line: stripping its control codes (log files,
// find, copies), bracketing its URLs (layout of a view that marks links), reading its codes (layout) and
// looking up its event format (output routing).
#include "view/control_codes.h"
#include "view/theme.h"
#include "view/url_marking.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Lines as the output routing builds them: time stamp, nick span, column pad, style switch, then the
// message text with colour and effect codes; a few carry a link, most none.
std::vector<QString> TypicalLines()
{
    const char16_t* lines[] = {
        u"\r0012:34 \r06\x0Bsomeone\x0B > \x10\r14hello everyone, how is it going today?\x12",
        u"\r0012:34 \r07\x0Bme\x0B > \x10\r14\x03"
        u"4,1red on black\x03 and \x02"
        u"bold\x02 words\x12",
        u"\r0012:35 \r08\x0Bfriend\x0B > \x10\r14see http://example.com/path/page.html?x=1&y=2 for it\x12",
        u"\r0012:35 \r18*newcomer Join (~user@host.example.net)",
        u"\r0012:36 \r06\x0Bsomeone\x0B > \x10\r15\x03"
        u"12notice\x0F text \x1Funderlined\x1F\x12",
        u"\r0012:36 \r06\x0Bjp\x0B > \x10\r14日本語のメッセージです。今日は\r17いい天気\r-1ですね\x12",
        u"\r0012:37 \r20*leaver Quit (Ping timeout: 240 seconds)",
        u"\r0012:37 \r06\x0Blinker\x0B > \x10\r14two links https://a.example.org/x and ttp://b.example.jp/\x12",
    };
    std::vector<QString> result;
    for (const char16_t* line : lines)
        result.push_back(QString::fromUtf16(line));
    return result;
}

void BM_StripControlCodes(benchmark::State& state)
{
    const std::vector<QString> lines = TypicalLines();
    size_t i = 0;
    for (auto _ : state) {
        QString stripped = StripControlCodes(lines[i++ % lines.size()]);
        benchmark::DoNotOptimize(stripped);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StripControlCodes);

void BM_MarkUrls(benchmark::State& state)
{
    const std::vector<QString> lines = TypicalLines();
    const CUrlSchemes schemes(DefaultViewUrlSchemes());
    size_t i = 0;
    for (auto _ : state) {
        QString copy = lines[i++ % lines.size()];
        schemes.MarkUrls(copy);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MarkUrls);

void BM_ReadControlCodes(benchmark::State& state)
{
    const std::vector<QString> lines = TypicalLines();
    size_t i = 0;
    for (auto _ : state) {
        CControlCodeReader reader(lines[i++ % lines.size()]);
        CodedSegment segment;
        qsizetype visible = 0;
        while (reader.Next(segment))
            visible += segment.text.size() + reader.State().style;
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadControlCodes);

void BM_GetEventFormat(benchmark::State& state)
{
    const CFormatTheme formats = DefaultFormatTheme();
    const QString names[] = {QStringLiteral("PRIVMSG"), QStringLiteral("JOIN"),   QStringLiteral("SYSTEM_ALL"),
                             QStringLiteral("372"),     QStringLiteral("NOTICE"), QStringLiteral("QUIT")};
    size_t i = 0;
    QString line;
    for (auto _ : state) {
        int shows = formats.GetEventFormat(names[i++ % std::size(names)], line);
        benchmark::DoNotOptimize(shows);
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetEventFormat);

} // namespace
