// The program's local command socket: another program of the user makes a connected server join.

#include "app/frame/frame_services.h"
#include "app/local_command/local_command_codec.h"
#include "core/server_tree/item_kind.h"
#include "program/program.h"
#include "routing/engine.h"

#include "program_test_bed.h"
#include "support/event_wait.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <optional>

namespace {

TEST(ProgramLocalCommands, AnotherProgramOfTheUserMakesAServerJoin)
{
    NgircdServer ngircd{NgircdServer::Options{}};
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    TempFolder folder;
    const QString run = folder.Path(QStringLiteral("run"));
    QDir().mkpath(run);
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    AnsweringDialogs dialogs;
    dialogs.answers = CSetupAnswers{QStringLiteral("127.0.0.1:%1").arg(ngircd.Port()), QStringLiteral("vtest"),
                                    QStringLiteral("#room")};
    AnsweringQuestions questions;
    CRecordingSoundService sounds;
    CProgramOptions options;
    options.programFolder = folder.Path(QStringLiteral("program"));
    options.commandLine.hasProfilePath = true;
    options.commandLine.profilePath = folder.Path(QStringLiteral("profile"));
    options.userName = QStringLiteral("tester");
    options.runtimeFolder = run;
    options.dialogs = &dialogs;
    options.questions = &questions;
    options.soundService = &sounds;
    CProgram program(options);
    ASSERT_TRUE(program.Start());
    CServerTree& tree = program.Engine().Tree();
    ASSERT_EQ(tree.GetRootItems().size(), 1u);
    const ItemId server = tree.GetRootItems().front();
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(server) == kKindServerRegistered; }, 15000));

    IrcTestClient peer;
    ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer"));
    peer.Send("JOIN #other");
    ASSERT_TRUE(peer.WaitFor(" 366 "));

    QLocalSocket client;
    client.connectToServer(QDir(run).filePath(QStringLiteral("VeskerCommand:tester")));
    ASSERT_TRUE(WaitUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
    client.write(EncodeLocalCommand(server, QStringLiteral("JOIN #other")));
    ASSERT_TRUE(WaitUntil([&] { return client.bytesAvailable() >= 4; }));
    EXPECT_EQ(client.read(4), EncodeLocalCommandReply(true));
    EXPECT_TRUE(
        peer.WaitForLine([](const QString& line) { return line.startsWith(u":vtest!") && line.contains(u" JOIN "); }));

    client.write(EncodeLocalCommand(server + 1, QStringLiteral("JOIN #nowhere")));
    ASSERT_TRUE(WaitUntil([&] { return client.bytesAvailable() >= 4; }));
    EXPECT_EQ(client.read(4), EncodeLocalCommandReply(false));
}

} // namespace
