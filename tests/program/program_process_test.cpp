// The built client as a process: its command line, a start on a profile whose server connects and
// joins, and the termination signal that closes it with the saves.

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
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ProgramProcess : public ::testing::Test
{
protected:
    void Start(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VESKER_PROGRAM_FILE), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    // A user name of this test's own, so that parallel runs do not meet at the profile lock.
    QString UserArgument() const { return QStringLiteral("User=t") + QFileInfo(folder.Path(QString())).fileName(); }

    TempFolder folder;
    QProcess process;
};

TEST_F(ProgramProcess, UnknownArgumentIsRefusedWithExitCodeTwo)
{
    Start({QStringLiteral("Profile=/tmp/x")});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("Profile=/tmp/x"))) << error.toStdString();
}

TEST_F(ProgramProcess, UserNameThatCannotNameAFolderIsRefused)
{
    Start({QStringLiteral("User=.."), QStringLiteral("ProfilePath=") + folder.Path(QStringLiteral("p"))});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("p"))));
}

TEST_F(ProgramProcess, TerminatedDuringTheWizardEndsItAndClosesWithTheSaves)
{
    const QString profile = folder.Path(QStringLiteral("profile"));
    Start({UserArgument(), QStringLiteral("ProfilePath=") + profile});
    // The profile's folders are made after the handlers are in place.
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(profile + QStringLiteral("/macro/file")); }, 20000));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(ReadText(profile + QStringLiteral("/window.ini")).contains(QStringLiteral("[MainWindow]")));
    EXPECT_FALSE(QFile::exists(profile + QStringLiteral("/items.ini")));
}

TEST_F(ProgramProcess, StartsOnTheProfileJoinsAndSavesWhenTerminated)
{
    NgircdServer ngircd{NgircdServer::Options{}};
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    const QString profile = folder.Path(QStringLiteral("profile"));
    ASSERT_TRUE(QDir().mkpath(profile));
    {
        const CSettings settings;
        CServerTree tree{settings};
        CServerItem server;
        server.name = QStringLiteral("Main");
        server.host = QStringLiteral("127.0.0.1");
        server.port = ngircd.Port();
        server.nickname = QStringLiteral("vproc");
        server.autoConnect = 1;
        server.quitMessage = QStringLiteral("leaving now");
        const ItemId item = tree.AddItem(kTreeRoot, server.name, kKindServerDisconnected, &server);
        CChannelItem channel;
        channel.name = QStringLiteral("#proc");
        channel.autoJoin = 1;
        tree.AddItem(item, channel.name, kKindChannelJoinPending, &channel);
        ASSERT_TRUE(SaveItems(tree, profile + QStringLiteral("/items.ini")));
    }

    IrcTestClient peer;
    ASSERT_TRUE(peer.Connect(ngircd.Port(), "watcher"));
    peer.Send("JOIN #proc");
    ASSERT_TRUE(peer.WaitFor("366"));
    Start({UserArgument(), QStringLiteral("-ProfilePath=") + profile});
    ASSERT_TRUE(peer.WaitFor(":vproc!", 20000)) << peer.lines.join(u'\n').toStdString();
    EXPECT_TRUE(peer.lines.back().contains(QStringLiteral("JOIN"))) << peer.lines.back().toStdString();

    // SIGTERM: the close without a question, QUIT with the server's quit message, the saves, exit 0.
    process.terminate();
    ASSERT_TRUE(peer.WaitFor("leaving now", 20000)) << peer.lines.join(u'\n').toStdString();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(ReadText(profile + QStringLiteral("/window.ini")).contains(QStringLiteral("[MainWindow]")));
    const QString general = ReadText(profile + QStringLiteral("/general.ini"));
    EXPECT_TRUE(general.contains(QStringLiteral("[Misc]"))) << general.toStdString();
    EXPECT_TRUE(general.contains(QStringLiteral("[PopupMenu]"))) << general.toStdString();
    EXPECT_TRUE(ReadText(profile + QStringLiteral("/items.ini")).contains(QStringLiteral("#proc")));
}

} // namespace
