// The transfer window under the offscreen platform, its tick called directly, with scripted peers as
// the other side of the transfers: the queue under the task limit, stopping, the resume that gets no
// answer, the automatic close, the rows' texts, the command states, the layout kept on closing and the
// shutdown.

#include "core/settings/notification_settings.h"
#include "core/settings/settings.h"
#include "dcc/window/dcc_task_commands.h"
#include "dcc/window/dcc_task_controller.h"
#include "dcc/window/dcc_task_views.h"
#include "dcc/window/dcc_task_window.h"
#include "dcc_test_servers.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/protocol/irc_message.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/recording_output.h"
#include "support/scripted_peer.h"
#include "support/temp_profile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

constexpr ItemId kServer = 1;

// The result lines as "EVENT nick "file" text".
struct ResultLines : IIrcEventOutput
{
    QStringList lines;
    void Print(CIrcMessage& message, bool) override
    {
        lines << QStringLiteral("%1 %2 \"%3\" %4")
                     .arg(message.command, message.nick, message.parameterText, message.trailing);
    }
    void EchoSent(CIrcMessage&) override {}
    void AddTrafficLog(ItemId, int, const QString&) override {}
};

QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// Sends the bytes and waits for the receiver to close.
ScriptedPeer::Script Sends(const QByteArray& bytes)
{
    return [bytes](PeerConnection& connection) {
        connection.Write(bytes);
        connection.WaitClosed();
    };
}

class DccTaskWindowTest : public ::testing::Test
{
protected:
    DccTaskWindowTest()
    {
        settings.dccRecv.savePath = folder.Path(QString());
        const std::uint16_t port = FindFreePort();
        settings.dccCtcp.portBegin = port;
        settings.dccCtcp.portEnd = port + 10;
        shell.chooseSaveFile = [this](QWidget*, const QString& start) -> std::optional<QString> {
            askedSavePath = start;
            return chosenPath;
        };
        shell.openWithDesktop = [this](const QString& path) { opened << path; };
    }

    void MakeWindow()
    {
        controller = std::make_unique<CDccTaskController>(
            CDccTaskServices{settings, servers, counters, &results, &notifications});
        window = std::make_unique<CDccTaskWindow>(*controller, settings.dccTaskLayout, nullptr, shell);
    }

    CDccRecvTask* Offer(const QString& name, std::uint16_t port, std::uint64_t size, bool start)
    {
        return controller->Receives().AddOffer(kServer, QStringLiteral("alice"), name, name,
                                               QStringLiteral("127.0.0.1"), port, size, 2, start);
    }

    QTreeWidgetItem* ItemOf(CDccListPane& pane, std::uint64_t id)
    {
        QTreeWidget* list = pane.List();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->data(0, CDccListPane::kIdRole).toULongLong() == id)
                return list->topLevelItem(row);
        return nullptr;
    }
    QString StateShown(CDccListPane& pane, const CDccTask& task)
    {
        QTreeWidgetItem* item = ItemOf(pane, task.id);
        return item ? item->text(2) : QStringLiteral("(no row)");
    }

    TempFolder folder;
    CSettings settings;
    RecordingDccServers servers;
    CDccRunningCounters counters;
    ResultLines results;
    RecordingNotifications notifications;
    CDccTaskShell shell;
    std::optional<QString> chosenPath;
    QString askedSavePath;
    QStringList opened;
    std::unique_ptr<CDccTaskController> controller;
    std::unique_ptr<CDccTaskWindow> window;
};

TEST_F(DccTaskWindowTest, UnderATaskLimitOfOneTheSecondReceiveWaitsForTheFirst)
{
    settings.dccRecv.taskLimit = 1;
    const QByteArray first = Pattern(3000);
    const QByteArray second = Pattern(5000);
    ScriptedPeer one(Sends(first));
    ScriptedPeer two(Sends(second));
    MakeWindow();
    CDccRecvTask* a = Offer(QStringLiteral("a.bin"), one.Port(), first.size(), true);
    CDccRecvTask* b = Offer(QStringLiteral("b.bin"), two.Port(), second.size(), true);
    ASSERT_EQ(window->RecvView().List()->topLevelItemCount(), 2);
    EXPECT_EQ(ItemOf(window->RecvView(), b->id), window->RecvView().List()->topLevelItem(0)); // new rows on top
    EXPECT_EQ(StateShown(window->RecvView(), *a), u"順番待ち");

    window->Tick(1000); // the top row starts, the other stays queued
    EXPECT_EQ(a->state, kDccQueued);
    EXPECT_EQ(StateShown(window->RecvView(), *a), u"順番待ち");
    ASSERT_TRUE(WaitUntil([&] { return b->state == kDccDone; }));
    EXPECT_EQ(StateShown(window->RecvView(), *b), u"完了");
    EXPECT_EQ(a->state, kDccQueued);

    window->Tick(2000);
    EXPECT_NE(a->state, kDccQueued);
    ASSERT_TRUE(WaitUntil([&] { return a->state == kDccDone; }));
    EXPECT_EQ(folder.ReadBytes("a.bin"), first);
    EXPECT_EQ(folder.ReadBytes("b.bin"), second);
    EXPECT_EQ(results.lines, (QStringList{"RECVSUCCESS alice \"b.bin\" ", "RECVSUCCESS alice \"a.bin\" "}));
    EXPECT_EQ(notifications.SoundsOf(kServer), (std::vector<int>{kSoundDccRecvRequest, kSoundDccRecvRequest,
                                                                 kSoundDccRecvSuccess, kSoundDccRecvSuccess}));
}

