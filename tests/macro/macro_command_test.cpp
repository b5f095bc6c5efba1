#include "macro/commands/command_runner.h"
#include "macro/commands/menu_path.h"

#include "core/macro_action.h"
#include "macro_test_bed.h"

#include <gtest/gtest.h>

namespace {

CMacroAction Action(const char* command, const QString& param1, const QString& param2)
{
    CMacroAction action;
    action.command = QString::fromUtf8(command);
    action.param1 = param1;
    action.param2 = param2;
    return action;
}

class MacroCommandTest : public ::testing::Test
{
protected:
    void Run(const char* command, const QString& param1, const QString& param2)
    {
        RunCommand(context, Action(command, param1, param2));
    }

    MacroTestBed bed;
    CIrcMessage message = bed.Message(QStringLiteral(":bob!bu@b.host PRIVMSG #c :hello there"));
    CMacroContext context{bed.engine->Environment(), message};
};

TEST_F(MacroCommandTest, WordsThatSendLines)
{
    struct Case
    {
        const char* command;
        const char16_t* param1;
        const char16_t* param2;
        QStringList sent;
    } cases[] = {
        {"Send", u"%n", u"hello %n", {"NOTICE bob :hello bob"}},
        {"SEND", u"%c", u"%m", {"NOTICE #c :hello there"}},
        {"raw", u"", u"PRIVMSG #c :one\nPRIVMSG #c :two\n", {"PRIVMSG #c :one", "PRIVMSG #c :two"}},
        {"Raw", u"", u"\n\n", {}},
        {"Join", u"#new key", u"", {"JOIN #new key"}},
        {"Part", u"#c", u"bye", {"PART #c :bye"}},
        {"Quit", u"ignored", u"gone", {"QUIT :gone"}},
        {"Invite", u"bob", u"#c", {"INVITE bob #c"}},
        {"Kick", u"#c", u"bob", {"KICK #c bob"}},
        {"Mode", u"#c", u"+o bob", {"MODE #c +o bob"}},
        {"Topic", u"#c", u"new topic", {"TOPIC #c :new topic"}},
        {"Nick", u"x", u"newnick", {"NICK newnick"}},
        {"Away", u"", u"", {"AWAY"}},
        {"away", u"", u"lunch", {"AWAY :lunch"}},
        {"CTCPQuery", u"bob", u"ping", {"PRIVMSG bob :\x01ping 4242\x01"}},
        {"CtcpQuery", u"bob", u"VERSION", {"PRIVMSG bob :\x01VERSION\x01"}},
        {"Void", u"bob", u"x", {}},
        {"Unknown", u"bob", u"x", {}},
        {"", u"bob", u"x", {}},
        {"Send", u"%n", u"%% 100%", {"NOTICE bob :% 100"}},
    };
    for (const Case& c : cases) {
        bed.sent.clear();
        Run(c.command, QString::fromUtf16(c.param1), QString::fromUtf16(c.param2));
        EXPECT_EQ(bed.sent, c.sent) << c.command;
    }
}

TEST_F(MacroCommandTest, ParametersExpandInOrder)
{
    // param1 is expanded before param2: the first draw of a one-line file takes it.
    bed.WriteDataFile(QStringLiteral("once"), "first\r\n");
    Run("Send", QStringLiteral("$FileOnce(once)"), QStringLiteral("[$FileOnce(once)]"));
    EXPECT_EQ(bed.sent, QStringList{"NOTICE first :[]"});
}

TEST_F(MacroCommandTest, PrintShowsALineInTheChannel)
{
    Run("Print", QStringLiteral("%c"), QStringLiteral("<%n> %m"));
    EXPECT_EQ(bed.output.prints, QStringList{"PRINT #c :<bob> hello there"});
}

TEST_F(MacroCommandTest, AliasFilesAreWordLists)
{
    Run("AppendAlias", QStringLiteral("friends"), QStringLiteral("%n"));
    Run("appendalias", QStringLiteral("friends"), QStringLiteral("carol"));
    Run("AppendAlias", QStringLiteral("friends"), QStringLiteral("BOB")); // listed already
    EXPECT_EQ(bed.ReadDataFile(QStringLiteral("friends")), QByteArray("bob\r\ncarol\r\n"));
    Run("RemoveAlias", QStringLiteral("friends"), QStringLiteral("Bob"));
    EXPECT_EQ(bed.ReadDataFile(QStringLiteral("friends")), QByteArray("carol\r\n"));
    // Removing the last line deletes the file.
    Run("RemoveAlias", QStringLiteral("friends"), QStringLiteral("carol"));
    EXPECT_FALSE(bed.DataFileExists(QStringLiteral("friends")));
    Run("RemoveAlias", QStringLiteral("friends"), QStringLiteral("carol"));
    EXPECT_FALSE(bed.DataFileExists(QStringLiteral("friends")));

    bed.WriteDataFile(QStringLiteral("list"), "a\nb");
    Run("AppendAlias", QStringLiteral("list"), QStringLiteral("c"));
    EXPECT_EQ(bed.ReadDataFile(QStringLiteral("list")), QByteArray("a\r\nb\r\nc\r\n"));
    Run("ClearAlias", QStringLiteral("list"), QString());
    EXPECT_FALSE(bed.DataFileExists(QStringLiteral("list")));
    Run("ClearAlias", QStringLiteral("list"), QString()); // a missing file: nothing
    // A file name from the event never leads out of the folder.
    CIrcMessage sneaky = bed.Message(QStringLiteral(":bob!u@h PRIVMSG #c :../victim"));
    CMacroContext sneakyContext(bed.engine->Environment(), sneaky);
    RunCommand(sneakyContext, Action("AppendAlias", QStringLiteral("%m"), QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(bed.paths.macroFolder + QStringLiteral("victim")));
}

TEST_F(MacroCommandTest, MenuPathsWalkTheMenuBarByPosition)
{
    CMenuTreeItem bar;
    for (int menu = 0; menu < 4; ++menu) {
        CMenuTreeItem popup;
        popup.popup = true;
        popup.title = QStringLiteral("menu %1").arg(menu);
        for (int item = 0; item < 4; ++item) {
            CMenuTreeItem entry;
            entry.separator = item == 1;
            entry.commandId = entry.separator ? 0 : 100 * menu + item;
            popup.items.push_back(entry);
        }
        bar.items.push_back(popup);
    }
    CMenuTreeItem sub;
    sub.popup = true;
    sub.items.push_back(CMenuTreeItem{QStringLiteral("deep"), 999, false, false, {}});
    bar.items[3].items.push_back(sub);
    struct Case
    {
        const char16_t* path;
        int id;
    } cases[] = {
        {u"3,3", 303}, {u"0,0", 0}, {u"0,2", 2}, {u"2,1", 0},  {u"3,4,0", 999}, {u"3,4", 0},
        {u"99", 0},    {u"0", 0},   {u"", 0},    {u"-1,0", 0}, {u"1,,2", 102},  {u"0,2,0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMenuCommandId(bar, QString::fromUtf16(c.path)), c.id) << QString::fromUtf16(c.path).toStdString();

    bed.frame.menuBar = bar;
    Run("Menu", QString(), QStringLiteral("3,3"));
    Run("menu", QString(), QStringLiteral("99"));
    Run("Menu", QString(), QStringLiteral("0,0"));
    EXPECT_EQ(bed.frame.posted, std::vector<int>{303});
}

TEST_F(MacroCommandTest, WindowAndBalloon)
{
    for (const char* state : {"maximize", "MINIMIZE", "Restore", "other"})
        Run("Window", QString(), QString::fromUtf8(state));
    EXPECT_EQ(bed.frame.shown, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(bed.frame.closes, 0);
    Run("Window", QString(), QStringLiteral("exit"));
    EXPECT_EQ(bed.frame.closes, 1);
    Run("Balloon", QStringLiteral("%n"), QStringLiteral("said %m"));
    EXPECT_EQ(bed.notifications.balloons, QStringList{"bob|said hello there"});
}

TEST_F(MacroCommandTest, SoundsComeFromTheSoundFolderOnly)
{
    Run("Sound", QString(), QStringLiteral("ding.wav"));
    Run("Sound", QString(), QStringLiteral("sub\\ding.wav"));
    Run("Sound", QString(), QStringLiteral("..\\general.ini"));
    Run("Sound", QString(), QStringLiteral("/etc/passwd")); // taken inside the folder too
    Run("Sound", QString(), QStringLiteral("%m.wav"));      // "hello there.wav": the value is a name part
    CIrcMessage sneaky = bed.Message(QStringLiteral(":bob!u@h PRIVMSG #c :../x"));
    CMacroContext sneakyContext(bed.engine->Environment(), sneaky);
    RunCommand(sneakyContext, Action("Sound", QString(), QStringLiteral("%m.wav")));
    std::vector<CRecordingSoundService::Played> expected{
        {false, bed.paths.soundFolder + QStringLiteral("ding.wav")},
        {false, bed.paths.soundFolder + QStringLiteral("sub/ding.wav")},
        {false, bed.paths.soundFolder + QStringLiteral("etc/passwd")},
        {false, bed.paths.soundFolder + QStringLiteral("hello there.wav")},
    };
    EXPECT_EQ(bed.sound.played, expected);
}

TEST_F(MacroCommandTest, DccSendTakesTheAuthorsFullPath)
{
    Run("DccSend", QStringLiteral("%n"), QStringLiteral("/srv/share/file.txt"));
    Run("DccSend", QStringLiteral("%n"), QStringLiteral("/srv/share/%m.txt"));
    Run("DccSend", QStringLiteral("%n"), QStringLiteral("relative.txt"));
    CIrcMessage sneaky = bed.Message(QStringLiteral(":bob!u@h PRIVMSG #c :/etc/passwd"));
    CMacroContext sneakyContext(bed.engine->Environment(), sneaky);
    RunCommand(sneakyContext, Action("DccSend", QStringLiteral("%n"), QStringLiteral("%m")));
    RunCommand(sneakyContext, Action("DccSend", QStringLiteral("%n"), QStringLiteral("/srv/%m")));
    EXPECT_EQ(bed.dcc.sends, (QStringList{"bob|/srv/share/file.txt", "bob|/srv/share/hello there.txt"}));
}

TEST_F(MacroCommandTest, OpenStartsOnlyTheAuthorsProgram)
{
    Run("Open", QString(), QStringLiteral("xterm -e echo %n"));
    Run("Open", QStringLiteral("maximize"), QStringLiteral("\"/opt/my app/run\" --nick \"%n\""));
    Run("Open", QStringLiteral("Hide"), QStringLiteral("/usr/bin/true"));
    Run("Open", QString(), QStringLiteral("%m")); // the program would come from the event
    Run("Open", QString(), QStringLiteral("$File(x) arg"));
    Run("Open", QString(), QStringLiteral("https://example.org/?q=$UrlEnc(%n)"));
    EXPECT_EQ(bed.launcher.started,
              (QStringList{"xterm|-e|echo|bob|1", "/opt/my app/run|--nick|bob|3", "/usr/bin/true|0"}));
    EXPECT_EQ(bed.launcher.urls, QStringList{"https://example.org/?q=%62%6F%62"});
}

TEST_F(MacroCommandTest, OpenTargetSplitting)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* file;
        const char16_t* parameters;
        bool split;
    } cases[] = {
        {u"prog a b", u"prog", u"a b", true},
        {u"\"a b\" c", u"\"a b\"", u"c", true},
        {u"\"a b\" \"c\" d", u"\"a b\" \"c\"", u"d", true}, // the longest quoted run
        {u"\"a b", u"\"a", u"b", true},
        {u"prog", u"prog", u"", false},
        {u" prog", u" prog", u"", false},
    };
    for (const Case& c : cases) {
        QString file;
        QString parameters;
        EXPECT_EQ(SplitOpenTarget(QString::fromUtf16(c.text), file, parameters), c.split);
        EXPECT_EQ(file, QString::fromUtf16(c.file));
        EXPECT_EQ(parameters, QString::fromUtf16(c.parameters));
    }
}

TEST_F(MacroCommandTest, SelectItemAndGiveOp)
{
    const ItemId other = bed.tree.AddItem(bed.server, QStringLiteral("#other"), kKindChannelJoined);
    bed.tree.SelectItem(bed.server);
    Run("SelectItem", QStringLiteral("#OTHER"), QString());
    EXPECT_EQ(bed.tree.GetSelectedItem(), other);
    Run("SelectItem", QStringLiteral("#none"), QString());
    EXPECT_EQ(bed.tree.GetSelectedItem(), other);

    // The delayed op is scheduled only where the own user is an operator.
    bed.users.AddUser(bed.channel, u"@me");
    bed.users.AddUser(bed.channel, u"bob!bu@b.host");
    Run("GiveOp", QStringLiteral("#c"), QStringLiteral("%n"));
    ASSERT_NE(bed.users.PendingAutoOps(bed.channel), nullptr);
    EXPECT_TRUE(bed.users.PendingAutoOps(bed.channel)->contains(QStringLiteral("bob")));
    Run("GiveOp", QStringLiteral("#other"), QStringLiteral("bob"));
    EXPECT_EQ(bed.users.PendingAutoOps(other), nullptr);
}

TEST_F(MacroCommandTest, DllCallRunsTheAuthorsFunction)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VESKER_TEST_PLUGIN_DIR "/test_macro_dll.so"),
                            bed.paths.macroFileFolder + QStringLiteral("test.so")));
    const QString log = bed.profile.Path(QStringLiteral("dll.log"));
    qputenv("VESKER_TEST_DLL_LOG", QFile::encodeName(log));
    Run("DllCall", QStringLiteral("test.so"), QStringLiteral("Touch"));
    Run("DLLCALL", QStringLiteral("test.so"), QStringLiteral("Missing"));
    Run("DllCall", QStringLiteral("missing.so"), QStringLiteral("Touch"));
    CIrcMessage chosen = bed.Message(QStringLiteral(":bob!u@h PRIVMSG #c :Touch"));
    CMacroContext chosenContext(bed.engine->Environment(), chosen);
    RunCommand(chosenContext, Action("DllCall", QStringLiteral("test.so"), QStringLiteral("%m")));
    qunsetenv("VESKER_TEST_DLL_LOG");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("touched\n"));
}

} // namespace
