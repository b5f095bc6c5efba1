// The program's frame commands as the user popup menu and the macros' MENU word reach them, against a
// real server (ngircd on loopback).

#include "app/frame/commands/frame_command_ids.h"
#include "app/frame/frame_services.h"
#include "app/frame/main_frame.h"
#include "core/popup_menu_item.h"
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

#include <optional>

namespace {

CPopupMenuItem Entry(const QString& command, const QString& param1, const QString& param2)
{
    CPopupMenuItem entry;
    entry.caption = command;
    entry.action.command = command;
    entry.action.param1 = param1;
    entry.action.param2 = param2;
    return entry;
}

TEST(ProgramCommands, PopupMenuEntriesRunTheirActionsAndMenuWordsPassTheRules)
{
    NgircdServer ngircd{NgircdServer::Options{}};
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    TempFolder folder;
    QDir().mkpath(folder.Path(QStringLiteral("run")));
    QFile::setPermissions(folder.Path(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    AnsweringDialogs wizard;
    wizard.answers = CSetupAnswers{QStringLiteral("127.0.0.1:%1").arg(ngircd.Port()), QStringLiteral("vtest"),
                                   QStringLiteral("#room")};
    AnsweringQuestions questions;
    CRecordingSoundService sounds;
    CProgramOptions options;
    options.programFolder = folder.Path(QStringLiteral("program"));
    options.commandLine.hasProfilePath = true;
    options.commandLine.profilePath = folder.Path(QStringLiteral("profile"));
    options.userName = QStringLiteral("tester");
    options.runtimeFolder = folder.Path(QStringLiteral("run"));
    options.dialogs = &wizard;
    options.questions = &questions;
    options.soundService = &sounds;
    CProgram program(options);
    ASSERT_TRUE(program.Start());
    CServerTree& tree = program.Engine().Tree();
    const ItemId channel = tree.GetSelectedItem();
    ASSERT_TRUE(WaitUntil([&] { return tree.GetItemKind(channel) == kKindChannelJoined; }, 15000));
    IrcTestClient peer;
    ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer"));
    peer.Send("JOIN #room");
    ASSERT_TRUE(peer.WaitFor("366"));

    program.Settings().popupMenu = {
        Entry(QStringLiteral("Topic"), QStringLiteral("%a"), QStringLiteral("from the menu")),
        Entry(QStringLiteral("menu"), {}, QStringLiteral("0,16")), // Server.Delete: not while connected
        Entry(QStringLiteral("menu"), {}, QStringLiteral("0,1")),  // Server.Disconnect
    };
    CMainFrame& frame = *program.Frame();
    ASSERT_TRUE(frame.ExecuteCommand(kCmdPopupMenuFirst));
    EXPECT_TRUE(peer.WaitFor("TOPIC #room :from the menu"));

    ASSERT_FALSE(frame.IsCommandEnabled(kCmdServerDelete));
    ASSERT_TRUE(frame.ExecuteCommand(kCmdPopupMenuFirst + 1));
    ASSERT_TRUE(frame.ExecuteCommand(kCmdPopupMenuFirst + 2));
    EXPECT_TRUE(peer.WaitFor("QUIT"));
    EXPECT_EQ(tree.GetRootItems().size(), 1u) << "the disabled command did nothing";
    EXPECT_TRUE(
        WaitUntil([&] { return tree.GetItemKind(tree.GetServerItem(channel)) == kKindServerDisconnected; }, 15000));
    program.CloseWithoutAsking();
}

} // namespace
