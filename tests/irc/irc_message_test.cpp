#include "irc/protocol/irc_command_table.h"
#include "irc/protocol/irc_message.h"

#include "core/records/item_registry.h"
#include "core/util/ascii_text.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

// GCC 12 takes <regex> internals for maybe-uninitialized when optimising with the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <string>

namespace {

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// The fields a test looks at, printable in one line.
std::string Fields(const CIrcMessage& m)
{
    std::string out = "nick=" + Utf8(m.nick) + " user=" + Utf8(m.user) + " host=" + Utf8(m.host) +
                      " prefix=" + Utf8(m.prefix) + " command=" + Utf8(m.command) + " code=" + std::to_string(m.code) +
                      " channel=" + Utf8(m.channel) + " target=" + Utf8(m.targetNick) +
                      " trailing=" + Utf8(m.trailing) + " text=" + Utf8(m.parameterText) + " params=";
    for (const QString& p : m.parameters) {
        if (p.isEmpty())
            break;
        out += '[';
        out += Utf8(p);
        out += ']';
    }
    return out;
}

struct LineCase
{
    const char* line;
    const char* fields;
};

TEST(IrcMessage, ParsesTheUsualLines)
{
    const LineCase cases[] = {
        {":nick!user@host PRIVMSG #chan :hello there",
         "nick=nick user=user host=host prefix=nick!user@host command=PRIVMSG code=1016 channel=#chan target= "
         "trailing=hello there text=#chan :hello there params=[#chan][hello there]"},
        {":srv 433 me newnick :Nickname is already in use",
         "nick=srv user= host= prefix=srv command=433 code=433 channel= target=newnick trailing=Nickname is already "
         "in use text=newnick :Nickname is already in use params=[newnick][Nickname is already in use]"},
        {":srv 353 me = #chan :@op +voice user",
         "nick=srv user= host= prefix=srv command=353 code=353 channel=#chan target=me trailing=@op +voice user "
         "text== #chan :@op +voice user params=[=][#chan][@op +voice user]"},
        {"PING :irc.example",
         "nick= user= host= prefix= command=PING code=1034 channel= target= trailing=irc.example text=:irc.example "
         "params=[irc.example]"},
        {":a!b@c JOIN #chan",
         "nick=a user=b host=c prefix=a!b@c command=JOIN code=1009 channel=#chan target= trailing= text=#chan "
         "params=[#chan]"},
        {":a!b@c PRIVMSG bob hi",
         "nick=a user=b host=c prefix=a!b@c command=PRIVMSG code=1016 channel= target=bob trailing=hi text=bob hi "
         "params=[bob][hi]"},
        {":a!b@c KICK #chan victim :go away",
         "nick=a user=b host=c prefix=a!b@c command=KICK code=1015 channel=#chan target=victim trailing=go away "
         "text=#chan victim :go away params=[#chan][victim][go away]"},
        {":a!b@c MODE #chan +o x y",
         "nick=a user=b host=c prefix=a!b@c command=MODE code=1005 channel=#chan target= trailing=+o x y "
         "text=#chan +o x y params=[#chan][+o][x][y]"},
        {":me MODE me :+i",
         "nick=me user= host= prefix=me command=MODE code=1005 channel= target=me trailing=+i text=me :+i "
         "params=[me][+i]"},
        {":a!b@c INVITE me :#chan",
         "nick=a user=b host=c prefix=a!b@c command=INVITE code=1014 channel=#chan target=me trailing=#chan "
         "text=me :#chan params=[me][#chan]"},
        // A word outside the table keeps its parameters and takes the whole text as trailing.
        {":a FOO x  y",
         "nick=a user= host= prefix=a command=FOO code=0 channel= target= trailing=x  y text=x  y params=[x][y]"},
        // 001 is not in the position table: the own nick stays, the channel comes from the first parameter.
        {":srv 001 me :Welcome to IRC",
         "nick=srv user= host= prefix=srv command=001 code=1 channel= target=me trailing=Welcome to IRC "
         "text=:Welcome to IRC params=[Welcome to IRC]"},
        {":srv 001 me &local rest",
         "nick=srv user= host= prefix=srv command=001 code=1 channel=&local target=me trailing=&local rest "
         "text=&local rest params=[&local][rest]"},
        {":srv 005 me",
         "nick=srv user= host= prefix=srv command=005 code=5 channel= target=me trailing= text= params="},
        // Lower-case words are upper-cased; the prefix parts split at the first "!" and the next "@".
        {"privmsg #a :x", "nick= user= host= prefix= command=PRIVMSG code=1016 channel=#a target= trailing=x "
                          "text=#a :x params=[#a][x]"},
        {":a!b!c@d@e NICK new",
         "nick=a user=b!c host=d@e prefix=a!b!c@d@e command=NICK code=1002 channel= target=new trailing= text=new "
         "params=[new]"},
        {":a@b!c QUIT", "nick=a user= host=b!c prefix=a@b!c command=QUIT code=1007 channel= target= trailing= text= "
                        "params="},
        // Two blanks before the command: the command is empty and the text starts with the word.
        {":a  PRIVMSG x", "nick=a user= host= prefix=a command= code=0 channel= target= trailing=PRIVMSG x "
                          "text=PRIVMSG x params=[PRIVMSG][x]"},
        // A prefix without a blank is no prefix: the whole line is the command.
        {":lonely", "nick= user= host= prefix= command=:LONELY code=0 channel= target= trailing= text= params="},
        {"SYSTEM_ALL", "nick= user= host= prefix= command=SYSTEM_ALL code=0 channel= target= trailing= text= params="},
        {"ERROR", "nick= user= host= prefix= command=ERROR code=1036 channel= target= trailing= text= params="},
        {"", "nick= user= host= prefix= command= code=0 channel= target= trailing= text= params="},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Fields(CIrcMessage(kNoItem, QString::fromUtf8(c.line))), c.fields) << c.line;
}

TEST(IrcMessage, CtcpKinds)
{
    const LineCase cases[] = {
        {":a!b@c PRIVMSG #chan :\x01"
         "ACTION waves hello\x01",
         "nick=a user=b host=c prefix=a!b@c command=ACTION code=1101 channel=#chan target= trailing=waves hello "
         "text=#chan :\x01"
         "ACTION waves hello\x01 params=[#chan][\x01"
         "ACTION waves hello\x01]"},
        {":a PRIVMSG me :\x01"
         "action\x01",
         "nick=a user= host= prefix=a command=ACTION code=1101 channel= "
         "target=me trailing= text=me :\x01"
         "action\x01 params=[me][\x01"
         "action\x01]"},
        {":a PRIVMSG me :\x01\x01 ACTION  two blanks\x01\x01",
         "nick=a user= host= prefix=a command=ACTION code=1101 channel= target=me trailing= two blanks "
         "text=me :\x01\x01 ACTION  two blanks\x01\x01 params=[me][\x01\x01 ACTION  two blanks\x01\x01]"},
        {":a PRIVMSG me :\x01VERSION\x01", "nick=a user= host= prefix=a command=CTCPQUERY code=1103 channel= "
                                           "target=me trailing=VERSION text=me :\x01VERSION\x01 "
                                           "params=[me][\x01VERSION\x01]"},
        {":a PRIVMSG me :\x01"
         "DCC SEND f 1 2 3\x01",
         "nick=a user= host= prefix=a command=DCC code=1102 channel= target=me trailing=DCC SEND f 1 2 3 "
         "text=me :\x01"
         "DCC SEND f 1 2 3\x01 params=[me][\x01"
         "DCC SEND f 1 2 3\x01]"},
        {":a PRIVMSG me :\x01", "nick=a user= host= prefix=a command=CTCPQUERY code=1103 channel= target=me "
                                "trailing= text=me :\x01 params=[me][\x01]"},
        {":a NOTICE me :\x01PING 123\x01", "nick=a user= host= prefix=a command=CTCPREPLY code=1104 channel= "
                                           "target=me trailing=PING 123 text=me :\x01PING 123\x01 "
                                           "params=[me][\x01PING 123\x01]"},
        // Not CTCP: the delimiter is not first.
        {":a PRIVMSG me :x\x01VERSION\x01", "nick=a user= host= prefix=a command=PRIVMSG code=1016 channel= "
                                            "target=me trailing=x\x01VERSION\x01 text=me :x\x01VERSION\x01 "
                                            "params=[me][x\x01VERSION\x01]"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Fields(CIrcMessage(kNoItem, QString::fromUtf8(c.line))), c.fields) << c.line;
}

TEST(IrcMessage, SpecialReplies)
{
    const LineCase cases[] = {
        {":srv 311 me nick user host * :Real Name",
         "nick=srv user=user host=host prefix=srv command=311 code=311 channel= target=nick trailing=Real Name "
         "text=nick user host * :Real Name params=[nick][user][host][*][Real Name]"},
        {":srv 352 me #chan user host srv nick H :0 Real",
         "nick=srv user=user host=host prefix=srv command=352 code=352 channel=#chan target=nick trailing=0 Real "
         "text=#chan user host srv nick H :0 Real params=[#chan][user][host][srv][nick][H][0 Real]"},
        {":srv 472 me x :is unknown mode char to me for #chan",
         "nick=srv user= host= prefix=srv command=472 code=472 channel=#chan target=me trailing=x :is unknown mode "
         "char to me for #chan text=x :is unknown mode char to me for #chan params=[x][is unknown mode char to me "
         "for #chan]"},
        {":srv 472 me x :unknown", "nick=srv user= host= prefix=srv command=472 code=472 channel=unknown target=me "
                                   "trailing=x :unknown text=x :unknown params=[x][unknown]"},
        {":srv 407 me Duplicate :#chan recipients.",
         "nick=srv user= host= prefix=srv command=407 code=407 channel=#chan target= trailing=Duplicate :#chan "
         "recipients. text=Duplicate :#chan recipients. params=[Duplicate][#chan recipients.]"},
        {":srv 407 me duplicate :bob recipients.",
         "nick=srv user= host= prefix=srv command=407 code=407 channel= target=bob trailing=duplicate :bob "
         "recipients. text=duplicate :bob recipients. params=[duplicate][bob recipients.]"},
        {":srv 407 me Duplicate :norecipients",
         "nick=srv user= host= prefix=srv command=407 code=407 channel= target= trailing=Duplicate :norecipients "
         "text=Duplicate :norecipients params=[Duplicate][norecipients]"},
        {":srv 407 me !!chan :Duplicate channel",
         "nick=srv user= host= prefix=srv command=407 code=407 channel=!chan target=me trailing=Duplicate channel "
         "text=!!chan :Duplicate channel params=[!!chan][Duplicate channel]"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Fields(CIrcMessage(kNoItem, QString::fromUtf8(c.line))), c.fields) << c.line;
}

TEST(IrcMessage, OnlyFifteenParametersAreStored)
{
    // The colon piece is the 17th: it is not seen, so the trailing is the whole text.
    CIrcMessage other(kNoItem, QStringLiteral("FOO 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 :x y"));
    EXPECT_EQ(other.parameters[14], QStringLiteral("15"));
    EXPECT_EQ(other.trailing, QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 :x y"));
    // A command of the position table takes the text after its positioned parameters.
    CIrcMessage message(kNoItem, QStringLiteral("PRIVMSG t 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 :x y"));
    EXPECT_EQ(message.targetNick, QStringLiteral("t"));
    EXPECT_EQ(message.parameters[14], QStringLiteral("15"));
    EXPECT_EQ(message.trailing, QStringLiteral("2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 :x y"));
    // The fifteenth piece may still be the colon one.
    CIrcMessage last(kNoItem, QStringLiteral("FOO 1 2 3 4 5 6 7 8 9 10 11 12 13 14 :x y"));
    EXPECT_EQ(last.parameters[14], QStringLiteral("x y"));
    EXPECT_EQ(last.trailing, QStringLiteral("x y"));
}

TEST(IrcMessage, DisplayControlsBecomeQuestionMarks)
{
    CIrcMessage message(kNoItem, QStringLiteral(":a\u000Bb!u\u0010@h PRIVMSG #c\u0012 :x\u000Cy\u000D"));
    EXPECT_EQ(message.raw, QStringLiteral(":a?b!u?@h PRIVMSG #c? :x?y?"));
    EXPECT_EQ(message.nick, QStringLiteral("a?b"));
    EXPECT_EQ(message.user, QStringLiteral("u?"));
    EXPECT_EQ(message.channel, QStringLiteral("#c?"));
    EXPECT_EQ(message.trailing, QStringLiteral("x?y?"));
    // Other control codes (bold, colour, the CTCP delimiter) stay.
    CIrcMessage colours(kNoItem, QStringLiteral("PRIVMSG #c :\u0002b\u0003"
                                                "4r\u000F"));
    EXPECT_EQ(colours.trailing, QStringLiteral("\u0002b\u0003"
                                               "4r\u000F"));
    // A line without them is kept as it is, without a copy.
    const QString line = QStringLiteral(":a PRIVMSG #c :plain");
    EXPECT_EQ(CIrcMessage(kNoItem, line).raw.constData(), line.constData());
}

TEST(IrcMessage, OnlyAThreeDigitWordIsANumeric)
{
    const LineCase cases[] = {
        // The codes of the command words are no numerics: 1015 is not KICK, and keeps its first parameter.
        {":srv 1015 me #chan me :x", "nick=srv user= host= prefix=srv command=1015 code=0 channel= target= "
                                     "trailing=x text=me #chan me :x params=[me][#chan][me][x]"},
        {":srv 1009 #chan", "nick=srv user= host= prefix=srv command=1009 code=0 channel=#chan target= "
                            "trailing=#chan text=#chan params=[#chan]"},
        {":srv 12 me :x", "nick=srv user= host= prefix=srv command=12 code=0 channel= target= trailing=x "
                          "text=me :x params=[me][x]"},
        {":srv 1 me :x", "nick=srv user= host= prefix=srv command=1 code=0 channel= target= trailing=x "
                         "text=me :x params=[me][x]"},
        {":srv 0433 me n :x", "nick=srv user= host= prefix=srv command=0433 code=0 channel= target= "
                              "trailing=x text=me n :x params=[me][n][x]"},
        // Digits and then something else, a sign, digits of another script.
        {":srv 433a me n", "nick=srv user= host= prefix=srv command=433A code=0 channel= target= trailing=me n "
                           "text=me n params=[me][n]"},
        {":srv -43 me n", "nick=srv user= host= prefix=srv command=-43 code=0 channel= target= trailing=me n "
                          "text=me n params=[me][n]"},
        {":srv +43 me n", "nick=srv user= host= prefix=srv command=+43 code=0 channel= target= trailing=me n "
                          "text=me n params=[me][n]"},
        {":srv \u0664\u0663\u0663 me n", "nick=srv user= host= prefix=srv command=\u0664\u0663\u0663 code=0 "
                                         "channel= target= trailing=me n text=me n params=[me][n]"},
        // Three digits, leading zeros included, are the reply's number.
        {":srv 004 me srv v", "nick=srv user= host= prefix=srv command=004 code=4 channel= target=me trailing=srv v "
                              "text=srv v params=[srv][v]"},
        {":srv 999 me :x", "nick=srv user= host= prefix=srv command=999 code=999 channel= target=me trailing=x "
                           "text=:x params=[x]"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Fields(CIrcMessage(kNoItem, QString::fromUtf8(c.line))), c.fields) << c.line;
}

TEST(IrcMessage, TheCommandWordIsUpperCasedInAsciiOnly)
{
    struct Case
    {
        const char16_t* line;
        const char16_t* command;
        int code;
    };
    const Case cases[] = {
        {u"jo\u0131n #c", u"JO\u0131N", 0},        // dotless i
        {u"\u017Fquery x", u"\u017FQUERY", 0},     // long s
        {u"\u212Aick #c u", u"\u212AICK", 0},      // Kelvin sign
        {u"\u00E9t\u00E9 x", u"\u00E9T\u00E9", 0}, // letters beyond ASCII keep their case
        {u"PrivMsg #c :x", u"PRIVMSG", kIrcPrivmsg}, {u"kick #c u", u"KICK", kIrcKick},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        const CIrcMessage message(kNoItem, line);
        EXPECT_EQ(message.command, QString::fromUtf16(c.command)) << Utf8(line);
        EXPECT_EQ(message.code, c.code) << Utf8(line);
    }
}

TEST(IrcMessage, LineTerminatorsAfterTheCommandAreOrdinaryText)
{
    const LineCase cases[] = {
        {":a!b@c PRIVMSG #c :one\ntwo", "nick=a user=b host=c prefix=a!b@c command=PRIVMSG code=1016 channel=#c "
                                        "target= trailing=one\ntwo text=#c :one\ntwo params=[#c][one\ntwo]"},
        {":a!b@c PRIVMSG #c :one\u2028two",
         "nick=a user=b host=c prefix=a!b@c command=PRIVMSG code=1016 channel=#c target= trailing=one\u2028two "
         "text=#c :one\u2028two params=[#c][one\u2028two]"},
        {":a!b@c PRIVMSG #c :one\u2029two",
         "nick=a user=b host=c prefix=a!b@c command=PRIVMSG code=1016 channel=#c target= trailing=one\u2029two "
         "text=#c :one\u2029two params=[#c][one\u2029two]"},
        // In a middle parameter.
        {":a!b@c PRIVMSG #c\nd :hi", "nick=a user=b host=c prefix=a!b@c command=PRIVMSG code=1016 channel=#c\nd "
                                     "target= trailing=hi text=#c\nd :hi params=[#c\nd][hi]"},
        {":a!b@c PRIVMSG bob\u2028x :hi",
         "nick=a user=b host=c prefix=a!b@c command=PRIVMSG code=1016 channel= target=bob\u2028x trailing=hi "
         "text=bob\u2028x :hi params=[bob\u2028x][hi]"},
        {":a!b@c PRIVMSG bob\u2029x hi",
         "nick=a user=b host=c prefix=a!b@c command=PRIVMSG code=1016 channel= target=bob\u2029x trailing=hi "
         "text=bob\u2029x hi params=[bob\u2029x][hi]"},
        // In a numeric and a CTCP query; in the prefix; at the very end.
        {":srv 332 me #c :a\u2028b", "nick=srv user= host= prefix=srv command=332 code=332 channel=#c target=me "
                                     "trailing=a\u2028b text=#c :a\u2028b params=[#c][a\u2028b]"},
        {":a PRIVMSG me :\x01PING 1\n2\x01", "nick=a user= host= prefix=a command=CTCPQUERY code=1103 channel= "
                                             "target=me trailing=PING 1\n2 text=me :\x01PING 1\n2\x01 "
                                             "params=[me][\x01PING 1\n2\x01]"},
        {":a\nb!u@h PING x\n", "nick=a\nb user=u host=h prefix=a\nb!u@h command=PING code=1034 channel= target= "
                               "trailing=x\n text=x\n params=[x\n]"},
        // In the command itself.
        {"A\nB x", "nick= user= host= prefix= command=A\nB code=0 channel= target= trailing=x text=x params=[x]"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Fields(CIrcMessage(kNoItem, QString::fromUtf8(c.line))), c.fields) << c.line;
}

// The line pattern as ECMAScript reads it, as the oracle for the hand-written split. The text after the
// command takes any unit, line terminators included, so every line has the shape.
TEST(IrcMessage, AgreesWithTheLinePatternOnRandomLines)
{
    const std::wregex pattern(L"^(:(([^!@ ]*)(!([^@ ]*))?(@([^ ]*))?) )?([^ ]*)( ([\\s\\S]*))?$",
                              std::regex::ECMAScript);
    const char16_t alphabet[] = {u' ', u' ', u':', u'!', u'@', u'a', u'B', u'#', u'\n', 0x2028, 0x2029, u'x', 0x0131};
    QRandomGenerator random(2101);
    for (int round = 0; round < 3000; ++round) {
        QString line;
        int length = static_cast<int>(random.bounded(16));
        for (int i = 0; i < length; ++i)
            line += QChar(alphabet[random.bounded(static_cast<int>(std::size(alphabet)))]);
        CIrcMessage message(kNoItem, line);
        std::wstring text = line.toStdWString();
        std::wsmatch groups;
        ASSERT_TRUE(std::regex_match(text, groups, pattern)) << Utf8(line);
        auto group = [&](int i) { return QString::fromStdWString(groups[i].str()); };
        QString command = group(8);
        for (QChar& unit : command)
            unit = QChar(AsciiUpper(unit.unicode()));
        ASSERT_EQ(message.prefix, group(2)) << Utf8(line);
        ASSERT_EQ(message.nick, group(3)) << Utf8(line);
        ASSERT_EQ(message.user, group(5)) << Utf8(line);
        ASSERT_EQ(message.host, group(7)) << Utf8(line);
        ASSERT_EQ(message.command, command) << Utf8(line);
        ASSERT_EQ(message.parameterText, group(10)) << Utf8(line);
    }
}

TEST(IrcMessage, CarriesTheServerRecordItIsGiven)
{
    const ItemId item = 0x7A11;
    CServerItem record;
    EXPECT_EQ(CIrcMessage(item, QStringLiteral("PING :x"), &record).server, &record);
    EXPECT_EQ(CIrcMessage(item, QStringLiteral("PING :x")).serverItem, item);
    EXPECT_EQ(CIrcMessage(item, QStringLiteral("PING :x")).server, nullptr);
    EXPECT_EQ(CIrcMessage(kNoItem, QStringLiteral("PING :x")).server, nullptr);
}

TEST(IrcCommandTable, NamesCodesAndPositions)
{
    EXPECT_EQ(FindIrcCommand(u"PASS"), kIrcPass);
    EXPECT_EQ(FindIrcCommand(u"PRIVMSG"), 1016);
    EXPECT_EQ(FindIrcCommand(u"ISON"), 1045);
    EXPECT_EQ(FindIrcCommand(u"privmsg"), 0);
    EXPECT_EQ(FindIrcCommand(u"ACTION"), 0);
    EXPECT_EQ(FindIrcCommand(u""), 0);
    for (int code = kIrcPass; code <= kIrcIson; ++code)
        EXPECT_EQ(FindIrcCommand(IrcCommandName(code)), code) << code;
    EXPECT_EQ(IrcCommandName(kIrcCtcpReply), QStringLiteral("CTCPREPLY"));
    EXPECT_TRUE(IrcCommandName(433).isEmpty());

    IrcParameterPositions positions;
    ASSERT_TRUE(FindIrcParameterPositions(kIrcSummon, &positions));
    EXPECT_EQ(positions.channel, 3);
    EXPECT_EQ(positions.nick, 1);
    ASSERT_TRUE(FindIrcParameterPositions(352, &positions));
    EXPECT_EQ(positions.channel, 1);
    EXPECT_EQ(positions.nick, 5);
    EXPECT_FALSE(FindIrcParameterPositions(1, &positions));
    EXPECT_FALSE(FindIrcParameterPositions(-5, &positions));
    EXPECT_FALSE(FindIrcParameterPositions(kIrcAction, &positions));
    int rows = 0;
    for (int code = 0; code <= kIrcIson; ++code)
        rows += FindIrcParameterPositions(code, &positions);
    EXPECT_EQ(rows, 70);
}

} // namespace