TEST_F(DccTaskWindowTest, AStoppedReceiveIsInterruptedAndAStoppedSendGoesBackToIdle)
{
    ScriptedPeer half([](PeerConnection& connection) {
        connection.Write(Pattern(400));
        connection.Hold();
    });
    MakeWindow();
    CDccRecvTask* receive = Offer(QStringLiteral("half.bin"), half.Port(), 1000, false);
    EXPECT_EQ(StateShown(window->RecvView(), *receive), u"待機");
    window->RecvView().SelectIds({receive->id});
    window->RecvView().RunCommand(kDccRecvStart);
    ASSERT_TRUE(WaitUntil([&] { return receive->position == 400; }));
    window->RecvView().RunCommand(kDccRecvStop);
    EXPECT_EQ(receive->state, kDccInterrupted);
    EXPECT_EQ(StateShown(window->RecvView(), *receive), u"中断");
    EXPECT_EQ(notifications.SoundsOf(kServer).back(), kSoundDccRecvFailed);
    EXPECT_TRUE(results.lines.isEmpty()); // stopped by the user: no line

    folder.WriteBytes("out.bin", Pattern(1000));
    CDccSendTask* send = controller->Sends().AddTask(kServer, QStringLiteral("bob"), folder.Path("out.bin"));
    ASSERT_NE(send, nullptr);
    window->SendView().SelectIds({send->id});
    window->SendView().RunCommand(kDccSendStart);
    EXPECT_EQ(StateShown(window->SendView(), *send), u"接続待機中");
    ASSERT_EQ(servers.lines.size(), 1);
    EXPECT_TRUE(servers.lines[0].startsWith(u"PRIVMSG bob :\x01"
                                            "DCC SEND out.bin "));
    window->SendView().RunCommand(kDccSendStop);
    EXPECT_EQ(send->state, kDccIdle);
    EXPECT_EQ(StateShown(window->SendView(), *send), u"待機");
    EXPECT_EQ(counters.receives, 0);
    EXPECT_EQ(counters.sends, 0);
}

TEST_F(DccTaskWindowTest, AResumeWithoutAnswerStartsAgainFromTheBeginning)
{
    settings.dccRecv.resumeCancel = 1;
    settings.dccRecv.resumeWaitTime = 0;
    const QByteArray bytes = Pattern(2000);
    folder.WriteBytes("_incomplete_c.bin", QByteArray(100, 'z')); // what an earlier run left
    ScriptedPeer peer(Sends(bytes));
    MakeWindow();
    CDccRecvTask* task = Offer(QStringLiteral("c.bin"), peer.Port(), bytes.size(), false);
    window->RecvView().SelectIds({task->id});
    window->RecvView().RunCommand(kDccRecvResume);
    EXPECT_EQ(task->state, kDccResumeRequested);
    EXPECT_EQ(StateShown(window->RecvView(), *task), u"レジューム中");
    EXPECT_TRUE(controller->HasResumeTimer(task->id));
    ASSERT_EQ(servers.lines.size(), 1);
    EXPECT_TRUE(servers.lines[0].contains(u"DCC RESUME c.bin"));
    ASSERT_TRUE(WaitUntil([&] { return task->state == kDccDone; }));
    EXPECT_FALSE(controller->HasResumeTimer(task->id));
    EXPECT_EQ(task->runBytes, std::uint64_t(bytes.size()));
    EXPECT_EQ(folder.ReadBytes("c.bin"), bytes);
}

