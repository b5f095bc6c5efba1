#include "core/regex.h"

#include <gtest/gtest.h>

namespace {

struct ContainsCase
{
    const char16_t* pattern;
    bool caseInsensitive;
    const char16_t* text;
    bool expected;
};

class RegexContains : public ::testing::TestWithParam<ContainsCase>
{
};

TEST_P(RegexContains, MatchesAsEcmaScriptWould)
{
    const ContainsCase& c = GetParam();
    const CRegex regex(QString::fromUtf16(c.pattern), c.caseInsensitive);
    ASSERT_TRUE(regex.IsValid()) << regex.ErrorText().toStdString();
    EXPECT_EQ(regex.Contains(QString::fromUtf16(c.text)), c.expected)
        << QString::fromUtf16(c.pattern).toStdString() << " in " << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexContains,
    ::testing::Values(
        ContainsCase{u"a.b", false, u"axb", true}, ContainsCase{u"HELLO", false, u"hello", false},
        ContainsCase{u"HELLO", true, u"say hello", true},
        // Fullwidth letters fold under case-insensitive matching, and only then.
        ContainsCase{u"\uFF21\uFF22\uFF23", true, u"x\uFF41\uFF42\uFF43y", true},
        ContainsCase{u"\uFF21\uFF22\uFF23", false, u"\uFF41\uFF42\uFF43", false},
        // Other scripts with case fold too.
        ContainsCase{u"\u00C9T\u00C9", true, u"\u00E9t\u00E9", true}, ContainsCase{u"\u0416", true, u"\u0436", true},
        // "\uXXXX" is the character of that code, also in a class and as a surrogate pair.
        ContainsCase{u"\\u3042", false, u"\u3042", true}, ContainsCase{u"[\\u3041-\\u3093]+", false, u"\u3044", true},
        ContainsCase{u"\\uD83D\\uDE00", false, u"x\U0001F600", true},
        // An escaped backslash before "u" stays a backslash and a letter.
        ContainsCase{u"\\\\u0041", false, u"\\u0041", true}, ContainsCase{u"\\\\u0041", false, u"A", false},
        // \d and \w are ASCII only, as in ECMAScript.
        ContainsCase{u"^\\d+$", false, u"\uFF11\uFF12", false}, ContainsCase{u"^\\d+$", false, u"12", true},
        ContainsCase{u"(?<=#)chan", false, u"#chan", true}, ContainsCase{u"\\bword\\b", false, u"a word.", true}));

TEST(Regex, InvalidPatternMatchesNothingAndSaysWhy)
{
    for (const char16_t* pattern : {u"(", u"[a-", u"a{2,1}", u"*x", u"\\", u"(?<n>a)(?<n>b)"}) {
        const CRegex regex(QString::fromUtf16(pattern), true);
        EXPECT_FALSE(regex.IsValid()) << QString::fromUtf16(pattern).toStdString();
        EXPECT_FALSE(regex.ErrorText().isEmpty());
        EXPECT_GE(regex.ErrorOffset(), 0);
        EXPECT_LE(regex.ErrorOffset(), regex.Pattern().size());
        EXPECT_FALSE(regex.Contains(u"(a-*x\\"));
        EXPECT_FALSE(regex.MatchesEmpty());
        EXPECT_FALSE(regex.MatchesWhole(u""));
        EXPECT_TRUE(regex.FindAll(u"((((").empty());
    }
    const CRegex nothing;
    EXPECT_FALSE(nothing.IsValid());
    EXPECT_FALSE(nothing.Contains(u"anything"));
}

TEST(Regex, ErrorOffsetPointsIntoThePatternAsWritten)
{
    // The "\u3042" before the error is one character to PCRE2 but six in the pattern the user typed.
    const CRegex regex(QStringLiteral("\\u3042\\u3042("));
    ASSERT_FALSE(regex.IsValid());
    EXPECT_EQ(regex.ErrorOffset(), 13);
    const CRegex valid(QStringLiteral("ok"));
    EXPECT_TRUE(valid.ErrorText().isEmpty());
    EXPECT_EQ(valid.ErrorOffset(), -1);
}

TEST(Regex, LiteralTakesEverySpecialCharacterAsItself)
{
    const QString special = QStringLiteral("^$[]+|().?*{}\\/-");
    const CRegex literal = CRegex::Literal(special);
    ASSERT_TRUE(literal.IsValid());
    EXPECT_TRUE(literal.MatchesWhole(special));
    EXPECT_FALSE(CRegex::Literal(u"a.b").Contains(u"axb"));
    EXPECT_TRUE(CRegex::Literal(u"a.b").Contains(u"xa.by"));
    EXPECT_TRUE(CRegex::Literal(u"\\u0041").Contains(u"\\u0041"));
    EXPECT_FALSE(CRegex::Literal(u"\\u0041").Contains(u"A"));
    EXPECT_TRUE(CRegex::Literal(u"NICK", true).Contains(u"nick"));
    EXPECT_TRUE(CRegex(CRegex::Escape(u"a+b")).Contains(u"a+b"));
}

TEST(Regex, MatchesEmpty)
{
    const std::pair<const char16_t*, bool> cases[] = {
        {u"", true},   {u"a*", true},  {u"^", true},    {u"x?", true},     {u"(?:)", true},
        {u"a", false}, {u"a+", false}, {u"\\b", false}, {u"(?=a)", false},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(CRegex(QString::fromUtf16(pattern)).MatchesEmpty(), expected)
            << QString::fromUtf16(pattern).toStdString();
}

TEST(Regex, FindAndFindAll)
{
    const CRegex regex(QStringLiteral("ab+"));
    EXPECT_EQ(regex.FindAll(u"ab xabbb ab"), (std::vector<CTextSpan>{{0, 2}, {4, 8}, {9, 11}}));
    CTextSpan match;
    ASSERT_TRUE(regex.Find(u"ab xabbb", match, 1));
    EXPECT_EQ(match, (CTextSpan{4, 8}));
    EXPECT_FALSE(regex.Find(u"ab", match, 2));
    EXPECT_FALSE(regex.Find(u"ab", match, 3));
    EXPECT_FALSE(regex.Find(u"ab", match, -1));
    // A global search steps over empty matches instead of looping.
    EXPECT_EQ(CRegex(QStringLiteral("x*")).FindAll(u"axx").size(), 3u);
}

TEST(Regex, MatchesWholeNeedsTheWholeText)
{
    const CRegex regex(QStringLiteral("a|ab"));
    EXPECT_TRUE(regex.MatchesWhole(u"ab"));
    EXPECT_TRUE(regex.MatchesWhole(u"a"));
    EXPECT_FALSE(regex.MatchesWhole(u"abc"));
    EXPECT_FALSE(regex.MatchesWhole(u"xab"));
    EXPECT_TRUE(CRegex(QStringLiteral("[a-z]+"), true).MatchesWhole(u"ABC"));
    // A copy keeps working on its own.
    const CRegex copy = regex;
    EXPECT_TRUE(copy.MatchesWhole(u"ab"));
}

TEST(Regex, WholeMatchGivesItsGroups)
{
    const CRegex regex(QStringLiteral("(\\d+)\\+(\\d+)(x)?"));
    QStringList groups{QStringLiteral("stale")};
    EXPECT_FALSE(regex.MatchesWhole(u"12+30 ", groups));
    EXPECT_EQ(groups, QStringList{"stale"}); // untouched without a match
    ASSERT_TRUE(regex.MatchesWhole(u"12+30", groups));
    EXPECT_EQ(groups, (QStringList{"12", "30", QString()})); // a group that took no part is empty
    EXPECT_FALSE(CRegex(QStringLiteral("(")).MatchesWhole(u"(", groups));
}

} // namespace
