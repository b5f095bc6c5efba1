#include "app/frame/main_frame.h"
#include "core/server_tree/item_kind.h"
#include "program/program.h"
#include "res/string_table.h"
#include "routing/engine.h"

#include "view/log_view/log_buffer.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"

#include "program/program_test_bed.h"

#include "support/event_wait.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <optional>

namespace {

TEST_F(ProgramTest, EmptyProfileRunsTheWizardWhoseServerConnectsAndJoins)
{
    const QString logFolder = folder.Path(QStringLiteral("logs"));
    WriteGeneral("[LogFile]\r\nChannelLog.Check=1\r\nSavePath=" + logFolder.toUtf8() + "\r\n");
    NgircdServer ngircd{NgircdServer::Options{}};
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    AnsweringDialogs dialogs;
    dialogs.answers = CSetupAnswers{QStringLiteral("127.0.0.1:%1").arg(ngircd.Port()), QStringLiteral("vtest"),
                                    QStringLiteral("#room")};
    CProgram program(Options(dialogs));
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(dialogs.wizardRuns, 1);
    ASSERT_NE(program.Frame(), nullptr);
    EXPECT_TRUE(program.Frame()->isVisible());

    CServerTree& tree = program.Engine().Tree();
    ASSERT_EQ(tree.GetRootItems().size(), 1u);
    const ItemId server = tree.GetRootItems().front();
    EXPECT_EQ(tree.GetItemText(server), QStringLiteral("Main"));
    const ItemId channel = FindChild(tree, server, QStringLiteral("#room"));
    ASSERT_NE(channel, kNoItem);
    EXPECT_EQ(tree.GetSelectedItem(), channel);
    const QString items = ReadText(program.Paths().itemsFile);
    EXPECT_TRUE(items.contains(QStringLiteral("#room"))) << items.toStdString();

    // The answers connect at once and the channel is joined.
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(channel) == kKindChannelJoined; }, 15000));
    EXPECT_EQ(tree.GetItemKind(server), kKindServerRegistered);

    // Another user talks in the channel: the line reaches the selected channel's view.
    IrcTestClient peer;
    ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer"));
    peer.Send("JOIN #room");
    ASSERT_TRUE(peer.WaitFor("366"));
    peer.Send("PRIVMSG #room :hello from peer");
    EXPECT_TRUE(peer.PumpUntil([&] {
        const CLogBuffer* buffer = program.Frame()->MainView()->Buffer(channel);
        return buffer && !buffer->lines.isEmpty() && buffer->lines.back().contains(QStringLiteral("hello from peer"));
    }));
    // ... and the channel's log file.
    auto logged = [&logFolder] {
        QDirIterator files(logFolder, QDir::Files, QDirIterator::Subdirectories);
        QStringList found;
        while (files.hasNext()) {
            const QString path = files.next();
            if (ReadText(path).contains(QStringLiteral("hello from peer")))
                found << QDir(logFolder).relativeFilePath(path);
        }
        return found;
    };
    const QStringList logs = logged();
    ASSERT_EQ(logs.size(), 1) << logs.join(u' ').toStdString();
    EXPECT_TRUE(logs.front().startsWith(QStringLiteral("#room/"))) << logs.front().toStdString();

    // The window as the user sees it after the join, kept beside the tests.
    program.Frame()->resize(1000, 700);
    const QImage shot = program.Frame()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::current().filePath(QStringLiteral("program_window.png")));
}

TEST_F(ProgramTest, CancelledWizardLeavesAnEmptyTree)
{
    AnsweringDialogs dialogs;
    CProgram program(Options(dialogs));
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(dialogs.wizardRuns, 1);
    EXPECT_TRUE(program.Engine().Tree().GetRootItems().empty());
    EXPECT_FALSE(QFile::exists(program.Paths().itemsFile));
}

TEST_F(ProgramTest, SecondProcessOfTheUserIsRefusedWithOnceProfile)
{
    WriteGeneral("[Action]\r\nOnceProfile=1\r\n");
    AnsweringDialogs first;
    CProgram running(Options(first));
    ASSERT_TRUE(running.Start());

    AnsweringDialogs second;
    CProgram refused(Options(second));
    EXPECT_FALSE(refused.Start());
    ASSERT_EQ(second.refusals.size(), 1);
    EXPECT_EQ(second.refusals.front(), QStringLiteral("Vesker|") + LoadResourceString(61488));
    EXPECT_EQ(refused.Frame(), nullptr);
    EXPECT_EQ(second.wizardRuns, 0);
}

TEST_F(ProgramTest, SecondProcessRunsBesideTheFirstWithoutOnceProfile)
{
    WriteGeneral("[Action]\r\nOnceProfile=0\r\n");
    AnsweringDialogs first;
    CProgram running(Options(first));
    ASSERT_TRUE(running.Start());
    AnsweringDialogs second;
    CProgram beside(Options(second));
    EXPECT_TRUE(beside.Start());
    EXPECT_TRUE(second.refusals.isEmpty());
}

TEST_F(ProgramTest, CloseWritesTheWindowTheMiscSectionAndTheItems)
{
    AnsweringDialogs dialogs;
    dialogs.answers = CSetupAnswers{QStringLiteral("127.0.0.1:1"), QStringLiteral("vtest"), QStringLiteral("#room")};
    CProfilePaths paths;
    {
        CProgram program(Options(dialogs));
        ASSERT_TRUE(program.Start());
        paths = program.Paths();
        EXPECT_TRUE(program.Frame()->close());
        const QString window = ReadText(paths.windowFile);
        EXPECT_TRUE(window.contains(QStringLiteral("[MainWindow]"))) << window.toStdString();
        EXPECT_TRUE(ReadText(paths.generalFile).contains(QStringLiteral("[Misc]")));
    }
    // After the loop: the lists of general.ini; the items file still holds what the wizard made.
    EXPECT_TRUE(ReadText(paths.itemsFile).contains(QStringLiteral("#room")));
    const QString general = ReadText(paths.generalFile);
    EXPECT_TRUE(general.contains(QStringLiteral("[PopupMenu]"))) << general.toStdString();
    EXPECT_TRUE(general.contains(QStringLiteral("[Group]"))) << general.toStdString();
}

TEST_F(ProgramTest, EventViewShowsTheLogItShowedLastTime)
{
    WriteGeneral("[Misc]\r\nEventViewType=2\r\n");
    AnsweringDialogs dialogs;
    {
        CProgram program(Options(dialogs));
        ASSERT_TRUE(program.Start());
        EXPECT_EQ(program.Frame()->EventView()->Mode(), kEventLogUrl);
        program.Frame()->EventView()->SwitchLog(kEventLogUrl, kEventLogAll);
    }
    CProgram again(Options(dialogs));
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.Frame()->EventView()->Mode(), kEventLogAll);
}

TEST_F(ProgramTest, CloseWithQueryExitAsksAndNoKeepsRunning)
{
    WriteGeneral("[Action]\r\nQueryExit=1\r\n");
    AnsweringDialogs dialogs;
    CProgram program(Options(dialogs));
    ASSERT_TRUE(program.Start());
    questions.answer = false;
    EXPECT_FALSE(program.Frame()->close());
    EXPECT_EQ(questions.asked, QStringList{LoadResourceString(61515)});
    EXPECT_TRUE(program.Frame()->isVisible());
    EXPECT_FALSE(QFile::exists(program.Paths().windowFile));

    questions.answer = true;
    EXPECT_TRUE(program.Frame()->close());
    EXPECT_TRUE(QFile::exists(program.Paths().windowFile));
}

} // namespace
