#include "macro/expand/function_expander.h"
#include "macro/trigger/mask_matcher.h"

#include "macro_test_bed.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

class MacroExpandTest : public ::testing::Test
{
protected:
    QString Expand(const QString& text) { return ExpandFunctions(context, text); }

    MacroTestBed bed;
    CIrcMessage message = bed.Message(QStringLiteral(":bob!bu@b.host PRIVMSG #a :hello there"));
    CMacroContext context{bed.engine->Environment(), message};
};

TEST_F(MacroExpandTest, ValueFunctions)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* expanded;
    } cases[] = {
        {u"$Rnd(0)", u"0"},
        {u"$Rnd(-1)", u""},
        {u"$rnd( 0 )", u"0"},
        {u"$Dice(1,5)", u"5"},
        {u"$Dice(0,1)", u""},
        {u"$Dice(-4,2)", u"2"}, // negative numbers are 0: n = -2 + 1, r mod -1 is 0
        {u"$UrlEnc(abc)", u"%61%62%63"},
        {u"$UrlEnc(%c)", u"%23%61"},
        {u"$URLENC(あ)", u"%E3%81%82"},
        {u"$UrlEnc()", u""},
        {u"$Rnd(3", u"$Rnd(3"}, // unbalanced: left as it is
        {u"$Unknown(3)", u"$Unknown(3)"},
        {u"$ Rnd(3)", u"$ Rnd(3)"},
        {u"%n says %m", u"bob says hello there"},
        {u"$Rnd(0)%%$Rnd(0)", u"0%0"},
        {u"$Trim(0)", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(QString::fromUtf16(c.text)), QString::fromUtf16(c.expanded))
            << QString::fromUtf16(c.text).toStdString();
}

TEST_F(MacroExpandTest, RandomValuesStayInTheirRanges)
{
    std::set<QString> dice;
    std::set<QString> rnd;
    for (int i = 0; i < 2000; ++i) {
        dice.insert(Expand(QStringLiteral("$Dice(6,2)")));
        rnd.insert(Expand(QStringLiteral("$Rnd(3)")));
    }
    std::set<QString> two_to_twelve;
    for (int v = 2; v <= 12; ++v)
        two_to_twelve.insert(QString::number(v));
    EXPECT_EQ(dice, two_to_twelve);
    EXPECT_EQ(rnd, (std::set<QString>{"0", "1", "2", "3"}));
}

TEST_F(MacroExpandTest, CallsSideBySideKeepTheirPlaces)
{
    // Right to left, each value pushed; the final pass gives each "%?" its own call's value.
    bed.WriteDataFile(QStringLiteral("zero"), "Z\r\n");
    EXPECT_EQ(Expand(QStringLiteral("[$Rnd(0)] [$Dice(1,7)] [$File(zero)]")), u"[0] [7] [Z]");
    // Nested: the inner value fills the outer call's argument.
    bed.WriteDataFile(QStringLiteral("0"), "from zero\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$File($Rnd(0))")), u"from zero");
    // a = 2 and b = 0 give 0; the other way round it would be 2.
    EXPECT_EQ(Expand(QStringLiteral("$Dice($Dice(1,2),$Rnd(0))")), u"0");
    // Values are not expanded again, and a "%?" of the text itself takes nothing.
    CIrcMessage tricky = bed.Message(QStringLiteral(":bob!u@h PRIVMSG #a :%n $Rnd(0) %?"));
    CMacroContext trickyContext(bed.engine->Environment(), tricky);
    EXPECT_EQ(ExpandFunctions(trickyContext, QStringLiteral("<%m>")), u"<%n $Rnd(0) %?>");
    EXPECT_EQ(Expand(QStringLiteral("%?|$Rnd(0)")), u"0|");
}

TEST_F(MacroExpandTest, TrimGivesTheTextMaskCaptures)
{
    ASSERT_TRUE(MatchMask(context, QStringLiteral("hello there"), QStringLiteral("hello *"), true));
    EXPECT_EQ(Expand(QStringLiteral("$Trim(0)")), u"there");
    EXPECT_EQ(Expand(QStringLiteral("$Trim(1)")), u"");
    EXPECT_EQ(Expand(QStringLiteral("$Trim(-1)")), u"");
    EXPECT_EQ(Expand(QStringLiteral("$Trim($Rnd(0))")), u"there");
}

