// The built client on a real X server, driven by real key and mouse input: it connects to a loopback
// ngircd and joins, logs what another client says, sends what is typed into its window, follows a
// click in the channel list, reconnects when the server comes back and closes with its saves; its exit
// question, the refusal of a second start and the first-run wizard are answered as a user would.

#include "list_rows.h"
#include "x_display.h"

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

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kWaitMs = 20000;
const QString kChannel = QStringLiteral("#x11");
// The caption of the program's message boxes.
const QString kBoxCaption = QStringLiteral("^Vesker$");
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

// The pixels of the area dark enough to be text.
int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

// The window stands in the middle of the area, as near as Qt places it without knowing the frame that
// a window manager would add.
void ExpectCentred(const QRect& window, const QRect& area)
{
    const QPoint offset = window.center() - area.center();
    EXPECT_LE(std::abs(offset.x()), area.width() / 10) << offset.x();
    EXPECT_LE(std::abs(offset.y()), area.height() / 10) << offset.y();
}

bool IsOwnLine(const QString& line, QStringView command, QStringView nick = u"vx11")
{
    return line.startsWith(QStringLiteral(":%1!").arg(nick)) && line.section(u' ', 1, 1) == command;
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
    }

    void TearDown() override
    {
        if (program.state() == QProcess::NotRunning)
            return;
        program.kill();
        program.waitForFinished();
    }

    // The channel of most runs, joined at the start.
    static std::vector<CChannelItem> JoinedChannel()
    {
        std::vector<CChannelItem> channels(1);
        channels[0].name = kChannel;
        channels[0].autoJoin = 1;
        return channels;
    }

    // Server "Main" on the ngircd, connected at the start, with the channels under it; channels are
    // logged.
    void WriteProfile(const std::vector<CChannelItem>& channels = JoinedChannel())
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
        for (CChannelItem channel : channels)
            tree.AddItem(item, channel.name, channel.autoJoin ? kKindChannelJoinPending : kKindChannelNotJoined,
                         &channel);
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

    // A client of the test in the channel.
    void JoinChannel(IrcTestClient& client, const QByteArray& channel = "#x11")
    {
        ASSERT_TRUE(client.Connect(ngircd.Port(), "watcher"));
        client.Send("JOIN " + channel);
        ASSERT_TRUE(client.WaitFor("366"));
    }

    // Starts the client and waits until the watcher in the channel sees it join; then finds its frame
    // by the caption, which names the selected server.
    void StartAndJoin(IrcTestClient& watcher)
    {
        Start(program);
        ASSERT_TRUE(WaitForOwnLine(watcher, u"JOIN")) << Seen(watcher);
        frame = WaitForWindow(QStringLiteral("Main"));
        ASSERT_NE(frame, 0u) << Seen(watcher);
    }

    void Start(QProcess& process)
    {
        QProcessEnvironment environment = display.ClientEnvironment();
        // A build with the leak checker: what the desktop's libraries keep is theirs.
        const QString leaks = environment.value(QStringLiteral("LSAN_OPTIONS"));
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           (leaks.isEmpty() ? QString() : leaks + u':') +
                               QStringLiteral("suppressions=" VESKER_X11_LEAK_SUPPRESSIONS));
        process.setProcessEnvironment(environment);
        // A user name of this run's own, so that parallel runs do not meet at the profile lock.
        const QString user = QStringLiteral("User=x") + QFileInfo(folder.Path(QString())).fileName();
        process.start(QStringLiteral(VESKER_PROGRAM_FILE), {user, QStringLiteral("ProfilePath=") + profile});
        ASSERT_TRUE(process.waitForStarted());
    }

    bool WaitForOwnLine(IrcTestClient& client, QStringView command, const QString& text = QString())
    {
        return client.WaitForLine([&](const QString& line) { return IsOwnLine(line, command) && line.contains(text); },
                                  {}, kWaitMs);
    }

    // The program's end, which the event loop of a wait may have seen already.
    bool WaitForExit() { return program.state() == QProcess::NotRunning || program.waitForFinished(kWaitMs); }

    // The program's visible window whose caption matches the pattern, once it is there; 0 if it never is.
    qulonglong WaitForWindow(const QString& namePattern) { return WaitForWindow(program, namePattern); }
    qulonglong WaitForWindow(const QProcess& process, const QString& namePattern)
    {
        qulonglong window = 0;
        WaitUntil([&] { return (window = display.FindWindow(process.processId(), namePattern)) != 0; }, kWaitMs);
        return window;
    }

    // The watcher's lines and the program's own output, for a failure message.
    std::string Seen(const IrcTestClient& client)
    {
        return (client.lines.join(u'\n') + QStringLiteral("\n--- vesker:\n") +
                QString::fromLocal8Bit(program.readAllStandardError()))
            .toStdString();
    }

    // The channel list's rows, once the screen shows rows that pass the test; none if it never does.
    std::vector<ListRow> WaitForListRows(const std::function<bool(const std::vector<ListRow>&)>& ready)
    {
        std::vector<ListRow> rows;
        QImage screen;
        const ListColours colours{
            ScreenColour(kListBackground), ScreenColour(kListSelection), {ScreenColour(kListUnread)}};
        const bool found = WaitUntil(
            [&] {
                screen = display.GrabScreen();
                rows = FindListRows(screen, colours);
                return ready(rows);
            },
            kWaitMs);
        if (found)
            return rows;
        // What the screen showed instead, for the failure.
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        screen.save(QStringLiteral(VESKER_ARTIFACT_FOLDER "/vesker-e2e-%1-unexpected.png").arg(name));
        return {};
    }

    // Opens the Server menu, the menu bar's first, with a click and picks its exit item by its
    // mnemonic once the menu is up; the question box that follows. (Alt+S is the settings' hot key.)
    qulonglong ChooseExit()
    {
        const QRect geometry = display.WindowGeometry(frame);
        if (!display.Click(geometry.topLeft() + QPoint(20, 8)))
            return 0;
        const bool menuUp = WaitUntil(
            [&] {
                const QList<qulonglong> windows = display.VisibleWindows(program.processId());
                return std::any_of(windows.begin(), windows.end(), [&](qulonglong window) { return window != frame; });
            },
            kWaitMs);
        if (!menuUp || !display.Keys({QStringLiteral("q")}))
            return 0;
        return WaitForWindow(kBoxCaption);
    }

    XDisplay display;
    NgircdServer ngircd{NgircdServer::Options{}};
    TempFolder folder;
    const QString profile = folder.Path(QStringLiteral("profile"));
    const QString logFolder = folder.Path(QStringLiteral("logs"));
    QProcess program;
    qulonglong frame = 0;
};

