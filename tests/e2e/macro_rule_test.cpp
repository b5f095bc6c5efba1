// Macro rules on a real connection to ngircd: a rule file in the profile's macro folder, loaded and named
// by the server item, answers "!hello" in a channel; a rule on the own typed line answers it too; and
// the lines that macros send fire no rules (a rule that would answer its own reply answers once).

#include "core/profile_paths.h"
#include "irc/connection/irc_socket.h"
#include "irc/dispatcher_test_bed.h" // the recording views, notifications, dialogs and DCC side
#include "macro/macro_engine.h"
#include "support/event_wait.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"
#include "support/temp_profile.h"
#include "support/test_attachment_maker.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class MacroRulesOnRealServer : public ::testing::Test
{
protected:
    MacroRulesOnRealServer()
    {
        paths = MakeProfilePaths(profile.Path(QStringLiteral("profile")), profile.Path(QStringLiteral("program")));
        QDir().mkpath(paths.macroFolder);
        QDir().mkpath(paths.macroFileFolder);
        maker.connection = [this](ItemId item) {
            return std::make_unique<CIrcSocket>(item, tree, settings.connect, engine.ConnectionServices());
        };
        CMacroServices services;
        services.output = &engine.Router();
        services.notifications = &notifications;
        macros = std::make_unique<CMacroEngine>(tree, &engine.Users(), settings, paths, services);
        engine.ConnectionServices().macros = macros.get();
    }

    ~MacroRulesOnRealServer() override
    {
        if (CIrcSocket* socket = FindIrcSocket(tree, server);
            socket && tree.GetItemKind(server) == kKindServerRegistered)
            socket->Send(u"QUIT :done");
        tree.DeleteAllItems();
    }

    void WriteRuleFile(const QString& name, const QByteArray& lines)
    {
        QFile file(paths.macroFolder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    bool Until(const std::function<bool()>& condition)
    {
        return peer.PumpUntil(condition);
    }
    std::string Trace() const { return peer.lines.join(u'\n').toStdString(); }

    TempFolder profile;
    CProfilePaths paths;
    CSettings settings = DispatcherTestSettings();
    CFormatTheme formats = DefaultFormatTheme();
    RecordingViews views;
    RecordingNotifications notifications;
    CTestAttachmentMaker maker;
    CEngine engine{settings, formats, views, notifications, {}, &maker};
    CServerTree& tree = engine.Tree();
    std::unique_ptr<CMacroEngine> macros;
    NgircdServer ngircd{NgircdServer::Options{}};
    IrcTestClient peer;
    ItemId server = kNoItem;
};

TEST_F(MacroRulesOnRealServer, RuleAnswersInTheChannel)
{
    ASSERT_TRUE(ngircd.Start()) << ngircd.Error().toStdString();
    // enabled, event, sender, channel, text, own, sender status, command, param1, param2, probability, stop
    WriteRuleFile(QStringLiteral("greet.cmf"),
                  "1\tPRIVMSG\t-%me\t#room\t!hello\t0\t0\tRaw\t\tPRIVMSG %c :hello %n\t100\t0\r\n"
                  "1\tPRIVMSG\t%me\t#room\t!mine *\t0\t0\tSend\t%c\tyou typed %m\t100\t0\r\n"
                  "1\tPRIVMSG\t\t#room\t!echo*\t0\t0\tRaw\t\tPRIVMSG %c :!echo again\t100\t0\r\n");
    WriteRuleFile(QStringLiteral("unused.cmf"), "1\tPRIVMSG\t\t\t\t0\t0\tRaw\t\tPRIVMSG #room :unused set\t100\t0\r\n");
    macros->LoadMacroFiles();
    ASSERT_EQ(macros->Sets().Sets().size(), 2u);

    ASSERT_TRUE(peer.Connect(ngircd.Port(), "peer")) << Trace();
    peer.Send("JOIN #room");
    ASSERT_TRUE(peer.WaitFor("JOIN")) << Trace();

    CServerItem record;
    record.name = QStringLiteral("test");
    record.host = QStringLiteral("127.0.0.1");
    record.port = ngircd.Port();
    record.nickname = QStringLiteral("vesk");
    record.userId = QStringLiteral("vu");
    record.codePage = 65001;
    record.macroSets = {QStringLiteral("greet")};
    server = tree.AddItem(kTreeRoot, record.name, kKindServerDisconnected, &record);
    CChannelItem room;
    room.name = QStringLiteral("#room");
    room.autoJoin = 1;
    const ItemId channel = tree.AddItem(server, room.name, kKindChannelJoinPending, &room);
    FindIrcSocket(tree, server)->Connect();
    ASSERT_TRUE(Until([&] { return tree.GetItemKind(channel) == kKindChannelJoined; })) << Trace();
    ASSERT_TRUE(peer.WaitFor(":vesk!")) << Trace(); // the client's JOIN reached the peer

    // A line of the peer fires the rule; the answer comes back through the server.
    peer.Send("PRIVMSG #room :!echo");
    peer.Send("PRIVMSG #room :!hello");
    ASSERT_TRUE(peer.WaitFor("PRIVMSG #room :hello peer")) << Trace();
    // The macro's own "!echo again" fired nothing: it came once, before the answer to "!hello".
    EXPECT_EQ(peer.lines.filter(QStringLiteral("PRIVMSG #room :!echo again")).size(), 1) << Trace();
    EXPECT_EQ(peer.lines.filter(QStringLiteral("unused set")).size(), 0) << Trace();

    // A line the user types fires the rules too; one sent without that mark does not.
    CIrcSocket* socket = FindIrcSocket(tree, server);
    socket->Send(u"PRIVMSG #room :!mine untyped");
    socket->SetRunMacros();
    socket->Send(u"PRIVMSG #room :!mine typed");
    ASSERT_TRUE(peer.WaitFor("NOTICE #room :you typed !mine typed")) << Trace();
    EXPECT_EQ(peer.lines.filter(QStringLiteral("you typed !mine untyped")).size(), 0) << Trace();
}

} // namespace