TEST_F(MacroExpandTest, FileDrawsAnExpandedLine)
{
    bed.WriteDataFile(QStringLiteral("one"), "hi %n, $Rnd(0)\r\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Expand(QStringLiteral("$File(one)")), u"hi bob, 0");
    bed.WriteDataFile(QStringLiteral("empty"), "");
    EXPECT_EQ(Expand(QStringLiteral("[$File(empty)][$File(missing)]")), u"[][]");
    // Every line, empty ones included, can be drawn.
    bed.WriteDataFile(QStringLiteral("three"), "a\n\nc\n");
    std::set<QString> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(Expand(QStringLiteral("$File(three)")));
    EXPECT_EQ(drawn, (std::set<QString>{"a", "", "c"}));
    // An absolute name stands as it is.
    EXPECT_EQ(Expand(QStringLiteral("$File(") + bed.paths.macroFileFolder + QStringLiteral("one)")), u"hi bob, 0");
}

TEST_F(MacroExpandTest, FileOnceRemovesTheLineItDrew)
{
    bed.WriteDataFile(QStringLiteral("once"), "only\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$FileOnce(once)")), u"only");
    EXPECT_TRUE(bed.DataFileExists(QStringLiteral("once")));
    EXPECT_EQ(bed.ReadDataFile(QStringLiteral("once")), QByteArray());
    EXPECT_EQ(Expand(QStringLiteral("$FileOnce(once)")), u"");

    bed.WriteDataFile(QStringLiteral("two"), "x\ny");
    const QString first = Expand(QStringLiteral("$FileOnce(two)"));
    const QString second = Expand(QStringLiteral("$FileOnce(two)"));
    EXPECT_EQ(std::set<QString>({first, second}), (std::set<QString>{"x", "y"}));
    EXPECT_EQ(bed.ReadDataFile(QStringLiteral("two")), QByteArray());
}

TEST_F(MacroExpandTest, DictionaryLooksUpTheKey)
{
    bed.WriteDataFile(QStringLiteral("dic"), "hi hello there\r\n\r\nbye* see\tyou\r\ndefault what?\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(dic,hi)")), u"hello"); // the second word only
    EXPECT_EQ(Expand(QStringLiteral("$Dic(dic,HI)")), u"hello");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(dic,byebye)")), u"see");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(dic ,  anything)")), u"what?");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(missing,hi)")), u"");
    // A default line placed first wins over every later line.
    bed.WriteDataFile(QStringLiteral("first"), "DEFAULT $Rnd(0)\r\nhi hello\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(first,hi)")), u"0");
    // The key may be a key of the event.
    bed.WriteDataFile(QStringLiteral("nicks"), "bob Bob!\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(nicks,%n)")), u"Bob!");
}

TEST_F(MacroExpandTest, DicOnceRemovesTheChosenLine)
{
    bed.WriteDataFile(QStringLiteral("d"), "a 1\r\nb 2\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$DicOnce(d,b)")), u"2");
    EXPECT_EQ(bed.ReadDataFile(QStringLiteral("d")), QByteArray("a 1\r\n"));
    EXPECT_EQ(Expand(QStringLiteral("$DicOnce(d,c)")), u"");
    EXPECT_EQ(bed.ReadDataFile(QStringLiteral("d")), QByteArray("a 1\r\n"));
}

TEST_F(MacroExpandTest, LinesThatCallThemselvesEnd)
{
    bed.WriteDataFile(QStringLiteral("self"), "x$File(self)\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$File(self)")), QString(CMacroContext::kMaxNesting, u'x'));
    bed.WriteDataFile(QStringLiteral("selfdic"), "default $Dic(selfdic,k)y\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(selfdic,k)")), QString(CMacroContext::kMaxNesting, u'y'));
    EXPECT_EQ(context.Nesting(), 0);
}