TEST_F(X11Session, JoinsLogsFollowsClickAndTypingReconnectsAndClosesWithTheSaves)
{
    WriteProfile();
    IrcTestClient watcher;
    JoinChannel(watcher);
    StartAndJoin(watcher);

    // A first start gives the frame a usable size rather than the least its contents need.
    const QImage screen = display.GrabScreen();
    ASSERT_FALSE(screen.isNull());
    const QRect geometry = display.WindowGeometry(frame);
    EXPECT_GE(geometry.width(), screen.width() / 2);
    EXPECT_GE(geometry.height(), screen.height() / 2);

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

    // A click on the channel's row in the channel list selects it: the caption names the channel and
    // the selection moves there.
    const std::vector<ListRow> rows =
        WaitForListRows([](const std::vector<ListRow>& found) { return found.size() == 2 && found[0].selected; });
    ASSERT_EQ(rows.size(), 2u) << "the server, selected, and its channel";
    ASSERT_TRUE(display.Click(rows[1].inside));
    EXPECT_TRUE(WaitUntil([&] { return display.WindowName(frame).contains(kChannel); }, kWaitMs))
        << display.WindowName(frame).toStdString();
    EXPECT_EQ(WaitForListRows([](const std::vector<ListRow>& found) {
                  return found.size() == 2 && !found[0].selected && found[1].selected;
              }).size(),
              2u);

    // Typing into the frame, whose focus is in the channel list now, goes to the input bar; Return sends
    // it to the selected channel.
    ASSERT_TRUE(display.Focus(frame));
    ASSERT_TRUE(display.Type(QStringLiteral("typed through X")));
    ASSERT_TRUE(display.Keys({QStringLiteral("Return")}));
    EXPECT_TRUE(WaitForOwnLine(watcher, u"PRIVMSG", QStringLiteral("#x11 :typed through X"))) << Seen(watcher);

    // The window as the user sees it after the join and the talk, kept beside the tests.
    EXPECT_TRUE(display.SaveScreen(QStringLiteral(VESKER_ARTIFACT_FOLDER "/vesker-e2e.png")));

    // The server goes and comes back on the same port: the client connects again and rejoins, before
    // or after the watcher is back in the channel.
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
        EXPECT_TRUE(WaitForOwnLine(returning, u"JOIN")) << Seen(returning);
    }

    // A termination signal closes like the window's close: QUIT with the server's message, the saves, 0.
    program.terminate();
    EXPECT_TRUE(WaitForOwnLine(returning, u"QUIT", QStringLiteral("closed under X"))) << Seen(returning);
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString windowFile = ReadText(profile + QStringLiteral("/window.ini"));
    EXPECT_TRUE(windowFile.contains(QStringLiteral("[MainWindow]")) &&
                windowFile.contains(QStringLiteral("Placement=")))
        << windowFile.toStdString();
    EXPECT_TRUE(ReadText(profile + QStringLiteral("/general.ini")).contains(QStringLiteral("[Misc]")));
}

