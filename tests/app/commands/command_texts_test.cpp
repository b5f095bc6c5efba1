#include "app/commands/command_dialogs.h"
#include "app/commands/message_lines.h"
#include "app/commands/misc_commands.h"
#include "app/commands/paste_text.h"
#include "app/frame/commands/frame_command_ids.h"
#include "app/frame/commands/frame_update_rules.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"

#include <gtest/gtest.h>

namespace {

struct PasteCase
{
    const char* what;
    const char16_t* clipboard;
    bool quote;
    const char16_t* prepared;
};

TEST(PastedText, TabsBecomeFourBlanksAndQuotingMarksEveryLine)
{
    const PasteCase cases[] = {
        {"a tab", u"a\tb", false, u"a    b"},
        {"two tabs", u"\t\t", false, u"        "},
        {"lines stay lines", u"x\ny\n", false, u"x\ny\n"},
        {"one quoted line", u"hello", true, u">hello"},
        {"two lines ending with a line feed", u"one\ntwo\n", true, u">one\n>two\n"},
        {"two lines without a final line feed", u"one\ntwo", true, u">one\n>two"},
        {"CR LF lines", u"one\r\ntwo\r\n", true, u">one\r\n>two\r\n"},
        {"quoted tab", u"\tx", true, u">    x"},
        {"empty", u"", true, u">"},
    };
    for (const PasteCase& c : cases)
        EXPECT_EQ(PreparePastedText(QString::fromUtf16(c.clipboard), c.quote), QString::fromUtf16(c.prepared))
            << c.what;
}

TEST(PastedText, FirstLineAndTheEditorsLines)
{
    EXPECT_EQ(FirstPastedLine(QStringLiteral("one\r\ntwo")), QStringLiteral("one"));
    EXPECT_EQ(FirstPastedLine(QStringLiteral("only")), QStringLiteral("only"));
    EXPECT_EQ(FirstPastedLine(QStringLiteral("\nsecond")), QString());
    EXPECT_EQ(MultilineLinesToSend(QStringLiteral("a\r\n\r\nb\n\nc\n")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(MultilineLinesToSend(QStringLiteral("\n\r\n")).isEmpty());
}

TEST(MessageLines, EmptyTextsBecomeABlank)
{
    EXPECT_EQ(TopicLine(QStringLiteral("#c"), QString()), QStringLiteral("TOPIC #c : "));
    EXPECT_EQ(TopicLine(QStringLiteral("#c"), QStringLiteral("new")), QStringLiteral("TOPIC #c :new"));
    EXPECT_EQ(AwayLine(QString()), QStringLiteral("AWAY : "));
    EXPECT_EQ(AwayLine(QStringLiteral("lunch")), QStringLiteral("AWAY :lunch"));
    EXPECT_EQ(BackLine(), QStringLiteral("AWAY"));
    EXPECT_EQ(QuitLine(QString()), QStringLiteral("QUIT :"));
    EXPECT_EQ(PartLine(QStringLiteral("#c"), QStringLiteral("bye")), QStringLiteral("PART #c :bye"));
    EXPECT_EQ(ModeLines(QStringLiteral("#c"), QStringLiteral("+m\r\n\n-k key\n")),
              QStringList({QStringLiteral("MODE #c +m"), QStringLiteral("MODE #c -k key")}));
}

TEST(MessageLines, PartAllClosesALineAsSoonAsItPasses450Bytes)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("#a-rather-long-channel-name-%1").arg(i, 2, 10, QLatin1Char('0'));
    const auto length = [](QStringView line) { return line.toUtf8().size(); };
    const QStringList lines = PartAllLines(names, QStringLiteral("bye"), length);
    ASSERT_GT(lines.size(), 1);
    QStringList parted;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        ASSERT_TRUE(line.startsWith(QStringLiteral("PART "))) << line.toStdString();
        ASSERT_TRUE(line.endsWith(QStringLiteral(" :bye"))) << line.toStdString();
        const QStringList these = line.mid(5, line.size() - 5 - 5).split(u',');
        if (i + 1 < lines.size()) {
            EXPECT_GT(length(line), 450) << "a closed line has passed the limit";
            QStringList shorter = these;
            shorter.removeLast();
            EXPECT_LE(length(PartLine(shorter.join(u','), QStringLiteral("bye"))), 450)
                << "the channel that made it pass is the last of the line";
        }
        parted << these;
    }
    EXPECT_EQ(parted, names);
    EXPECT_TRUE(PartAllLines({}, QStringLiteral("bye"), length).isEmpty());
    const QStringList three{QStringLiteral("#a"), QStringLiteral("#b"), QStringLiteral("#c")};
    EXPECT_EQ(PartAllLines(three, QStringLiteral("bye"), length), QStringList({QStringLiteral("PART #a,#b,#c :bye")}));
}

struct MissingCase
{
    const char* what;
    std::uint16_t id;
    FrameDialog dialog;
};

// Each command that opens a dialog is disabled in a state that enables it otherwise, when that dialog is
// not there.
TEST(FrameCommandParts, ACommandWhoseDialogIsMissingIsDisabled)
{
    CFrameUiState s;
    s.serverState = kKindServerRegistered;
    s.itemState = kKindChannelJoined;
    s.userRowsSelected = true;
    s.ownLevel = 3;
    const MissingCase cases[] = {
        {"quit message", kCmdServerDisconMsg, FrameDialog::Message},
        {"away message", kCmdServerAwayMsg, FrameDialog::Message},
        {"nickname", kCmdServerNickname, FrameDialog::Nickname},
        {"public list", kCmdServerPublicChannelList, FrameDialog::PublicChannelList},
        {"new server", kCmdServerNewServer, FrameDialog::ServerSheet},
        {"server setup", kCmdServerSetup, FrameDialog::ServerSheet},
        {"new channel", kCmdChannelNewChannel, FrameDialog::ChannelDialog},
        {"part message", kCmdChannelPartMsg, FrameDialog::Message},
        {"topic", kCmdChannelTopic, FrameDialog::Message},
        {"mode", kCmdChannelMode, FrameDialog::ChannelModes},
        {"invite", kCmdChannelInvite, FrameDialog::Message},
        {"ban list", kCmdChannelBanList, FrameDialog::MaskList},
        {"reop list", kCmdChannelReOpList, FrameDialog::MaskList},
        {"auto-op list", kCmdChannelAutoOpList, FrameDialog::Group},
        {"channel setup", kCmdChannelSetup, FrameDialog::ChannelDialog},
        {"dcc send", 32851, FrameDialog::OpenFile},
        {"add to group 1", kCmdUserAddGroup1, FrameDialog::Group},
        {"add to group 6", 32858, FrameDialog::Group},
        {"multi-line", kCmdEditMultiLine, FrameDialog::Multiline},
        {"settings", kCmdOptionGeneral, FrameDialog::SettingsSheet},
        {"popup-menu editor", kCmdOptionPopupMenu, FrameDialog::PopupMenuEditor},
        {"macros", kCmdOptionMacro, FrameDialog::MacroSelector},
        {"group 3", kCmdOptionGroup1 + 2, FrameDialog::Group},
        {"about", kCmdHelpAbout, FrameDialog::About},
    };
    for (const MissingCase& c : cases) {
        CFrameUiState state = s;
        EXPECT_TRUE(FrameCommandEnabled(c.id, state)) << c.what;
        state.missingDialogs = FrameDialogBit(c.dialog);
        EXPECT_FALSE(FrameCommandEnabled(c.id, state)) << c.what;
        state.missingDialogs = ~FrameDialogBit(c.dialog);
        EXPECT_TRUE(FrameCommandEnabled(c.id, state)) << c.what << ": the other dialogs do not matter";
    }
}

TEST(FrameCommandParts, KickNeedsTheMessageDialogOnlyWhenItAsksAndDccNeedsItsSide)
{
    constexpr std::uint16_t kKick = 32844;
    CFrameUiState s;
    s.serverState = kKindServerRegistered;
    s.itemState = kKindChannelJoined;
    s.userRowsSelected = true;
    s.ownLevel = 3;
    s.missingDialogs = FrameDialogBit(FrameDialog::Message);
    EXPECT_TRUE(FrameCommandEnabled(kKick, s));
    s.kickAsksMessage = true;
    EXPECT_FALSE(FrameCommandEnabled(kKick, s));
    EXPECT_TRUE(FrameCommandEnabled(kCmdChannelPart, s)) << "the part message is not asked";

    s.missingDialogs = 0;
    s.dccSendMissing = true;
    EXPECT_FALSE(FrameCommandEnabled(32851, s));
    EXPECT_TRUE(FrameCommandEnabled(32852, s));
    s.dccChatMissing = true;
    EXPECT_FALSE(FrameCommandEnabled(32852, s));
    EXPECT_EQ(MissingFrameDialogs(nullptr) & FrameDialogBit(FrameDialog::About), FrameDialogBit(FrameDialog::About));
}

class TreeNavigation : public ::testing::Test
{
protected:
    ItemId Server(const QString& name) { return tree.AddItem(kTreeRoot, name, kKindServerDisconnected); }
    ItemId Channel(ItemId server, const QString& name) { return tree.AddItem(server, name, kKindChannelNotJoined); }

