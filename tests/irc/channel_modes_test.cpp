#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/dispatch/channel_modes.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct ModeCase
{
    const char16_t* current;
    const char16_t* change;
    const char16_t* result;
};

class ChannelModeString : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(ChannelModeString, RebuildsInLetterOrder)
{
    const ModeCase& c = GetParam();
    EXPECT_EQ(ApplyModeString(QStringView(c.current), QStringView(c.change), true), QString::fromUtf16(c.result))
        << QString::fromUtf16(c.current).toStdString() << " with " << QString::fromUtf16(c.change).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChannelModeString,
    ::testing::Values(ModeCase{u"+nt", u"-t+lk 10 pass", u"+nlk 10 pass"}, ModeCase{u"+ntk pass", u"-k pass", u"+tn"},
                      // "-l" takes no parameter, so "x" goes to "k".
                      ModeCase{u"+ntlk 10 pass", u"-lk x", u"+tn"}, ModeCase{u"", u"+tn", u"+tn"},
                      ModeCase{u"", u"+snpt", u"+pstn"}, ModeCase{u"+nt", u"", u"+tn"}, ModeCase{u"+t", u"-t", u"+"},
                      // A letter in no set is skipped and takes no piece: "20" goes to "l".
                      ModeCase{u"+n", u"+fl 20", u"+nl 20"},
                      // Privilege and list letters take their pieces and change no flag.
                      ModeCase{u"+n", u"+ov-b+l alice bob x!*@* 5", u"+nl 5"}, ModeCase{u"+l 10", u"+l 30", u"+l 30"},
                      ModeCase{u"+k old", u"+k new", u"+k new"}));

TEST(UserModeString, UsesTheUserLetters)
{
    EXPECT_EQ(ApplyModeString(u"+i", u"+a", false), u"+ai");
    EXPECT_EQ(ApplyModeString(u"+ai", u"-a", false), u"+i");
    // In user modes "o" is a flag, and "k" and "l" are no letters at all.
    EXPECT_EQ(ApplyModeString(u"", u"+okl 5", false), u"+o");
    EXPECT_EQ(ApplyModeString(u"+i", u"+sOw", false), u"+iwOs");
}

class RecordingHooks : public IModeChangeHooks
{
public:
    void OnMaskListChange(int list, bool add, const QString& mask) override
    {
        events << QStringLiteral("list %1 %2 %3").arg(list).arg(add ? '+' : '-').arg(mask);
    }
    void OnPrivilegeChange(const QString& nick, int level, bool add) override
    {
        events << QStringLiteral("level %1 %2 %3").arg(nick).arg(add ? '+' : '-').arg(level);
    }
    QStringList events;
};

TEST(ChannelModeHooks, GetListAndPrivilegeLettersInOrder)
{
    RecordingHooks hooks;
    EXPECT_EQ(ApplyModeString(u"+tn", u"+b-e+Iv-R+hoaq m1 m2 m3 v m4 h o a q", true, &hooks), u"+tn");
    EXPECT_EQ(hooks.events, QStringList({"list 0 + m1", "list 1 - m2", "list 2 + m3", "level v + 1", "list 3 - m4",
                                         "level h + 2", "level o + 3", "level a + 4", "level q + 5"}));
}

TEST(ModeTextOfMessage, IsTheSameWithAndWithoutTheColon)
{
    const ItemId none = kNoItem;
    for (const char* line : {":a!b@c MODE #c +o :bob", ":a!b@c MODE #c +o bob"}) {
        const CIrcMessage message(none, QString::fromLatin1(line));
        EXPECT_EQ(ModeTextOfMessage(message), u"+o bob") << line;
    }
    const CIrcMessage lk(none, QStringLiteral(":srv MODE #c +lk 10 :pass word"));
    EXPECT_EQ(ModeTextOfMessage(lk), u"+lk 10 pass word");
    const CIrcMessage reply(none, QStringLiteral(":srv 324 me #c +tnlk 10 :key"));
    EXPECT_EQ(ModeTextOfMessage(reply), u"+tnlk 10 key");
    const CIrcMessage user(none, QStringLiteral(":me MODE me :+i"));
    EXPECT_EQ(ModeTextOfMessage(user), u"+i");
}

class RecordingMaskDialogs : public IMaskListDialogs
{
public:
    void ChangeMask(ItemId channel, int list, bool add, const QString& mask) override
    {
        events << QStringLiteral("%1 %2 %3 %4").arg(channel).arg(list).arg(add ? '+' : '-').arg(mask);
    }
    QStringList events;
};

// Modes applied to the records and the user list of a real tree.
class ApplyModeChangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        channel = tree.AddItem(server, QStringLiteral("#c"), kKindChannelJoined);
        tree.Records().FindServerItem(server)->status.currentNick = QStringLiteral("me");
        users.AddNames(channel, u"@me bob +carol");
    }

    void Apply(ItemId item, const QString& text)
    {
        CIrcMessage message(server, QStringLiteral(":x!y@z MODE #c ") + text);
        ApplyModeChange(message, item, ModeTextOfMessage(message), tree.Records(), users, &dialogs);
    }

    const CSettings settings;
    CServerTree tree{settings};
    CUserListModel users{tree, settings, [](ItemId, const QString&) { return true; }};
    RecordingMaskDialogs dialogs;
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
};

TEST_F(ApplyModeChangeTest, PrivilegesSetLevels)
{
    struct Step
    {
        const char* change;
        int bobLevel;
    } steps[] = {{"+v bob", 1}, {"+o bob", 3}, {"-v bob", 3}, {"+h bob", 3},
                 {"-o bob", 0}, {"+q bob", 5}, {"-o bob", 5}, {"-q bob", 0}};
    for (const Step& step : steps) {
        Apply(channel, QString::fromLatin1(step.change));
        EXPECT_EQ(users.GetUserLevel(channel, QStringLiteral("bob")), step.bobLevel) << step.change;
    }
    EXPECT_EQ(tree.Records().FindChannelItem(channel)->status.modes, u"+");
}

TEST_F(ApplyModeChangeTest, ChannelFlagsAndMaskListsGoToTheirPlaces)
{
    Apply(channel, QStringLiteral("+ntl :25"));
    Apply(channel, QStringLiteral("+b-o nick!*@host :carol"));
    EXPECT_EQ(tree.Records().FindChannelItem(channel)->status.modes, u"+tnl 25");
    // A member has one level: "-o" on a voiced member takes the voice too.
    EXPECT_EQ(users.GetUserLevel(channel, QStringLiteral("carol")), 0);
    EXPECT_EQ(dialogs.events, QStringList({QStringLiteral("%1 0 + nick!*@host").arg(channel)}));
}

TEST_F(ApplyModeChangeTest, NoChannelChangesTheOwnUserModes)
{
    tree.Records().FindServerItem(server)->status.userModes = QStringLiteral("+i");
    CIrcMessage message(server, QStringLiteral(":me MODE me :+ao"));
    ApplyModeChange(message, kNoItem, ModeTextOfMessage(message), tree.Records(), users, &dialogs);
    EXPECT_EQ(tree.Records().FindServerItem(server)->status.userModes, u"+aio");
    EXPECT_EQ(users.GetUserLevel(channel, QStringLiteral("bob")), 0);
}

} // namespace