TEST_F(MacroExpandTest, EventValuesNeverLeadOutOfTheFolder)
{
    QFile outside(bed.paths.macroFolder + QStringLiteral("secret"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("secret line\r\n");
    outside.close();
    bed.WriteDataFile(QStringLiteral("bob"), "bob's line\r\n");
    struct Case
    {
        const char* line;
        const char16_t* text;
        const char16_t* expanded;
    } cases[] = {
        {":../secret!u@h PRIVMSG #a :x", u"$File(%n)", u""},
        {":bob!u@h PRIVMSG #a :..\\secret", u"$File(%m)", u""},
        {":bob!u@h PRIVMSG #a :/etc/passwd", u"$File(%m)", u""},
        {":bob!u@h PRIVMSG #a :..", u"$File(%m\\secret)", u""},
        {":bob!u@h PRIVMSG #a :.", u"$File(.%m\\secret)", u""},
        {":bob!u@h PRIVMSG #a :x", u"$File(..\\secret)", u"secret line"}, // the author's own path
        {":bob!u@h PRIVMSG #a :x", u"$File(%n)", u"bob's line"},
        {":bob!u@h PRIVMSG #a :x", u"$Dic(%m/..,k)", u""},
    };
    for (const Case& c : cases) {
        CIrcMessage event = bed.Message(QString::fromUtf8(c.line));
        CMacroContext eventContext(bed.engine->Environment(), event);
        EXPECT_EQ(ExpandFunctions(eventContext, QString::fromUtf16(c.text)), QString::fromUtf16(c.expanded))
            << c.line << " " << QString::fromUtf16(c.text).toStdString();
    }
}

TEST_F(MacroExpandTest, CallsInTheTextOfFilesNameFilesOfTheFolderOnly)
{
    // A data file may hold event text (APPENDALIAS writes it), so the calls in what it gives name files
    // of the macro file folder only.
    QFile outside(bed.paths.macroFolder + QStringLiteral("secret"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("*\r\n");
    outside.close();
    bed.WriteDataFile(QStringLiteral("inner"), "ok\r\n");
    bed.WriteDataFile(QStringLiteral("up"), "[$File(../secret)]\r\n");
    bed.WriteDataFile(QStringLiteral("abs"), "[$File(" + bed.paths.macroFolder.toUtf8() + "secret)]\r\n");
    bed.WriteDataFile(QStringLiteral("dic"), "default [$File(../secret)]\r\n");
    bed.WriteDataFile(QStringLiteral("list"), "$List(../secret)\r\n");
    bed.WriteDataFile(QStringLiteral("near"),
                      "$File(inner)/$File(" + bed.paths.macroFileFolder.toUtf8() + "inner)\r\n");
    EXPECT_EQ(Expand(QStringLiteral("$File(up)")), u"[]");
    EXPECT_EQ(Expand(QStringLiteral("$File(abs)")), u"[]");
    EXPECT_EQ(Expand(QStringLiteral("$Dic(dic,k)")), u"[]");
    EXPECT_FALSE(MatchMask(context, QStringLiteral("x"), QStringLiteral("$List(list)"), false));
    EXPECT_EQ(Expand(QStringLiteral("$File(near)")), u"ok/ok");
    // The rule's own text still names what its author wants.
    EXPECT_EQ(Expand(QStringLiteral("$File(../secret)")), u"*");
    EXPECT_TRUE(MatchMask(context, QStringLiteral("x"), QStringLiteral("$List(../secret)"), false));
}

class MacroDllTest : public MacroExpandTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESKER_TEST_PLUGIN_DIR "/test_macro_dll.so"),
                                bed.paths.macroFileFolder + QStringLiteral("test.so")));
    }
};

TEST_F(MacroDllTest, DllFuncCallsTheObjectsOwnFunctions)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* expanded;
    } cases[] = {
        {u"$DllFunc(test.so,Reverse,abc)", u"cba"},
        {u"$DllFunc(test.so , Reverse ,  %n)", u"bob"},
        {u"$DllFunc(test.so,Zeroed,)", u"zeroed"},
        {u"$DllFunc(test.so,Fill,)", nullptr}, // 4099 "F"s: terminated by the host
        {u"$DllFunc(test.so,Missing,x)", u""},
        {u"$DllFunc(missing.so,Reverse,x)", u""},
        {u"$DllFunc(test.so,realpath,/)", u""}, // reached through libc, not the object's own
        {u"$DllFunc(test.so,%m,x)", u""},       // the event does not choose the function
    };
    for (const Case& c : cases) {
        const QString value = Expand(QString::fromUtf16(c.text));
        if (c.expanded == nullptr)
            EXPECT_EQ(value, QString(4099, u'F'));
        else
            EXPECT_EQ(value, QString::fromUtf16(c.expanded)) << QString::fromUtf16(c.text).toStdString();
    }
    // The argument is cut to 4096 bytes, whole characters kept.
    const QString longText = QString(4095, u'a') + QStringLiteral("あいう");
    EXPECT_EQ(Expand(QStringLiteral("$DllFunc(test.so,Length,") + longText + u')'), u"4095");
}

} // namespace
