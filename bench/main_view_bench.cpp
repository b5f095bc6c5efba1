// The main view's start-up and shutdown work on the recent-lines file (200 channels of 100 lines:
// reading and restoring it, saving it), lines added to the channel on show, a line handed to the log
// files of a channel that is not logged, the submit decision of one typed line, and nick completion in
// a channel of 1,000 members.
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "log/item_log_files.h"
#include "log/recent_lines_store.h"
#include "view/main_view/input_submit.h"
#include "view/main_view/main_view.h"

#include "support/bench_views.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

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

constexpr int kServers = 10;
constexpr int kChannelsPerServer = 20;
constexpr int kLinesPerChannel = 100;

// A line as the routing makes it: time stamp, nick span, style switch and a message of some 60 units.
QString TypicalLine(int channel, int line)
{
    return QStringLiteral("\r00%1:%2 \r06\x0Bnick%3\x0B > \r14message %4 in channel %5, with some words after it")
        .arg(line / 60 % 24, 2, 10, QLatin1Char('0'))
        .arg(line % 60, 2, 10, QLatin1Char('0'))
        .arg(line % 37)
        .arg(line)
        .arg(channel);
}

// The profile at start-up: a tree of 200 channels and a main view over it.
struct CStartUp
{
    CStartUp()
    {
        settings.action.maxRestoreLines = kLinesPerChannel;
        settings.logView.channelLogMaxLines = 1000;
        for (int s = 0; s < kServers; ++s) {
            const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("server%1").arg(s), kKindServerDisconnected);
            for (int c = 0; c < kChannelsPerServer; ++c)
                channels.push_back(tree.AddItem(server, QStringLiteral("#channel%1").arg(c), kKindChannelNotJoined));
        }
        view = std::make_unique<CMainView>(CMainView::Services{tree, settings, urls, beep});
    }
    void FillLogs()
    {
        for (size_t c = 0; c < channels.size(); ++c)
            for (int i = 0; i < kLinesPerChannel; ++i)
                view->AddLine(channels[c], TypicalLine(int(c), i));
    }

    CSettings settings;
    CServerTree tree{settings};
    CNoUrls urls;
    CNoBeep beep;
    std::vector<ItemId> channels;
    std::unique_ptr<CMainView> view;
};

void BM_RestoreLogsAtStartUp(benchmark::State& state)
{
    QTemporaryDir folder;
    CRecentLinesFile file(folder.filePath(QStringLiteral("log.dat")));
    {
        CStartUp saved;
        saved.FillLogs();
        saved.view->SaveLogs(file);
    }
    CStartUp startUp;
    for (auto _ : state) {
        startUp.view->DropLog(kNoItem);
        benchmark::DoNotOptimize(startUp.view->RestoreLogs(file));
    }
    state.counters["channels"] = double(startUp.channels.size());
    state.counters["bytes"] = double(QFileInfo(file.Path()).size());
}
BENCHMARK(BM_RestoreLogsAtStartUp)->Unit(benchmark::kMillisecond);

void BM_SaveLogs(benchmark::State& state)
{
    QTemporaryDir folder;
    CRecentLinesFile file(folder.filePath(QStringLiteral("log.dat")));
    CStartUp startUp;
    startUp.FillLogs();
    for (auto _ : state)
        benchmark::DoNotOptimize(startUp.view->SaveLogs(file));
}
BENCHMARK(BM_SaveLogs)->Unit(benchmark::kMillisecond);

// Received lines for the channel on show, its view at the newest line, with [LogView]
// OutputUnvisibleLog off and on (the default): the view repaints later, once for many lines.
void BM_AddLineToTheShownChannel(benchmark::State& state)
{
    CStartUp startUp;
    startUp.settings.logView.outputUnvisibleLog = int(state.range(0));
    startUp.view->resize(800, 600);
    startUp.view->show();
    const ItemId channel = startUp.channels.front();
    startUp.tree.SelectItem(channel);
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines.append(TypicalLine(0, i));
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(startUp.view->AddLine(channel, lines[next]));
        next = (next + 1) % lines.size();
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddLineToTheShownChannel)->ArgName("outputUnvisibleLog")->Arg(0)->Arg(1);

// Every line of a channel goes to the log files, whose channel logs are off until the user turns them on.
void BM_LogLineOfAChannelNotLogged(benchmark::State& state)
{
    CSettings settings;
    CBenchAttachmentMaker maker(settings);
    CServerTree tree{settings, &maker};
    maker.SetTree(tree);
    const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
    const ItemId channel = tree.AddItem(server, QStringLiteral("#channel"), kKindChannelJoined);
    CItemLogFiles files(tree, settings.logFile);
    const QString line = TypicalLine(0, 1);
    for (auto _ : state)
        files.WriteLogLine(channel, line);
}
BENCHMARK(BM_LogLineOfAChannelNotLogged);

void BM_SubmitDecision(benchmark::State& state)
{
    const bool everyChannel = state.range(0) != 0;
    CSubmitRequest request;
    request.text = QStringLiteral("<B>hello<B> everyone, how is it going today? fine here, thanks");
    request.modifiers = everyChannel ? (kSubmitCtrl | kSubmitAlt) : 0;
    request.hasServer = true;
    request.itemKind = 6;
    request.target = QStringLiteral("#channel");
    for (int i = 0; i < 100; ++i)
        request.joinedChannels.append(QStringLiteral("#a-long-channel-name-%1").arg(i));
    request.encodedLength = [](QStringView line) { return line.toUtf8().size(); };
    for (auto _ : state)
        benchmark::DoNotOptimize(DecideSubmit(request));
}
BENCHMARK(BM_SubmitDecision)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CompleteNickname(benchmark::State& state)
{
    CSettings settings;
    CServerTree tree{settings};
    const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
    const ItemId channel = tree.AddItem(server, QStringLiteral("#big"), kKindChannelJoined);
    CUserListModel users(tree, settings, [](ItemId, const QString&) { return true; });
    tree.SelectItem(channel);
    users.Fill(channel);
    for (int i = 0; i < 1000; ++i)
        users.AddUser(channel, QStringLiteral("user%1").arg(i, 4, 10, QLatin1Char('0')), false);
    users.Sort();
    CNoUrls urls;
    CNoBeep beep;
    CMainView view(CMainView::Services{tree, settings, urls, beep, nullptr, nullptr, nullptr, &users});
    // The word matches the last members in the list's order, so each completion walks the rows.
    view.InputEdit()->setText(QStringLiteral("hi user099"));
    for (auto _ : state)
        view.CompleteNickname();
}
BENCHMARK(BM_CompleteNickname)->Unit(benchmark::kMicrosecond);

} // namespace
