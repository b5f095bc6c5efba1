// The log view's work per received line and per resize: adding lines to a hidden view and to a shown
// view that follows the end (repaints coalesced by the view's frame timer, as in the program), laying
// 10,000 lines out again after a resize, and the memory a stored line takes.
#include "view/log_view/log_view_model.h"
#include "view/log_view/log_view_widget.h"
#include "view/log_view/qt_text_measurer.h"
#include "view/theme.h"
#include "view/theme_apply.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>

#include <vector>

namespace {

class CNoUrls final : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl&, bool) override { return true; }
};

class CNoBeep final : public IBeeper
{
public:
    void Beep() override {}
};

const char16_t* const kMessages[] = {
    u"hello everyone, how is it going today? fine here, thanks",
    u"\x03"
    u"4,1red on black\x03 and \x02"
    u"bold\x02 words, then some more plain",
    u"see http://example.com/path/page.html?x=1&y=2 for it, ok",
    u"日本語のメッセージです。今日は\r17いい天気\r-1ですね。そうですね、本当に",
    u"two links https://a.example.org/x and ttp://b.example.jp/",
};

// Lines as the output routing builds them, 80 units each: time stamp, nick span, column pad, style
// switch, message; every one distinct, as a real log is.
std::vector<QString> TypicalLines(int count)
{
    std::vector<QString> lines;
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString head = QStringLiteral("\r00%1:%2 \r06\x0Bnick%3\x0B > \x10\r14")
                                 .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                                 .arg(i % 1000);
        QString line = head + QString::fromUtf16(kMessages[i % std::size(kMessages)]);
        line = line.leftJustified(80, u'.', true);
        lines.push_back(line);
    }
    return lines;
}

CLogViewAppearance MainAppearance()
{
    CLogViewSettings settings;
    settings.link = 1;
    settings.channelLogMaxLines = 2000;
    settings.wrapIndent = 100;
    settings.leftIndent = 3;
    settings.topIndent = 2;
    settings.rightIndent = 3;
    settings.bottomIndent = 5;
    settings.schemes = DefaultViewUrlSchemes();
    return MakeLogViewAppearance(LogViewKind::Main, DefaultTheme().logView, settings, CProfilePaths());
}

constexpr int kLines = 100000;

void BM_AddLineHiddenView(benchmark::State& state)
{
    const std::vector<QString> lines = TypicalLines(kLines);
    CNoUrls urls;
    CNoBeep beep;
    CIrcView view(urls, beep);
    view.resize(640, 400);
    view.ApplyAppearance(MainAppearance());
    size_t i = 0;
    for (auto _ : state)
        view.AddLine(lines[i++ % lines.size()]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddLineHiddenView)->Iterations(kLines)->Unit(benchmark::kMillisecond);

// Lines arrive in batches of a socket read; between batches the event loop runs, and the view's frame
// timer repaints at most once a frame.
void BM_AddLineVisibleViewAtBottom(benchmark::State& state)
{
    const int batch = int(state.range(0));
    const std::vector<QString> lines = TypicalLines(kLines);
    CNoUrls urls;
    CNoBeep beep;
    CIrcView view(urls, beep);
    view.resize(640, 400);
    view.ApplyAppearance(MainAppearance());
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (int n = 0; n < kLines; n += batch) {
            for (int k = 0; k < batch; ++k)
                view.AddLine(lines[size_t(n + k)]);
            QApplication::processEvents();
        }
        view.repaint();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_AddLineVisibleViewAtBottom)->Arg(50)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of a full view: the lines are laid out, only the painting is timed. Argument: the theme's
// effect style (0 none, 1 shadow, 2 outline, 3 thick outline).
void BM_PaintFullView(benchmark::State& state)
{
    const std::vector<QString> lines = TypicalLines(200);
    CNoUrls urls;
    CNoBeep beep;
    CIrcView view(urls, beep);
    view.resize(640, 400);
    CTheme theme = DefaultTheme();
    theme.logView.effectStyle = int(state.range(0));
    theme.logView.colors[kEffectColorSlot] = 0xD8D8D8;
    CLogViewSettings settings;
    settings.link = 1;
    settings.wrapIndent = 100;
    settings.channelLogMaxLines = 2000;
    settings.schemes = DefaultViewUrlSchemes();
    view.ApplyAppearance(MakeLogViewAppearance(LogViewKind::Main, theme.logView, settings, CProfilePaths()));
    view.show();
    for (const QString& line : lines)
        view.AddLine(line);
    QApplication::processEvents();
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int step = -1;
    for (auto _ : state) {
        view.ScrollBy(step); // a new frame each time
        step = -step;
        view.viewport()->render(&target);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintFullView)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A resize drops every layout; laying all 10,000 lines out again with the Qt measurer.
void BM_RelayoutAfterResize(benchmark::State& state)
{
    constexpr int kRelayoutLines = 10000;
    const std::vector<QString> lines = TypicalLines(kRelayoutLines);
    CQtTextMeasurer measurer;
    CLogViewModel model(measurer);
    model.ApplyAppearance(MainAppearance());
    model.SetMaxLines(kRelayoutLines);
    for (const QString& line : lines)
        model.AddLine(line);
    int width = 640;
    for (auto _ : state) {
        width = width == 640 ? 600 : 640;
        model.SetClientSize(QSize(width, 400));
        int rows = 0;
        for (int i = 0; i < kRelayoutLines; ++i)
            rows += int(model.LayoutLine(i)->size());
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRelayoutLines);
}
BENCHMARK(BM_RelayoutAfterResize)->Unit(benchmark::kMillisecond);

// The shown part only: what a resize of a view costs before its next frame.
void BM_ResizeShownView(benchmark::State& state)
{
    const std::vector<QString> lines = TypicalLines(10000);
    CNoUrls urls;
    CNoBeep beep;
    CIrcView view(urls, beep);
    view.resize(640, 400);
    CLogViewAppearance appearance = MainAppearance();
    appearance.lineLimit = 10000;
    view.ApplyAppearance(appearance);
    view.show();
    for (const QString& line : lines)
        view.AddLine(line);
    QApplication::processEvents();
    int width = 640;
    for (auto _ : state) {
        width = width == 640 ? 600 : 640;
        view.resize(width, 400);
        view.viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResizeShownView)->Unit(benchmark::kMicrosecond);

// Heap bytes per stored line of 80 units (160 bytes of UTF-16 text).
void BM_MemoryPerStoredLine(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = mallinfo2().uordblks;
        CQtTextMeasurer measurer;
        auto model = std::make_unique<CLogViewModel>(measurer);
        model->SetMaxLines(kLines);
        std::vector<QString> lines = TypicalLines(kLines);
        for (QString& line : lines)
            model->AddLine(std::exchange(line, QString()));
        lines.clear();
        lines.shrink_to_fit();
        const size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_line"] = double(after - before) / kLines;
        state.counters["text_bytes"] = 80 * sizeof(char16_t);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoryPerStoredLine)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
