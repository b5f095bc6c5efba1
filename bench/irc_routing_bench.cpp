// Lines per second from a received line to the line stored in its target: parsing, the output routing
// of the program's engine with the default formats, keyword catching with a few keywords, the per-item
// line stores, and the channel log files off and on; and once more with user group masks.
#include "core/groups/user_groups.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/output/views_sink.h"
#include "irc/protocol/irc_message.h"
#include "log/log_file.h"
#include "routing/engine.h"
#include "view/control_codes.h"
#include "view/format_theme.h"

#include "support/bench_views.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kStoreLines = 2000;

// A busy server: three joined channels of 50 members, traffic mostly channel messages, one in twenty
// with a keyword, some with links, and joins, parts, notices and mode changes.
QStringList Traffic()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i) {
        const QString channel = QStringLiteral("#channel%1").arg(i % 3);
        const QString nick = QStringLiteral("member%1").arg(i % 50);
        const QString prefix = QStringLiteral(":%1!~user%2@host-%2.example.net ").arg(nick).arg(i % 50);
        if (i % 20 == 7)
            lines << prefix + QStringLiteral("PRIVMSG %1 :hey vesker, are you there?").arg(channel);
        else if (i % 25 == 3)
            lines << prefix + QStringLiteral("PRIVMSG %1 :look at https://example.net/page?id=%2").arg(channel).arg(i);
        else if (i % 40 == 11)
            lines << prefix + QStringLiteral("NOTICE %1 :a notice for everyone").arg(channel);
        else if (i % 50 == 13)
            lines << prefix + QStringLiteral("MODE %1 +v member%2").arg(channel).arg((i + 1) % 50);
        else
            lines << prefix +
                         QStringLiteral("PRIVMSG %1 :Hello everyone, how is it going today? %2").arg(channel).arg(i);
    }
    return lines;
}

// A few masks in the global lists of most groups, in the server's lists and in each channel's, as a user
// who marks friends and ignores a few hosts has them.
void AddUserGroupMasks(CSettings& settings, CServerTree& tree, ItemId server, const std::vector<ItemId>& channels)
{
    settings.userGroups[0].masks = {QStringLiteral("friend1!*@*"), QStringLiteral("*!~user7@host-7.example.net")};
    settings.userGroups[1].masks = {QStringLiteral("spammer*!*@*"), QStringLiteral("*!*@*.spam.example")};
    settings.userGroups[2].masks = {QStringLiteral("member1?!*@*")};
    settings.userGroups[3].masks = {QStringLiteral("*!~user2*@*.example.net;*!*@trusted.example")};
    tree.Records().FindServerItem(server)->groupMasks[5] = {QStringLiteral("*!*@host-49.example.net")};
    for (ItemId channel : channels)
        tree.Records().FindChannelItem(channel)->groupMasks[4] = {QStringLiteral("member4*!*@*")};
}

void RouteReceivedLines(benchmark::State& state, bool logFiles, bool userGroups)
{
    QTemporaryDir folder;
    CSettings settings;
    settings.logView.channelLogMaxLines = kStoreLines;
    settings.logView.outputActiveLog = 1;
    settings.logView.schemes = DefaultLinkSchemes();
    settings.keyword = {};
    settings.keyword.excludeUrl = 1;
    settings.keyword.validKeys =
        QStringList{QStringLiteral("vesker"), QStringLiteral("keyword"), QStringLiteral("ping me")};
    LoadLogFileSettings(folder.filePath(QStringLiteral("none.ini")), settings.logFile, folder.path() + u'/');
    settings.logFile.savePath = folder.path();
    settings.logFile.channelLogCheck = 1;

    {
        const CFormatTheme formats = DefaultFormatTheme();
        CBenchViews views(logFiles, kStoreLines);
        CNullNotifications notifications;
        CBenchAttachmentMaker maker(settings);
        CDispatcherServices dispatch;
        dispatch.send = [](ItemId, const QString&) { return true; };
        CEngine engine(settings, formats, views, notifications, dispatch, &maker);
        CServerTree& tree = engine.Tree();
        CUserListModel& users = engine.Users();
        COutputRouter& router = engine.Router();
        maker.SetTree(tree);
        views.SetTree(tree);
        const ItemId server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        tree.Records().FindServerItem(server)->status.currentNick = QStringLiteral("me");
        std::vector<ItemId> channels;
        for (int c = 0; c < 3; ++c) {
            const QString name = QStringLiteral("#channel%1").arg(c);
            const ItemId channel = tree.AddItem(server, name, kKindChannelJoined);
            tree.Records().FindChannelItem(channel)->status.joinedName = name;
            QString names = QStringLiteral("@me");
            for (int m = 0; m < 50; ++m)
                names += QStringLiteral(" member%1").arg(m);
            users.AddNames(channel, names);
            channels.push_back(channel);
        }
        if (userGroups)
            AddUserGroupMasks(settings, tree, server, channels);
        const QStringList traffic = Traffic();
        qsizetype next = 0;
        for (auto _ : state) {
            CIrcMessage message(server, traffic[next]);
            router.Print(message, true);
            next = (next + 1) % traffic.size();
        }
        state.counters["lines/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        benchmark::DoNotOptimize(views.StoredLines());
    }
}

void BM_RouteReceivedLine(benchmark::State& state)
{
    RouteReceivedLines(state, state.range(0) != 0, false);
}
BENCHMARK(BM_RouteReceivedLine)->ArgName("logFiles")->Arg(0)->Arg(1);

// The same with user group masks, which pick the nick style of every message.
void BM_RouteReceivedLineWithUserGroups(benchmark::State& state)
{
    RouteReceivedLines(state, false, true);
}
BENCHMARK(BM_RouteReceivedLineWithUserGroups);

} // namespace
