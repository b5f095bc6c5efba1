#include "log/keyword_catcher.h"

#include <gtest/gtest.h>

namespace {

const QStringList kSchemes = {QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("ttp://"),
                              QStringLiteral("mailto:")};

struct CatchCase
{
    const char* what;
    QStringList valid;
    QStringList invalid;
    const char16_t* text;
    const char16_t* expected; // "[" and "]" stand for the switches to the keyword style and back; null: no hit
    int checkCase = 0;
    int useRegExp = 0;
    int excludeUrl = 1;
    QStringList schemes = kSchemes;
};

void PrintTo(const CatchCase& c, std::ostream* os)
{
    *os << c.what;
}

QString Shown(QString text)
{
    text.replace(QStringLiteral("\r17"), QStringLiteral("["));
    text.replace(QStringLiteral("\r-1"), QStringLiteral("]"));
    return text;
}

class KeywordCatching : public ::testing::TestWithParam<CatchCase>
{
};

TEST_P(KeywordCatching, MarksOrLeavesTheText)
{
    const CatchCase& c = GetParam();
    CKeywordSettings settings;
    settings.checkCase = c.checkCase;
    settings.useRegExp = c.useRegExp;
    settings.excludeUrl = c.excludeUrl;
    settings.validKeys = c.valid;
    settings.invalidKeys = c.invalid;
    const CKeywordCatcher catcher(settings, c.schemes);
    const QString original = QString::fromUtf16(c.text);
    QString text = original;
    const bool hit = catcher.Catch(text);
    if (c.expected) {
        EXPECT_TRUE(hit);
        EXPECT_EQ(Shown(text), QString::fromUtf16(c.expected));
    } else {
        EXPECT_FALSE(hit);
        EXPECT_EQ(text, original);
    }
}

const QStringList kHello = {QStringLiteral("hello")};

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordCatching,
    ::testing::Values(
        CatchCase{"plain word", kHello, {}, u"say hello there", u"say [hello] there"},
        CatchCase{"every occurrence", kHello, {}, u"hello, hello", u"[hello], [hello]"},
        CatchCase{"no keyword", kHello, {}, u"nothing here", nullptr},
        CatchCase{"no keys at all", {}, {}, u"hello", nullptr},
        // URLs
        CatchCase{"inside a URL only the outside one",
                  kHello,
                  {},
                  u"see http://hello.example/ and hello",
                  u"see http://hello.example/ and [hello]"},
        CatchCase{"schemes fold case", kHello, {}, u"HTTP://hello.example", nullptr},
        CatchCase{"URL with a path", kHello, {}, u"https://x/hello", nullptr},
        CatchCase{"touching the URL's start", {QStringLiteral("see http")}, {}, u"see http://x", nullptr},
        CatchCase{"holding a whole URL", {QStringLiteral("a mailto:x b")}, {}, u"a mailto:x b", nullptr},
        CatchCase{"right after the URL", kHello, {}, u"http://x hello", u"http://x [hello]"},
        CatchCase{
            "ExcludeURL off", kHello, {}, u"http://hello.example hello", u"http://[hello].example [hello]", 0, 0, 0},
        CatchCase{"scheme taken literally",
                  kHello,
                  {},
                  u"htxp://hello.example",
                  u"htxp://[hello].example",
                  0,
                  0,
                  1,
                  {QStringLiteral("ht.p://")}},
        CatchCase{
            "scheme with special characters", kHello, {}, u"c++:hello", nullptr, 0, 0, 1, {QStringLiteral("c++:")}},
        CatchCase{"empty scheme is no scheme", kHello, {}, u"hello", u"[hello]", 0, 0, 1, {QString()}},
        // Exclusion words
        CatchCase{"exclusion vetoes", kHello, {QStringLiteral("spam")}, u"hello spam", nullptr},
        CatchCase{"exclusion before the keyword vetoes", kHello, {QStringLiteral("spam")}, u"spam hello", nullptr},
        CatchCase{"exclusion inside a URL does not",
                  kHello,
                  {QStringLiteral("spam")},
                  u"hello http://spam.example",
                  u"[hello] http://spam.example"},
        CatchCase{"exclusion absent", kHello, {QStringLiteral("spam")}, u"hello ham", u"[hello] ham"},
        // Plain text or patterns
        CatchCase{"dot is a dot", {QStringLiteral("a.b")}, {}, u"axb", nullptr},
        CatchCase{"dot matches a dot", {QStringLiteral("a.b")}, {}, u"x a.b", u"x [a.b]"},
        CatchCase{"special characters literal", {QStringLiteral("(^_^)")}, {}, u"hi (^_^)!", u"hi [(^_^)]!"},
        CatchCase{"pattern with UseRegExp", {QStringLiteral("a.b")}, {}, u"axb", u"[axb]", 0, 1},
        CatchCase{"alternation", {QStringLiteral("cat|dog")}, {}, u"a dog, a cat", u"a [dog], a [cat]", 0, 1},
        // Letter case
        CatchCase{"capitals match small letters", {QStringLiteral("HELLO")}, {}, u"hello", u"[hello]"},
        CatchCase{"CheckCase keeps them apart", {QStringLiteral("HELLO")}, {}, u"hello", nullptr, 1},
        CatchCase{"CheckCase exact", {QStringLiteral("HELLO")}, {}, u"HELLO", u"[HELLO]", 1},
        CatchCase{"fullwidth letters fold",
                  {QStringLiteral("\uFF21\uFF22\uFF23")},
                  {},
                  u"x\uFF41\uFF42\uFF43",
                  u"x[\uFF41\uFF42\uFF43]"},
        CatchCase{"fullwidth letters fold as patterns",
                  {QStringLiteral("\uFF21+")},
                  {},
                  u"\uFF41\uFF41",
                  u"[\uFF41\uFF41]",
                  0,
                  1},
        CatchCase{"fullwidth with CheckCase", {QStringLiteral("\uFF21")}, {}, u"\uFF41", nullptr, 1},
        // Plain keys in texts of ASCII only and in texts beyond it
        CatchCase{"repeats are marked one after another", {QStringLiteral("aa")}, {}, u"aaaaa", u"[aa][aa]a"},
        CatchCase{"mixed letter case", kHello, {}, u"HeLLo hELLO", u"[HeLLo] [hELLO]"},
        CatchCase{"CheckCase in ASCII", {QStringLiteral("Hi")}, {}, u"hi HI Hi", u"hi HI [Hi]", 1},
        CatchCase{"signs taken as they are", {QStringLiteral("a+b")}, {}, u"A+B ab", u"[A+B] ab"},
        CatchCase{"Kelvin sign folds to k", {QStringLiteral("k")}, {}, u"\u212A k", u"[\u212A] [k]"},
        CatchCase{"long s folds to s", {QStringLiteral("sun")}, {}, u"\u017Fun", u"[\u017Fun]"},
        CatchCase{"key beyond ASCII in a mixed text",
                  {QStringLiteral("caf\u00E9")},
                  {},
                  u"cafe CAF\u00C9",
                  u"cafe [CAF\u00C9]"},
        CatchCase{"ASCII key beside a fullwidth text", kHello, {}, u"\uFF48ello hello", u"\uFF48ello [hello]"},
        CatchCase{"URL in capitals", kHello, {}, u"HTTPS://Hello.example hello", u"HTTPS://Hello.example [hello]"},
        CatchCase{"URL with a Kelvin sign",
                  {QStringLiteral("x")},
                  {},
                  u"\u212Aey://x x",
                  u"\u212Aey://x [x]",
                  0,
                  0,
                  1,
                  {QStringLiteral("key://")}},
        CatchCase{"exclusion in a text beyond ASCII", kHello, {QStringLiteral("SPAM")}, u"hello \u00E9spam", nullptr},
        // Several keys
        CatchCase{
            "two keys on one word nest", {QStringLiteral("word"), QStringLiteral("wor")}, {}, u"a word", u"a [[wor]d]"},
        CatchCase{"the same key twice", {QStringLiteral("word"), QStringLiteral("WORD")}, {}, u"word", u"[[word]]"},
        CatchCase{"overlapping keys", {QStringLiteral("abc"), QStringLiteral("bcd")}, {}, u"abcd", u"[a[bc]d]"},
        CatchCase{"adjacent keys", {QStringLiteral("ab"), QStringLiteral("cd")}, {}, u"abcd", u"[ab][cd]"},
        CatchCase{"the last of several keys",
                  {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")},
                  {},
                  u"a three",
                  u"a [three]"},
        CatchCase{"a Japanese key after ASCII ones",
                  {QStringLiteral("hello"), QStringLiteral("テスト")},
                  {},
                  u"これはテストです",
                  u"これは[テスト]です"},
        CatchCase{"patterns with groups side by side",
                  {QStringLiteral("(x)y"), QStringLiteral("(a)(b)")},
                  {},
                  u"ab xy",
                  u"[ab] [xy]",
                  0,
                  1},
        CatchCase{"a back reference beside another key",
                  {QStringLiteral("(z)z"), QStringLiteral("(a)\\1")},
                  {},
                  u"xaa",
                  u"x[aa]",
                  0,
                  1},
        CatchCase{"a named back reference",
                  {QStringLiteral("q"), QStringLiteral("(?<c>a)\\k<c>")},
                  {},
                  u"xaa",
                  u"x[aa]",
                  0,
                  1},
        // Keys left out
        CatchCase{"invalid pattern marks nothing", {QStringLiteral("(")}, {}, u"(", nullptr, 0, 1},
        CatchCase{"invalid pattern beside a good one",
                  {QStringLiteral("(("), QStringLiteral("hi")},
                  {},
                  u"((hi",
                  u"(([hi]",
                  0,
                  1},
        CatchCase{"invalid exclusion vetoes nothing", kHello, {QStringLiteral("(")}, u"(hello", u"([hello]", 0, 1},
        CatchCase{"empty key", {QString()}, {}, u"anything", nullptr},
        CatchCase{"empty-matching pattern", {QStringLiteral("x*")}, {}, u"xx yy", nullptr, 0, 1},
        CatchCase{"empty-matching exclusion", kHello, {QStringLiteral("z?")}, u"hello", u"[hello]", 0, 1},
        CatchCase{"empty match in context is ignored", kHello, {QStringLiteral("\\b")}, u"hello", u"[hello]", 0, 1},
        CatchCase{"empty alternative does not hide a real one",
                  {QStringLiteral("\\b|hello")},
                  {},
                  u"hello",
                  u"[hello]",
                  0,
                  1}));

TEST(KeywordCatcher, ReportsTheKeysLeftOut)
{
    CKeywordSettings settings;
    settings.useRegExp = 1;
    settings.validKeys = {QStringLiteral("ok"), QStringLiteral("("), QString(), QStringLiteral("a*")};
    settings.invalidKeys = {QStringLiteral("[")};
    const CKeywordCatcher catcher(settings, {});
    const auto& skipped = catcher.SkippedKeys();
    ASSERT_EQ(skipped.size(), 4u);
    EXPECT_TRUE(skipped[0].exclusion);
    EXPECT_FALSE(skipped[0].error.isEmpty());
    EXPECT_EQ(skipped[1].index, 1);
    EXPECT_FALSE(skipped[1].error.isEmpty());
    EXPECT_EQ(skipped[2].index, 2);
    EXPECT_EQ(skipped[3].index, 3);
    EXPECT_TRUE(skipped[3].error.isEmpty());
}

} // namespace