TEST_F(X11Session, ExitFromTheMenuAsksInABoxWhereNoKeepsTheClientAndYesClosesIt)
{
    WriteProfile();
    IrcTestClient watcher;
    JoinChannel(watcher);
    StartAndJoin(watcher);

    // The question stands centred over the frame; Escape answers No.
    qulonglong box = ChooseExit();
    ASSERT_NE(box, 0u) << Seen(watcher);
    ExpectCentred(display.WindowGeometry(box), display.WindowGeometry(frame));
    ASSERT_TRUE(display.Focus(box));
    ASSERT_TRUE(display.Keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(WaitUntil([&] { return display.FindWindow(program.processId(), kBoxCaption) == 0; }, kWaitMs));

    // Still connected: a command typed now goes out, and no QUIT came before it.
    ASSERT_TRUE(display.Focus(frame));
    ASSERT_TRUE(display.Type(QStringLiteral("/PRIVMSG #x11 :still here")));
    ASSERT_TRUE(display.Keys({QStringLiteral("Return")}));
    EXPECT_TRUE(WaitForOwnLine(watcher, u"PRIVMSG", QStringLiteral("#x11 :still here"))) << Seen(watcher);
    for (const QString& line : watcher.lines)
        EXPECT_FALSE(IsOwnLine(line, u"QUIT")) << line.toStdString();

    // Yes closes: QUIT with the server's message, the saves, exit code 0.
    box = ChooseExit();
    ASSERT_NE(box, 0u) << Seen(watcher);
    ASSERT_TRUE(display.Focus(box));
    ASSERT_TRUE(display.Keys({QStringLiteral("alt+y")}));
    EXPECT_TRUE(WaitForOwnLine(watcher, u"QUIT", QStringLiteral("closed under X"))) << Seen(watcher);
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(ReadText(profile + QStringLiteral("/window.ini")).contains(QStringLiteral("[MainWindow]")));
}

TEST_F(X11Session, SecondStartOfTheUserIsRefusedInABoxThatSaysWhy)
{
    WriteProfile();
    Start(program);
    frame = WaitForWindow(QStringLiteral("Main"));
    ASSERT_NE(frame, 0u);

    QProcess second;
    Start(second);
    const qulonglong box = WaitForWindow(second, kBoxCaption);
    ASSERT_NE(box, 0u) << QString::fromLocal8Bit(second.readAllStandardError()).toStdString();
    const QRect geometry = display.WindowGeometry(box);
    // Once the box is drawn (mostly its light background), its text stands right of the icon, above
    // the button: the box's upper right quarter is not empty.
    const QRect textArea(geometry.center().x(), geometry.top(), geometry.width() / 2, geometry.height() / 2);
    QImage screen;
    EXPECT_TRUE(WaitUntil(
        [&] {
            screen = display.GrabScreen();
            return !screen.isNull() && DarkPixels(screen, geometry) < geometry.width() * geometry.height() / 2 &&
                   DarkPixels(screen, textArea) >= 30;
        },
        kWaitMs))
        << geometry.width() << "x" << geometry.height();
    ExpectCentred(geometry, screen.rect());

    // OK ends the second start with 0; the first goes on and closes with the saves as ever.
    ASSERT_TRUE(display.Focus(box));
    ASSERT_TRUE(display.Keys({QStringLiteral("Return")}));
    ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_NE(display.FindWindow(program.processId(), QStringLiteral("Main")), 0u);
    program.terminate();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(ReadText(profile + QStringLiteral("/window.ini")).contains(QStringLiteral("[MainWindow]")));
}

TEST_F(X11Session, FirstStartRunsTheWizardWhoseAnswersConnectAndJoin)
{
    IrcTestClient watcher;
    JoinChannel(watcher, "#wiz");
    Start(program);

    // The wizard's pages, answered with real keys: Return is Next (and Finish on the last page), Tab
    // goes from the server to the nickname and on to the channel.
    const qulonglong wizard = WaitForWindow(QStringLiteral(" 1/3$"));
    ASSERT_NE(wizard, 0u) << QString::fromLocal8Bit(program.readAllStandardError()).toStdString();
    const auto onPage = [&](const char* page) {
        return WaitUntil([&] { return display.WindowName(wizard).endsWith(QLatin1String(page)); }, kWaitMs);
    };
    ASSERT_TRUE(display.Focus(wizard));
    ASSERT_TRUE(display.Keys({QStringLiteral("Return")}));
    ASSERT_TRUE(onPage(" 2/3")) << display.WindowName(wizard).toStdString();
    ASSERT_TRUE(display.Keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(display.Type(QStringLiteral("127.0.0.1:%1").arg(ngircd.Port())));
    ASSERT_TRUE(display.Keys({QStringLiteral("Tab")}));
    ASSERT_TRUE(display.Type(QStringLiteral("vwiz")));
    ASSERT_TRUE(display.Keys({QStringLiteral("Tab")}));
    ASSERT_TRUE(display.Type(QStringLiteral("#wiz")));
    ASSERT_TRUE(display.Keys({QStringLiteral("Return")}));
    ASSERT_TRUE(onPage(" 3/3")) << display.WindowName(wizard).toStdString();
    ASSERT_TRUE(display.Keys({QStringLiteral("Return")}));

    // The answers connect at once and join the channel; the items they made are in the items file.
    EXPECT_TRUE(
        WaitUntil([&] { return display.FindWindow(program.processId(), QStringLiteral(" 3/3$")) == 0; }, kWaitMs));
    ASSERT_TRUE(watcher.WaitForLine([](const QString& line) { return IsOwnLine(line, u"JOIN", u"vwiz"); }, {}, kWaitMs))
        << Seen(watcher);
    const QString items = ReadText(profile + QStringLiteral("/items.ini"));
    EXPECT_TRUE(items.contains(QStringLiteral("#wiz")) && items.contains(QString::number(ngircd.Port())))
        << items.toStdString();
    program.terminate();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(X11Session, ChannelHotKeyCyclesThroughTheChannelsThatShareItInTreeOrder)
{
    // Ctrl+Shift+1: the key code of "1" with both modifiers, though X reports the shifted key as "!".
    constexpr int kCtrlShiftOne = 0x200 | 0x100 | 0x31;
    // The tree sorts channels by name: #x11 with the key, #x12 without, #x13 with it.
    std::vector<CChannelItem> channels = JoinedChannel();
    channels.resize(3);
    channels[1].name = QStringLiteral("#x12");
    channels[2].name = QStringLiteral("#x13");
    channels[0].hotKey = channels[2].hotKey = kCtrlShiftOne;
    WriteProfile(channels);
    IrcTestClient watcher;
    JoinChannel(watcher);
    StartAndJoin(watcher);

    ASSERT_TRUE(display.Focus(frame));
    for (const QString& selected : {kChannel, QStringLiteral("#x13"), kChannel}) {
        ASSERT_TRUE(display.Keys({QStringLiteral("ctrl+shift+1")}));
        EXPECT_TRUE(WaitUntil([&] { return display.WindowName(frame).contains(selected); }, kWaitMs))
            << selected.toStdString() << " <> " << display.WindowName(frame).toStdString();
    }
    // The key typed nothing: the next line sent holds only what is typed after it.
    ASSERT_TRUE(display.Type(QStringLiteral("after the keys")));
    ASSERT_TRUE(display.Keys({QStringLiteral("Return")}));
    QString sent;
    EXPECT_TRUE(watcher.WaitForLine(
        [&](const QString& line) {
            sent = line;
            return IsOwnLine(line, u"PRIVMSG");
        },
        {}, kWaitMs))
        << Seen(watcher);
    EXPECT_TRUE(sent.endsWith(u"PRIVMSG #x11 :after the keys")) << sent.toStdString();
}

} // namespace
