// The built client on a real X server, driven by real key and mouse input: it connects to a loopback
// ngircd and joins, logs what another client says, sends what is typed into its window, follows a
// click in the channel list, reconnects when the server comes back, and closes with its saves.

#include "x_display.h"
#include "list_rows.h"

#include "core/records/items_file.h"
#include "core/server_tree/item_kind.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"

#include "support/event_wait.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int kWaitMs = 20000;
const QString kChannel = QStringLiteral("#x11");
// The channel list's colours in this profile (0x00BBGGRR in the ini file): a background and an unread
// fill that nothing else on the screen has, and the usual selection.
constexpr unsigned kListBackground = 0xFFF4EC;
constexpr unsigned kListSelection = 0xD09C60;
constexpr unsigned kListUnread = 0xE0FFE0;

QRgb ScreenColour(unsigned colorRef)
{
    return qRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every log file under the folder, one after the other (a day's change starts a new file).
QString ReadLogFiles(const QString& folder)
{
    QString text;
    QDirIterator files(folder, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        text += ReadText(files.next());
    return text;
}

class X11Session : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QStringList missing = XDisplay::MissingServerTools();
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << missing.join(u' ').toStdString();
        ASSERT_TRUE(display.Start()) << display.Error().toStdString();
        ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
        WriteProfile();
    }

    void WriteProfile()
    {
        ASSERT_TRUE(QDir().mkpath(profile));
        const CSettings settings;
        CServerTree tree{settings};
        CServerItem server;
        server.name = QStringLiteral("Main");
        server.host = QStringLiteral("127.0.0.1");
        server.port = ngircd.Port();
        server.nickname = QStringLiteral("vx11");
        server.autoConnect = 1;
        server.quitMessage = QStringLiteral("closed under X");
        const ItemId item = tree.AddItem(kTreeRoot, server.name, kKindServerDisconnected, &server);
        CChannelItem channel;
        channel.name = kChannel;
        channel.autoJoin = 1;
        tree.AddItem(item, channel.name, kKindChannelJoinPending, &channel);
        ASSERT_TRUE(SaveItems(tree, profile + QStringLiteral("/items.ini")));

        const QString general = QStringLiteral("[Connect]\r\nReconnectInterval=1\r\n"
                                               "[LogFile]\r\nSavePath=%1\r\nChannelLog.Check=1\r\n"
                                               "[Theme.ChannelList]\r\nNormal.BackColor=0x%2\r\n"
                                               "Select.BackColor=0x%3\r\nUnread.BackColor=0x%4\r\n")
                                    .arg(logFolder)
                                    .arg(kListBackground, 6, 16, QChar(u'0'))
                                    .arg(kListSelection, 6, 16, QChar(u'0'))
                                    .arg(kListUnread, 6, 16, QChar(u'0'));
        folder.WriteBytes(QStringLiteral("profile/general.ini"), general.toUtf8());
    }

    void StartProgram()
    {
        program.setProcessEnvironment(display.ClientEnvironment());
        // A user name of this run's own, so that parallel runs do not meet at the profile lock.
        const QString user = QStringLiteral("User=x") + QFileInfo(folder.Path(QString())).fileName();
        program.start(QStringLiteral(VESKER_PROGRAM_FILE), {user, QStringLiteral("ProfilePath=") + profile});
        ASSERT_TRUE(program.waitForStarted());
    }

    // The peer's lines and the program's own output, for a failure message.
    std::string Seen(const IrcTestClient& client)
    {
        return (client.lines.join(u'\n') + QStringLiteral("\n--- vesker:\n") +
                QString::fromLocal8Bit(program.readAllStandardError()))
            .toStdString();
    }

    // The channel list's rows, once the screen shows at least the given number.
    std::vector<ListRow> ListRowsOnScreen(std::size_t atLeast, const std::function<bool(const std::vector<ListRow>&)>& ready)
    {
        std::vector<ListRow> rows;
        QImage screen;
        const bool found = WaitUntil(
            [&] {
                screen = display.GrabScreen();
                rows = FindListRows(screen, ListColours{ScreenColour(kListBackground), ScreenColour(kListSelection),
                                                        {ScreenColour(kListUnread)}});
                return rows.size() >= atLeast && ready(rows);
            },
            kWaitMs);
        // What the screen showed instead, for the failure.
        if (!found) {
            screen.save(QStringLiteral(VESKER_ARTIFACT_FOLDER "/vesker-e2e-unexpected.png"));
            rows.clear();
        }
        return rows;
    }

    XDisplay display;
    NgircdServer ngircd{NgircdServer::Options{}};
    TempFolder folder;
    const QString profile = folder.Path(QStringLiteral("profile"));
    const QString logFolder = folder.Path(QStringLiteral("logs"));
    QProcess program;
};

TEST_F(X11Session, JoinsLogsFollowsClickAndTypingReconnectsAndClosesWithTheSaves)
{
    IrcTestClient watcher;
    ASSERT_TRUE(watcher.Connect(ngircd.Port(), "watcher"));
    watcher.Send("JOIN #x11");
    ASSERT_TRUE(watcher.WaitFor("366"));

    StartProgram();
    ASSERT_TRUE(watcher.WaitForLine([](const QString& line) { return line.startsWith(u":vx11!") && line.contains(u" JOIN "); },
                                    {}, kWaitMs))
        << Seen(watcher);

    // The frame, found by its caption, which names the selected server; a first start gives it a
    // usable size rather than the least its contents need.
    qulonglong window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = display.FindWindow(program.processId(), QStringLiteral("Main"))) != 0; },
                          kWaitMs))
        << Seen(watcher);
    QString geometry;
    ASSERT_TRUE(display.XdoTool({QStringLiteral("getwindowgeometry"), QString::number(window)}, &geometry));
    const QImage screen = display.GrabScreen();
    ASSERT_FALSE(screen.isNull());
    {
        const QString size = geometry.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
        EXPECT_GE(size.section(u'x', 0, 0).toInt(), screen.width() / 2) << geometry.toStdString();
        EXPECT_GE(size.section(u'x', 1, 1).toInt(), screen.height() / 2) << geometry.toStdString();
    }

    // The other client's lines, ASCII and ISO-2022-JP, land in the channel's log file as text.
    watcher.Send("PRIVMSG #x11 :hello from the watcher");
    watcher.Send("PRIVMSG #x11 :\x1b$B$3$s$K$A$O\x1b(B watcher");
    EXPECT_TRUE(WaitUntil(
        [&] {
            watcher.Pump();
            const QString logged = ReadLogFiles(logFolder);
            return logged.contains(QStringLiteral("hello from the watcher")) &&
                   logged.contains(QStringLiteral("こんにちは watcher"));
        },
        kWaitMs))
        << ReadLogFiles(logFolder).toStdString();

    // A click on the channel's row in the channel list selects it: the caption names the channel.
    const std::vector<ListRow> rows =
        ListRowsOnScreen(2, [](const std::vector<ListRow>& found) { return found[0].selected && !found[1].selected; });
    ASSERT_GE(rows.size(), 2u) << "the server and its channel, the server selected";
    ASSERT_TRUE(display.XdoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(rows[1].inside.x()),
                                 QString::number(rows[1].inside.y()), QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(WaitUntil([&] { return display.WindowName(window).contains(kChannel); }, kWaitMs))
        << display.WindowName(window).toStdString();
    EXPECT_GE(ListRowsOnScreen(2, [](const std::vector<ListRow>& found) { return !found[0].selected && found[1].selected; })
                  .size(),
              2u)
        << "the selection moves to the clicked row";

    // Typing into the frame, whose focus is in the channel list now, goes to the input bar; Return sends
    // it to the selected channel.
    ASSERT_TRUE(display.XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    ASSERT_TRUE(display.XdoTool({QStringLiteral("type"), QStringLiteral("typed through X")}));
    ASSERT_TRUE(display.XdoTool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(watcher.WaitForLine(
        [](const QString& line) { return line.startsWith(u":vx11!") && line.endsWith(u"PRIVMSG #x11 :typed through X"); },
        {}, kWaitMs))
        << Seen(watcher);

    // The window as the user sees it after the join and the talk, kept beside the tests.
    EXPECT_TRUE(display.SaveScreen(QStringLiteral(VESKER_ARTIFACT_FOLDER "/vesker-e2e.png")));

    // The server goes and comes back on the same port: the client connects again and rejoins.
    ngircd.Stop();
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    IrcTestClient returning;
    ASSERT_TRUE(returning.Connect(ngircd.Port(), "watcher"));
    returning.Send("JOIN #x11");
    bool namesHoldTheClient = false;
    ASSERT_TRUE(returning.WaitForLine([](const QString& line) { return line.contains(u" 366 "); },
                                      [&](const QString& line) {
                                          if (line.contains(u" 353 ") && line.contains(u"vx11"))
                                              namesHoldTheClient = true;
                                      }));
    if (!namesHoldTheClient) {
        EXPECT_TRUE(returning.WaitForLine(
            [](const QString& line) { return line.startsWith(u":vx11!") && line.contains(u" JOIN "); }, {}, kWaitMs))
            << Seen(returning);
    }

    // A termination signal closes like the window's close: QUIT with the server's message, the saves, 0.
    program.terminate();
    EXPECT_TRUE(returning.WaitFor("closed under X", kWaitMs)) << Seen(returning);
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString windowFile = ReadText(profile + QStringLiteral("/window.ini"));
    EXPECT_TRUE(windowFile.contains(QStringLiteral("[MainWindow]")) && windowFile.contains(QStringLiteral("Placement=")))
        << windowFile.toStdString();
    EXPECT_TRUE(ReadText(profile + QStringLiteral("/general.ini")).contains(QStringLiteral("[Misc]")));
}

} // namespace