TEST_F(DccTaskWindowTest, WithAutoCloseTheWindowHidesOnTheTickAfterTheLastTransferEnds)
{
    settings.dccCtcp.autoCloseOnTaskEmpty = 1;
    ScriptedPeer held([](PeerConnection& connection) {
        connection.Write("x");
        connection.Hold();
    });
    MakeWindow();
    window->ShowOnTop();
    window->Tick(1000);
    EXPECT_TRUE(window->IsShown()); // nothing has run
    CDccRecvTask* task = Offer(QStringLiteral("held.bin"), held.Port(), 10, false);
    controller->Receives().StartTask(task);
    window->Tick(2000);
    EXPECT_TRUE(window->IsShown());
    controller->Receives().StopTask(task);
    EXPECT_TRUE(window->IsShown());
    window->Tick(3000);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(DccTaskWindowTest, RowTextsOfBothLists)
{
    CDccRecvTask receive;
    receive.localName = QStringLiteral("local.txt");
    receive.nick = QStringLiteral("alice");
    receive.host = QStringLiteral("10.0.0.1");
    receive.port = 2300;
    receive.folder = QStringLiteral("\\tmp\\in\\");
    receive.size = 10240;
    receive.position = 1024;
    receive.state = kDccTransferring;
    receive.speedSamples = {{1024, 1000}, {1024, 2000}}; // no progress
    EXPECT_EQ(CDccRecvView::RowTexts(receive), (QStringList{"local.txt", "alice", "転送中(10%)", "1,024 / 10,240",
                                                            "0 バイト/s", "00:00:00", "10.0.0.1:2300", "/tmp/in/"}));
    receive.speedSamples = {{0, 1000}, {2048, 2000}};
    EXPECT_EQ(CDccRecvView::RowTexts(receive)[4], u"2.00 KB/s");
    EXPECT_EQ(CDccRecvView::RowTexts(receive)[5], u"00:00:04");
    receive.state = kDccIdle;
    EXPECT_EQ(CDccRecvView::RowTexts(receive)[4], QString()); // speed and time only while transferring
    EXPECT_EQ(CDccRecvView::RowTexts(receive)[5], QString());

    CDccSendTask send;
    send.path = QStringLiteral("/home/me/a file.bin");
    send.nick = QStringLiteral("bob");
    send.ownAddress = QStringLiteral("127.0.0.1");
    send.port = 2301;
    send.size = 5;
    EXPECT_EQ(CDccSendView::RowTexts(send),
              (QStringList{"a file.bin", "bob", "待機", "0 / 5", "", "", "127.0.0.1:2301"}));
}

TEST_F(DccTaskWindowTest, CommandStatesFollowTheSelectedRows)
{
    MakeWindow();
    CDccRecvView& view = window->RecvView();
    CDccRecvTask* task = Offer(QStringLiteral("d.bin"), 1, 10, false);
    view.UIUpdateToolBar();
    EXPECT_FALSE(view.CommandAction(kDccRecvStart)->isEnabled()); // nothing selected
    EXPECT_TRUE(view.CommandAction(kDccRecvOpenFolder)->isEnabled());
    view.SelectIds({task->id});
    view.UIUpdateToolBar();
    EXPECT_TRUE(view.CommandAction(kDccRecvStart)->isEnabled());
    EXPECT_TRUE(view.CommandAction(kDccRecvChangeSavePath)->isEnabled());
    EXPECT_FALSE(view.CommandAction(kDccRecvStop)->isEnabled());
    EXPECT_FALSE(view.CommandAction(kDccRecvOpenFile)->isEnabled());
    // The context menu holds the same actions.
    EXPECT_TRUE(view.ContextMenu()->actions().contains(view.CommandAction(kDccRecvResume)));
    EXPECT_FALSE(view.ContextMenu()->actions().contains(view.CommandAction(kDccRecvOpenFile)));
    ASSERT_NE(view.ToolBar(), nullptr);
    EXPECT_TRUE(view.ToolBar()->actions().contains(view.CommandAction(kDccRecvOpenFile)));
}

TEST_F(DccTaskWindowTest, SavePathFileAndFolder)
{
    MakeWindow();
    CDccRecvView& view = window->RecvView();
    CDccRecvTask* task = Offer(QStringLiteral("e.bin"), 1, 10, false);
    view.SelectIds({task->id});
    chosenPath = folder.Path("elsewhere/renamed.bin");
    view.RunCommand(kDccRecvChangeSavePath);
    EXPECT_EQ(askedSavePath, folder.Path("e.bin"));
    EXPECT_EQ(task->localName, u"renamed.bin");
    EXPECT_TRUE(task->folder.endsWith(u"\\elsewhere\\"));
    EXPECT_EQ(ItemOf(view, task->id)->text(0), u"renamed.bin");
    view.RunCommand(kDccRecvOpenFolder);
    view.SelectIds({});
    view.RunCommand(kDccRecvOpenFolder);
    EXPECT_EQ(opened, (QStringList{folder.Path("elsewhere/"), folder.Path(QString()) + u'/'}));
}

TEST_F(DccTaskWindowTest, ClosingHidesTheWindowAndKeepsItsLayout)
{
    settings.dccTaskLayout.rectangle = {40, 30, 640, 530};
    settings.dccTaskLayout.paneSize = 180;
    MakeWindow();
    EXPECT_FALSE(window->IsShown()); // made hidden
    EXPECT_EQ(window->RecvView().List()->columnWidth(7), 200);
    EXPECT_EQ(window->SendView().List()->columnCount(), 7);
    EXPECT_EQ(window->RecvView().List()->headerItem()->text(1), u"送信元");
    window->ToggleShown();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->Splitter().sizes().front(), 180);
    window->RecvView().List()->setColumnWidth(0, 123);
    window->SendView().List()->setColumnWidth(6, 77);
    window->ToggleShown();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(settings.dccTaskLayout.recvColumnWidths[0], 123);
    EXPECT_EQ(settings.dccTaskLayout.sendColumnWidths[6], 77);
    EXPECT_EQ(settings.dccTaskLayout.paneSize, 180);
    EXPECT_EQ(settings.dccTaskLayout.rectangle.right - settings.dccTaskLayout.rectangle.left, 600);
}

