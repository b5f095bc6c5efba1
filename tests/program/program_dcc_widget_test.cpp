// The program's DCC side against a peer on a loopback ngircd: its offers reach the transfer lists and
// the transfer window, an accepted file arrives, a chat offer opens a chat item that carries lines both
// ways, and the close stops what is running.

#include "app/frame/main_frame.h"
#include "core/server_tree/item_kind.h"
#include "dcc/chat/dcc_chats.h"
#include "dcc/window/dcc_task_commands.h"
#include "dcc/window/dcc_task_controller.h"
#include "dcc/window/dcc_task_views.h"
#include "dcc/window/dcc_task_window.h"
#include "platform/wide_format.h"
#include "res/string_table.h"
#include "routing/engine.h"
#include "view/log_view/log_buffer.h"
#include "view/main_view/main_view.h"

#include "program/program_test_bed.h"

#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/scripted_peer.h"

#include "app/user_list/user_list.h"
#include "app/user_list/user_list_item_model.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>

namespace {

constexpr std::uint16_t kViewDccTask = 32984;

// A file sender: the first half, then, once released, the rest; it keeps the connection until the
// receiver closes it.
struct HalfThenRest
{
    explicit HalfThenRest(QByteArray bytes) : data(std::move(bytes)), released(release.get_future().share()) {}

    ScriptedPeer::Script Script()
    {
        return [this](PeerConnection& connection) {
            connection.Write(data.left(data.size() / 2));
            if (released.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
                return;
            connection.Write(data.mid(data.size() / 2));
            connection.WaitClosed(20000);
        };
    }

    QByteArray data;
    std::promise<void> release;
    std::shared_future<void> released;
};

class ProgramDccTest : public ProgramTest
{
protected:
    void SetUp() override { ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString(); }

    // The program with these general settings, on the loopback server with its channel joined, and a
    // peer on the same server.
    void StartJoined(const QByteArray& general)
    {
        WriteGeneral(general);
        dialogs.answers = CSetupAnswers{QStringLiteral("127.0.0.1:%1").arg(ngircd.Port()), QStringLiteral("vtest"),
                                        QStringLiteral("#room")};
        program.emplace(Options(dialogs));
        ASSERT_TRUE(program->Start());
        tree = &program->Engine().Tree();
        server = tree->GetRootItems().front();
        const ItemId channel = FindChild(*tree, server, QStringLiteral("#room"));
        ASSERT_TRUE(WaitUntil([&] { return tree->GetItemKind(channel) == kKindChannelJoined; }, 15000));
        ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer"));
        // In the channel, so that the program sees the peer's nick changes.
        peer.Send("JOIN #room");
        ASSERT_TRUE(peer.WaitFor("366"));
    }

    // Runs the loop, taking the peer's lines, until the condition holds.
    bool Until(const std::function<bool()>& condition, int timeoutMs = 15000)
    {
        return peer.PumpUntil(condition, timeoutMs);
    }

    void OfferFile(const QByteArray& name, std::uint16_t port, qsizetype size)
    {
        peer.Send("PRIVMSG vtest :\x01"
                  "DCC SEND " +
                  name + " 2130706433 " + QByteArray::number(port) + ' ' + QByteArray::number(size) + '\x01');
    }

    // Files go into the folder "received" of the test, made by the first receive.
    QByteArray General(int actionOnRequest) const
    {
        return "[DccRecv]\r\nSavePath=" + folder.Path(QStringLiteral("received")).toUtf8() +
               "\r\nActionOnRequest=" + QByteArray::number(actionOnRequest) + "\r\n";
    }

    CDccTaskController& Controller() { return *program->Dcc().Controller(); }
    CDccTaskWindow& Window() { return *program->Dcc().TaskWindow(); }
    CDccRecvTask* FirstReceive()
    {
        const auto& rows = Controller().Receives().Rows();
        return rows.empty() ? nullptr : rows.front().get();
    }
    QString TransferText(int sends, int receives) const
    {
        return FormatString(LoadResourceString(61462), sends, receives);
    }

