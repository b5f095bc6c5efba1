#include "settings/wizard/setup_answers.h"

#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace {

struct AnswerCase
{
    CSetupAnswers answers;
    int controlId; // 0: valid
    unsigned stringId;
};

TEST(SetupAnswers, FieldRulesInOrder)
{
    const AnswerCase cases[] = {
        {{"irc.example.net", "kaito", "#vesker"}, 0, 0},
        {{"127.0.0.1:6667", "[away]", "&local"}, 0, 0},
        {{"irc-1.example.net", "a-1", "+x"}, 0, 0},
        {{"h", "k", "!abc"}, 0, 0},
        {{"", "", ""}, 2211, 61480},
        {{"irc example", "k", "#c"}, 2211, 61481},
        {{"日本.jp", "k", "#c"}, 2211, 61481},
        {{"h", "", "#c"}, 2210, 61480},
        {{"h", "9abc", "#c"}, 2210, 61481},
        {{"h", "nick!", "#c"}, 2210, 61481},
        {{"h", "k", ""}, 2212, 61480},
        {{"h", "k", "#a b"}, 2212, 61481},
        {{"h", "k", "#a,b"}, 2212, 61481},
        {{"h", "k", "#"}, 2212, 61481},
        {{"h", "k", "#a\x07"}, 2212, 61481},
        {{"h", "k", "chan"}, 2212, 61481},
        {{"h", "k", "#日本語"}, 0, 0},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE((c.answers.host + "|" + c.answers.nickname + "|" + c.answers.channel).toStdString());
        const auto error = ValidateSetupAnswers(c.answers);
        if (c.controlId == 0) {
            EXPECT_FALSE(error.has_value());
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->controlId, c.controlId);
        EXPECT_EQ(error->stringId, c.stringId);
    }
}

TEST(ServerListFile, ListsEveryLineAndOffersTheFirstWithoutADash)
{
    TempFolder folder;
    folder.WriteBytes("servers.txt", "-IRCnet\r\n-\xe6\x97\xa5\xe6\x9c\xac\r\nirc.a.jp\r\n\r\nirc.b.jp\r\n-x\n");
    const CServerListFile list = ReadServerListFile(folder.Path("servers.txt"));
    EXPECT_EQ(list.hosts, QStringList({"-IRCnet", QString::fromUtf8("-日本"), "irc.a.jp", "irc.b.jp", "-x"}));
    EXPECT_EQ(list.initialHost, "irc.a.jp");

    folder.WriteBytes("long.txt", QByteArray(300, 'a') + "\n");
    EXPECT_EQ(ReadServerListFile(folder.Path("long.txt")).hosts.value(0).size(), 255);

    const CServerListFile missing = ReadServerListFile(folder.Path("none.txt"));
    EXPECT_TRUE(missing.hosts.isEmpty());
    EXPECT_TRUE(missing.initialHost.isEmpty());
}

} // namespace