    CSettings settings;
    CServerTree tree{settings};
};

TEST_F(TreeNavigation, PreviousAndNextWalkTheVisibleItemsAndWrap)
{
    settings.channelList.sortType = 3;
    const ItemId s1 = Server(QStringLiteral("one"));
    const ItemId a = Channel(s1, QStringLiteral("#a"));
    const ItemId b = Channel(s1, QStringLiteral("#b"));
    const ItemId s2 = Server(QStringLiteral("two"));
    const ItemId hidden = Channel(s2, QStringLiteral("#hidden"));
    tree.Expand(s2, false);

    EXPECT_EQ(SteppedVisibleItem(tree, true), s1) << "nothing selected: the first";
    EXPECT_EQ(SteppedVisibleItem(tree, false), s2) << "nothing selected: the last visible";
    tree.SelectItem(a);
    EXPECT_EQ(SteppedVisibleItem(tree, true), b);
    EXPECT_EQ(SteppedVisibleItem(tree, false), s1);
    tree.SelectItem(b);
    EXPECT_EQ(SteppedVisibleItem(tree, true), s2) << "the collapsed server's children are skipped";
    tree.SelectItem(s2);
    EXPECT_EQ(SteppedVisibleItem(tree, true), s1) << "wraps to the first";
    tree.SelectItem(s1);
    EXPECT_EQ(SteppedVisibleItem(tree, false), s2) << "wraps to the last";
    tree.Expand(s2, true);
    EXPECT_EQ(SteppedVisibleItem(tree, false), hidden);
}

TEST_F(TreeNavigation, UnreadStepsCycleThroughTheItemsWithUnreadLines)
{
    settings.channelList.sortType = 3;
    settings.logView.channelLogMaxLines = 1000;
    const ItemId s1 = Server(QStringLiteral("one"));
    const ItemId a = Channel(s1, QStringLiteral("#a"));
    const ItemId b = Channel(s1, QStringLiteral("#b"));
    const ItemId c = Channel(s1, QStringLiteral("#c"));
    const ItemId s2 = Server(QStringLiteral("two"));
    const ItemId d = Channel(s2, QStringLiteral("#d"));
    EXPECT_EQ(SteppedUnreadItem(tree, true), kNoItem);
    tree.AddUnread(a, 1);
    tree.AddUnread(c, 2);
    tree.AddUnread(d, kUnreadKeywordFlag);

    tree.SelectItem(b);
    EXPECT_EQ(SteppedUnreadItem(tree, true), c);
    EXPECT_EQ(SteppedUnreadItem(tree, false), a);
    tree.SelectItem(d);
    EXPECT_EQ(SteppedUnreadItem(tree, true), a) << "wraps to the first";
    tree.SelectItem(a);
    EXPECT_EQ(SteppedUnreadItem(tree, false), d) << "wraps to the last";
    tree.SelectItem(s2);
    EXPECT_EQ(SteppedUnreadItem(tree, true), d) << "from a server: its children come next";
}

} // namespace