    NgircdServer ngircd{NgircdServer::Options{}};
    AnsweringDialogs dialogs;
    IrcTestClient peer;
    std::optional<CProgram> program;
    CServerTree* tree = nullptr;
    ItemId server = kNoItem;
};

TEST_F(ProgramDccTest, AFileOfferLandsInTheReceiveListAndTheWindowShowsItsRow)
{
    StartJoined(General(0));
    ASSERT_FALSE(Window().IsShown());
    EXPECT_FALSE(program->Frame()->IsCommandChecked(kViewDccTask));

    OfferFile("report.txt", 4000, 1234);
    ASSERT_TRUE(Until([&] { return FirstReceive() != nullptr; }));
    const CDccRecvTask& task = *FirstReceive();
    EXPECT_EQ(task.nick, QStringLiteral("peer"));
    EXPECT_EQ(task.server, server);
    EXPECT_EQ(task.localName, QStringLiteral("report.txt"));
    EXPECT_EQ(task.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(task.port, 4000);
    EXPECT_EQ(task.size, 1234u);
    EXPECT_EQ(task.state.load(), kDccIdle); // not accepted: the user starts it

    // The window came up for the new row, which it shows.
    QTreeWidget* list = Window().RecvView().List();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("report.txt"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("peer"));
    EXPECT_TRUE(Window().IsShown());
    EXPECT_TRUE(program->Frame()->IsCommandChecked(kViewDccTask));

    // The window as the user sees it, kept beside the tests.
    Window().resize(700, 500);
    EXPECT_TRUE(Window().grab().toImage().save(QDir::current().filePath(QStringLiteral("program_dcc_window.png"))));

    // View.DccTask hides and shows it.
    ASSERT_TRUE(program->Frame()->ExecuteCommand(kViewDccTask));
    EXPECT_FALSE(Window().IsShown());
    EXPECT_FALSE(program->Frame()->IsCommandChecked(kViewDccTask));
    ASSERT_TRUE(program->Frame()->ExecuteCommand(kViewDccTask));
    EXPECT_TRUE(Window().IsShown());

    // The sender's new nick follows into the row.
    peer.Send("NICK peer2");
    ASSERT_TRUE(Until([&] { return FirstReceive()->nick == QStringLiteral("peer2"); }));
    EXPECT_TRUE(Until([&] { return list->topLevelItem(0)->text(1) == QStringLiteral("peer2"); }));
}

TEST_F(ProgramDccTest, AnAcceptedFileArrivesAndTheStatusBarCountsItWhileItRuns)
{
    QByteArray bytes(200000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    HalfThenRest sender(bytes);
    ScriptedPeer listener(sender.Script());
    StartJoined(General(1));
    EXPECT_EQ(program->Frame()->TransferPane()->text(), TransferText(0, 0));

    OfferFile("data.bin", listener.Port(), bytes.size());
    ASSERT_TRUE(Until([&] {
        const CDccRecvTask* task = FirstReceive();
        return task && task->position.load() == std::uint64_t(bytes.size() / 2);
    })) << (FirstReceive() ? FirstReceive()->state.load() : -1)
        << ' ' << (FirstReceive() ? FirstReceive()->position.load() : 0);
    EXPECT_TRUE(Until([&] { return program->Frame()->TransferPane()->text() == TransferText(0, 1); }))
        << program->Frame()->TransferPane()->text().toStdString();

    sender.release.set_value();
    ASSERT_TRUE(Until([&] { return FirstReceive()->state.load() == kDccDone; }));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("received/data.bin")), bytes);
    EXPECT_TRUE(Until([&] { return program->Frame()->TransferPane()->text() == TransferText(0, 0); }));
}

TEST_F(ProgramDccTest, AResumedReceiveAsksThePeerAndGoesOnFromItsAnswer)
{
    QByteArray bytes(100000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 3);
    QDir().mkpath(folder.Path(QStringLiteral("received")));
    folder.WriteBytes(QStringLiteral("received/_incomplete_rest.bin"), bytes.left(30000));
    ScriptedPeer sender([&bytes](PeerConnection& connection) {
        connection.Write(bytes.mid(30000));
        connection.WaitClosed(20000);
    });
    StartJoined(General(0));
    OfferFile("rest.bin", sender.Port(), bytes.size());
    ASSERT_TRUE(Until([&] { return FirstReceive() != nullptr; }));
    CDccRecvTask& task = *FirstReceive();

    // The window's resume command on the row.
    Window().RecvView().SelectIds({task.id});
    Window().RecvView().RunCommand(kDccRecvResume);
    EXPECT_EQ(task.state.load(), kDccResumeRequested);
    const QByteArray port = QByteArray::number(sender.Port());
    ASSERT_TRUE(peer.WaitFor("PRIVMSG peer :\x01"
                             "DCC RESUME rest.bin " +
                             port + " 30000\x01"));
    peer.Send("PRIVMSG vtest :\x01"
              "DCC ACCEPT rest.bin " +
              port + " 30000\x01");
    ASSERT_TRUE(Until([&] { return task.state.load() == kDccDone; }));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("received/rest.bin")), bytes);
}

TEST_F(ProgramDccTest, ClosingTheProgramStopsARunningTransfer)
{
    const QByteArray bytes(100000, 'x');
    HalfThenRest sender(bytes);
    ScriptedPeer listener(sender.Script());
    StartJoined(General(1));
    OfferFile("held.bin", listener.Port(), bytes.size());
    ASSERT_TRUE(Until([&] {
        const CDccRecvTask* task = FirstReceive();
        return task && task->position.load() == std::uint64_t(bytes.size() / 2);
    }));

    ASSERT_TRUE(program->Frame()->close());
    EXPECT_EQ(program->Dcc().RunningReceives(), 0);
    EXPECT_EQ(program->Dcc().TaskWindow(), nullptr);
    EXPECT_FALSE(program->Dcc().IsShown());
    program.reset();
    // What had come stays for a later resume; the file was never completed.
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("received/_incomplete_held.bin")), bytes.left(bytes.size() / 2));
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("received/held.bin"))));
    sender.release.set_value(); // its rest meets a closed connection
}

