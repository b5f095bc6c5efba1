// The local command channel against a real ngircd on 127.0.0.1: another program of the user hands a
// raw line to a registered server, past the plugins' send filter.

#include "app/local_command/local_command_codec.h"
#include "app/local_command/local_command_server.h"
#include "app/local_command/server_raw_line_sender.h"
#include "irc/connection/irc_socket.h"
#include "macro/plugin_host.h"

#include "support/event_wait.h"
#include "support/irc_connection_fakes.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"

#include <QFile>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

struct QuietHostLog : IPluginHostLog
{
    void AddEventLogLine(const QString&) override {}
};

// What the recorder plugin at path has seen.
QString RecorderLog(const QString& path)
{
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return QStringLiteral("(not loaded)");
    const auto log = reinterpret_cast<const char* (*)()>(::dlsym(module, "TestPluginLog"));
    QString text = QString::fromUtf8(log());
    ::dlclose(module);
    return text;
}

class LocalCommandE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ircd.Start()) << ircd.Error().toStdString();
        plugin = plugins.Path(QStringLiteral("recorder.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESKER_TEST_PLUGIN_DIR "/test_plugin_recorder.so"), plugin));
        host.LoadPlugins(plugins.Path(QString()), hostLog);
        ASSERT_EQ(host.PluginCount(), 1u);
        bed.lineFilter = &host;
        bed.Install();

        ASSERT_TRUE(watcher.Connect(ircd.Port(), "watcher"));
        watcher.Send("JOIN #local");
        ASSERT_TRUE(watcher.WaitFor(" 366 "));
        server = bed.AddServer(ircd.Port());
        FindIrcSocket(bed.Tree(), server)->Connect();
        ASSERT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerRegistered; }));

        ::chmod(QFile::encodeName(runtime.Path(QString())).constData(), 0700);
        ASSERT_TRUE(local.Listen(runtime.Path(QString()), QStringLiteral("tester")));
        client.connectToServer(local.SocketPath());
        ASSERT_TRUE(WaitUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
    }
    void TearDown() override { bed.Tree().DeleteAllItems(); }

    QByteArray Ask(ItemId id, const QString& line)
    {
        client.write(EncodeLocalCommand(id, line));
        WaitUntil([&] { return client.bytesAvailable() >= 4 || client.state() != QLocalSocket::ConnectedState; });
        return client.read(4);
    }

    NgircdServer ircd{{}};
    TempFolder plugins;
    QString plugin;
    QuietHostLog hostLog;
    IrcConnectionTestBed bed;
    CPluginHost host{bed.Tree()};
    IrcTestClient watcher;
    ItemId server = kNoItem;
    TempFolder runtime;
    CServerRawLineSender sender{bed.Tree()};
    CLocalCommandServer local{sender};
    QLocalSocket client;
};

TEST_F(LocalCommandE2e, ALineForARegisteredServerIsSentPastThePluginsAsOneCommand)
{
    EXPECT_EQ(Ask(server, QStringLiteral("JOIN #local\r\nPRIVMSG #local :smuggled")), EncodeLocalCommandReply(true));
    ASSERT_TRUE(
        watcher.WaitForLine([](const QString& line) { return line.startsWith(u":n!") && line.contains(u" JOIN "); }));
    EXPECT_FALSE(RecorderLog(plugin).contains(QStringLiteral("JOIN #local")));

    // A line the user sends goes through the plugin, and comes after the JOIN: the cut-off rest of the
    // message never reached the server.
    FindIrcSocket(bed.Tree(), server)->Send(u"PRIVMSG #local :typed");
    ASSERT_TRUE(watcher.WaitFor("PRIVMSG #local :typed"));
    EXPECT_TRUE(RecorderLog(plugin).contains(QStringLiteral("PRIVMSG #local :typed")));
    EXPECT_FALSE(watcher.lines.join(u'\n').contains(QStringLiteral("smuggled")));
}

TEST_F(LocalCommandE2e, AnIdThatIsNoServerOfTheTreeSendsNothing)
{
    CChannelItem record;
    record.name = QStringLiteral("#local");
    const ItemId channel = bed.Tree().AddItem(server, record.name, kKindChannelNotJoined, &record);
    for (const ItemId id : {ItemId(server + 1000), channel, kNoItem}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Ask(id, QStringLiteral("PRIVMSG #local :not for you")), EncodeLocalCommandReply(false));
    }
    // An empty line is not sent either.
    EXPECT_EQ(Ask(server, QStringLiteral("\r\nPRIVMSG #local :after a line end")), EncodeLocalCommandReply(false));

    FindIrcSocket(bed.Tree(), server)->Send(u"PRIVMSG #local :marker");
    ASSERT_TRUE(watcher.WaitFor("PRIVMSG #local :marker"));
    EXPECT_FALSE(watcher.lines.join(u'\n').contains(QStringLiteral("not for you")));
    EXPECT_FALSE(watcher.lines.join(u'\n').contains(QStringLiteral("after a line end")));
}

TEST_F(LocalCommandE2e, AnOverlongMessageIsRefusedAndEndsTheClient)
{
    const QString line = QStringLiteral("PRIVMSG #local :") + QString(4096, u'x');
    EXPECT_TRUE(Ask(server, line).isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }));
    FindIrcSocket(bed.Tree(), server)->Send(u"PRIVMSG #local :marker");
    ASSERT_TRUE(watcher.WaitFor("PRIVMSG #local :marker"));
    EXPECT_FALSE(watcher.lines.join(u'\n').contains(QStringLiteral("xxxx")));
}

} // namespace