TEST_F(DccTaskWindowTest, NewRowsShowTheWindowAsTheSettingsSay)
{
    settings.dccRecv.showWindowOnNewTask = 0;
    settings.dccSend.showWindowOnNewTask = 1;
    MakeWindow();
    Offer(QStringLiteral("f.bin"), 1, 10, false);
    EXPECT_FALSE(window->IsShown());
    folder.WriteBytes("g.bin", "g");
    controller->Sends().AddTask(kServer, QStringLiteral("bob"), folder.Path("g.bin"));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->SendView().List()->topLevelItemCount(), 1);
}

// A receiver of one of our offers: connects to the port, reads the bytes and closes.
void ReceiveFrom(std::uint16_t port, int size, QByteArray& received)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        char buffer[4096];
        while (received.size() < size) {
            const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            received.append(buffer, int(count));
        }
    }
    ::close(fd);
}

TEST_F(DccTaskWindowTest, AFinishedSendLeavesTheListWhenTheSettingsSaySo)
{
    settings.dccSend.deleteFinishedTask = 1;
    const QByteArray bytes = Pattern(50000);
    folder.WriteBytes("k.bin", bytes);
    MakeWindow();
    CDccSendTask* task = controller->Sends().AddTask(kServer, QStringLiteral("bob"), folder.Path("k.bin"));
    window->SendView().SelectIds({task->id});
    window->SendView().RunCommand(kDccSendStart);
    ASSERT_NE(task->port, 0);
    QByteArray received;
    std::thread receiver(ReceiveFrom, task->port, int(bytes.size()), std::ref(received));
    const bool gone = WaitUntil(
        [&] { return controller->Sends().Rows().empty() && window->SendView().List()->topLevelItemCount() == 0; });
    receiver.join();
    ASSERT_TRUE(gone);
    EXPECT_EQ(received, bytes);
    EXPECT_EQ(results.lines, QStringList{"SENDSUCCESS bob \"k.bin\" "});
    EXPECT_EQ(notifications.SoundsOf(kServer), std::vector<int>{kSoundDccSendSuccess});
}

TEST_F(DccTaskWindowTest, DestroyAllStopsAndDeletesEveryRow)
{
    ScriptedPeer held([](PeerConnection& connection) {
        connection.Write("x");
        connection.Hold();
    });
    MakeWindow();
    CDccRecvTask* running = Offer(QStringLiteral("h.bin"), held.Port(), 10, false);
    Offer(QStringLiteral("i.bin"), 1, 10, true);
    controller->Receives().StartTask(running);
    folder.WriteBytes("j.bin", "j");
    controller->Sends().AddTask(kServer, QStringLiteral("bob"), folder.Path("j.bin"));
    ASSERT_TRUE(WaitUntil([&] { return running->position == 1; }));
    EXPECT_TRUE(window->IsTimerActive());
    window->DestroyAll();
    EXPECT_TRUE(controller->Receives().Rows().empty());
    EXPECT_TRUE(controller->Sends().Rows().empty());
    EXPECT_EQ(window->RecvView().List()->topLevelItemCount(), 0);
    EXPECT_EQ(window->SendView().List()->topLevelItemCount(), 0);
    EXPECT_FALSE(window->IsTimerActive());
    EXPECT_EQ(counters.receives, 0);
}

} // namespace