TEST_F(ProgramDccTest, AChatOfferOpensAChatItemWhoseLinesReachThePeer)
{
    std::promise<QByteArray> typed;
    std::shared_future<QByteArray> typedLine = typed.get_future().share();
    ScriptedPeer chatPeer([&typed](PeerConnection& connection) {
        connection.Write("hello vtest\r\n");
        typed.set_value(connection.ReadLine(20000));
        connection.WaitClosed(20000);
    });
    StartJoined("[DccChat]\r\nAction=1\r\nActivate=1\r\n");

    peer.Send("PRIVMSG vtest :\x01"
              "DCC CHAT chat 2130706433 " +
              QByteArray::number(chatPeer.Port()) + '\x01');
    ItemId chat = kNoItem;
    ASSERT_TRUE(Until([&] {
        chat = FindChild(*tree, server, QStringLiteral("@peer"));
        return chat != kNoItem && tree->GetItemKind(chat) == kKindDccChatConnected;
    }));
    EXPECT_EQ(tree->GetSelectedItem(), chat);
    CMainView& view = *program->Frame()->MainView();
    EXPECT_TRUE(Until([&] {
        const CLogBuffer* buffer = view.Buffer(chat);
        return buffer && !buffer->lines.isEmpty() && buffer->lines.back().contains(QStringLiteral("hello vtest"));
    }));

    // What the user types into the input bar goes to the peer.
    view.InputEdit()->setText(QStringLiteral("line to peer"));
    view.Submit(0);
    ASSERT_TRUE(Until([&] { return typedLine.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(typedLine.get(), QByteArray("line to peer\r\n"));
}

TEST_F(ProgramDccTest, AFileDroppedOnAUserIsOfferedAndSentFromTheResumedPosition)
{
    const std::uint16_t port = FindFreePort();
    StartJoined("[DccCtcp]\r\nMyAddress=127.0.0.1\r\nPort.Begin=" + QByteArray::number(port) +
                "\r\nPort.End=" + QByteArray::number(port + 20) + "\r\n");
    QByteArray bytes(100000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 11);
    QDir().mkpath(folder.Path(QStringLiteral("send")));
    folder.WriteBytes(QStringLiteral("send/photo one.bin"), bytes);

    // The file dropped on the peer's row of the user list.
    CUserList& users = *program->Frame()->UserList();
    ASSERT_TRUE(Until([&] { return users.ItemModel().RowOf(QStringLiteral("peer")) >= 0; }));
    QAbstractItemView& view = *users.CurrentView();
    const QPoint at = view.visualRect(view.model()->index(users.ItemModel().RowOf(QStringLiteral("peer")), 0)).center();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(folder.Path(QStringLiteral("send/photo one.bin")))});
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    ASSERT_TRUE(drop.isAccepted());
    ASSERT_EQ(Controller().Sends().Rows().size(), 1u);
    const CDccSendTask& task = *Controller().Sends().Rows().front();
    EXPECT_EQ(task.nick, QStringLiteral("peer"));
    EXPECT_EQ(Window().SendView().List()->topLevelItemCount(), 1);
    EXPECT_TRUE(Window().IsShown());

    // The offer reaches the peer on the server; the peer asks to resume, and the answer confirms it.
    const QRegularExpression offer(QStringLiteral("DCC SEND photo_one\\.bin 2130706433 (\\d+) 100000\x01"));
    std::uint16_t offered = 0;
    ASSERT_TRUE(peer.WaitForLine(
        [&](const QString& line) {
            const QRegularExpressionMatch match = offer.match(line);
            offered = match.hasMatch() ? std::uint16_t(match.captured(1).toUInt()) : 0;
            return offered != 0;
        },
        {}, 15000));
    EXPECT_EQ(task.port, offered);
    peer.Send("PRIVMSG vtest :\x01"
              "DCC RESUME photo_one.bin " +
              QByteArray::number(offered) + " 40000\x01");
    ASSERT_TRUE(peer.WaitFor("DCC ACCEPT photo_one.bin " + QByteArray::number(offered) + " 40000\x01", 15000));

    // The peer takes the rest of the file.
    const int fd = ConnectToLoopback(offered);
    ASSERT_GE(fd, 0);
    QByteArray received;
    EXPECT_TRUE(Until([&] {
        char buffer[65536];
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0)
            received.append(buffer, count);
        return received.size() >= bytes.size() - 40000;
    }));
    ::close(fd);
    EXPECT_EQ(received, bytes.mid(40000));
    EXPECT_TRUE(Until([&] { return task.state.load() == kDccDone; }));
}

} // namespace
