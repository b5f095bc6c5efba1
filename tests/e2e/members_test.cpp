// The user list and the channel modes follow a channel on real servers (ngircd and inspircd): a second
// client joins, is given voice and op, changes its nick and parts, while modes with parameters are set.
// The lines are read by a plain client socket and handed to the model the way the dispatcher does.

#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/channel_modes.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"
#include "irc/protocol/numerics.h"
#include "support/inspircd_server.h"
#include "support/irc_test_client.h"
#include "support/ngircd_server.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class ServerKind
{
    Ngircd,
    Inspircd,
};

std::string KindName(const ::testing::TestParamInfo<ServerKind>& info)
{
    return info.param == ServerKind::Ngircd ? "ngircd" : "inspircd";
}

// The server of the test, on a port of its own.
class IrcServer
{
public:
    bool Start(ServerKind kind)
    {
        if (kind == ServerKind::Ngircd) {
            m_ngircd = std::make_unique<NgircdServer>(NgircdServer::Options{});
            if (!m_ngircd->Start())
                return false;
            port = m_ngircd->Port();
        } else {
            m_inspircd = std::make_unique<InspircdServer>();
            if (!m_inspircd->Start())
                return false;
            port = m_inspircd->Port();
        }
        return true;
    }

    QString Error() const { return m_ngircd ? m_ngircd->Error() : m_inspircd ? m_inspircd->Error() : QString(); }

    std::uint16_t port = 0;

private:
    std::unique_ptr<NgircdServer> m_ngircd;
    std::unique_ptr<InspircdServer> m_inspircd;
};

class MembersOnRealServer : public ::testing::TestWithParam<ServerKind>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ircd.Start(GetParam())) << ircd.Error().toStdString();
        server = tree.AddItem(kTreeRoot, QStringLiteral("test"), kKindServerRegistered);
        tree.Records().FindServerItem(server)->status.currentNick = QStringLiteral("alice");
        ASSERT_TRUE(alice.Connect(ircd.port, "alice")) << alice.lines.join('\n').toStdString();
    }

    // What the dispatcher does with the lines that concern members and modes.
    void Handle(const QString& line)
    {
        CIrcMessage message(server, line);
        const ItemId item = message.channel.isEmpty() ? kNoItem : tree.FindChildItem(server, message.channel);
        switch (message.code) {
        case kIrcJoin:
            if (message.nick == u"alice") {
                channel = tree.AddItem(server, message.channel, kKindChannelJoined);
                tree.SetItemKind(channel, kKindChannelJoined);
                tree.Records().FindChannelItem(channel)->status.joinedName = message.channel;
            } else if (item != kNoItem) {
                users.AddUser(item, message.prefix);
            }
            break;
        case kRplNamReply:
            users.AddNames(item, message.trailing);
            break;
        case kRplEndOfNames:
            users.AddNames(item);
            break;
        case kRplChannelModeIs:
        case kIrcMode:
            if (item != kNoItem)
                ApplyModeChange(message, item, ModeTextOfMessage(message), tree.Records(), users, nullptr);
            break;
        case kIrcNick:
            users.RenameUser(server, message.nick, message.targetNick);
            break;
        case kIrcPart:
            users.RemoveUser(item, message.nick);
            break;
        default:
            break;
        }
    }

    // Alice's lines up to the one that the condition picks, each handed to the model.
    void Follow(const IrcTestClient::LineTest& done)
    {
        ASSERT_TRUE(alice.WaitForLine(done, [this](const QString& line) { Handle(line); }))
            << alice.lines.join('\n').toStdString();
    }

    static IrcTestClient::LineTest Command(const QByteArray& command, const QByteArray& text = {})
    {
        const QString word = QString::fromUtf8(" " + command + " ");
        const QString part = QString::fromUtf8(text);
        return [=](const QString& line) { return line.contains(word) && line.contains(part); };
    }

    int Level(const char* nick) { return users.GetUserLevel(channel, QString::fromLatin1(nick)); }
    QString Modes() { return tree.Records().FindChannelItem(channel)->status.modes; }

    IrcServer ircd;
    const CSettings settings;
    CServerTree tree{settings};
    QStringList sent;
    CUserListModel users{tree, settings, [this](ItemId, const QString& line) {
                             sent << line;
                             return true;
                         }};
    IrcTestClient alice;
    IrcTestClient bob;
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
};

TEST_P(MembersOnRealServer, ModelFollowsEveryStep)
{
    alice.Send("JOIN #room");
    Follow(Command("366"));
    ASSERT_NE(channel, kNoItem);
    EXPECT_EQ(users.CountUsers(channel), 1);
    EXPECT_EQ(Level("alice"), kLevelOp);
    // The channel's modes as the server made them.
    alice.Send("MODE #room");
    Follow(Command("324"));

    ASSERT_TRUE(bob.Connect(ircd.port, "bob"));
    bob.Send("JOIN #room");
    Follow(Command("JOIN", "bob"));
    EXPECT_EQ(users.CountUsers(channel), 2);
    EXPECT_EQ(Level("bob"), kLevelNone);
    EXPECT_FALSE(users.GetUserAddress(channel, QStringLiteral("bob")).isEmpty());

    alice.Send("MODE #room +v bob");
    Follow(Command("MODE", "+v"));
    EXPECT_EQ(Level("bob"), kLevelVoice);
    alice.Send("MODE #room +o bob");
    Follow(Command("MODE", "+o"));
    EXPECT_EQ(Level("bob"), kLevelOp);
    EXPECT_EQ(users.CountUsers(channel, kLevelOp), 2);

    // Flags and the parameters of "l" and "k", however the server places its colon.
    alice.Send("MODE #room +ntlk 25 sesame");
    Follow(Command("MODE", "sesame"));
    EXPECT_EQ(Modes(), u"+tnlk 25 sesame") << Modes().toStdString();
    alice.Send("MODE #room -l");
    Follow(Command("MODE", "-l"));
    EXPECT_EQ(Modes(), u"+tnk sesame") << Modes().toStdString();
    // The server's own account of them agrees.
    alice.Send("MODE #room");
    Follow(Command("324"));
    EXPECT_EQ(Modes(), u"+tnk sesame") << Modes().toStdString();
    alice.Send("MODE #room -o bob");
    Follow(Command("MODE", "-o"));
    EXPECT_EQ(Level("bob"), kLevelNone);

    bob.Send("NICK robert");
    Follow(Command("NICK"));
    EXPECT_FALSE(users.HasUser(channel, QStringLiteral("bob")));
    EXPECT_TRUE(users.HasUser(channel, QStringLiteral("robert")));
    EXPECT_FALSE(users.GetUserAddress(channel, QStringLiteral("robert")).isEmpty());

    bob.Send("PART #room :bye");
    Follow(Command("PART", "robert"));
    EXPECT_EQ(users.CountUsers(channel), 1);
    EXPECT_FALSE(users.HasUser(channel, QStringLiteral("robert")));
    EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, MembersOnRealServer, ::testing::Values(ServerKind::Ngircd, ServerKind::Inspircd),
                         KindName);

} // namespace
