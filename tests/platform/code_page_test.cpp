#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, RoundTripsJapaneseThroughCp932AndUtf8)
{
    const QString text = QStringLiteral("日本語テキスト ｶﾅ ①");
    for (unsigned cp : {932u, 65001u, 0u, 1200u, 1201u, 12000u, 51932u, 54936u, 65000u}) {
        QByteArray bytes = EncodeWithCodePage(cp, text);
        ASSERT_FALSE(bytes.isNull()) << cp;
        EXPECT_EQ(DecodeWithCodePage(cp, bytes), text) << cp;
    }
    EXPECT_EQ(EncodeWithCodePage(932, u"日本"), QByteArray("\x93\xfa\x96\x7b"));
    EXPECT_EQ(EncodeWithCodePage(1200, u"a\u65E5"), QByteArray("a\0\xE5\x65", 4));
}

TEST(CodePage, EveryPageOfTheTableOpens)
{
    const unsigned pages[] = {0,     1,     3,     437,   708,   737,   775,   850,   852,   855,   857,   858,
                              860,   861,   862,   863,   864,   865,   866,   869,   874,   932,   936,   949,
                              950,   1200,  1201,  1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  1258,
                              1361,  10000, 10007, 10017, 10029, 10079, 12000, 12001, 20127, 20866, 20932, 20936,
                              20949, 21866, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28603,
                              28605, 38598, 50225, 50227, 51932, 51936, 51949, 54936, 65000, 65001};
    for (unsigned cp : pages) {
        ASSERT_NE(IconvNameForCodePage(cp), nullptr) << cp;
        EXPECT_EQ(DecodeWithCodePage(cp, EncodeWithCodePage(cp, u"Hello, world")), QStringLiteral("Hello, world"))
            << cp;
    }
    // Vietnamese holds back a letter until it sees whether a tone mark follows, the last one too.
    EXPECT_EQ(DecodeWithCodePage(1258, QByteArray("Vi\xea\xf2t")), QStringLiteral("Vi\u1EC7t"));
    EXPECT_EQ(DecodeWithCodePage(1258, QByteArray("a")), QStringLiteral("a"));
    for (unsigned cp : {2u, 50220u, 50221u, 50222u, 12345u})
        EXPECT_EQ(IconvNameForCodePage(cp), nullptr) << cp;
}

TEST(CodePage, DefaultCharacterRules)
{
    bool lossy = false;
    // A character the page cannot hold becomes one "?", a surrogate pair included.
    EXPECT_EQ(EncodeWithCodePage(1252, u"a日b\U0001F600c", &lossy), QByteArray("a?b?c"));
    EXPECT_TRUE(lossy);
    EXPECT_EQ(EncodeWithCodePage(1252, u"caf\u00E9", &lossy), QByteArray("caf\xE9"));
    EXPECT_FALSE(lossy);
    // A lone surrogate is one character too, in every page; in UTF-16 "?" takes two bytes.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(EncodeWithCodePage(65001, QStringView(lone, 4), &lossy), QByteArray("a?b?"));
    EXPECT_TRUE(lossy);
    EXPECT_EQ(EncodeWithCodePage(932, QStringView(lone, 4)), QByteArray("a?b?"));
    EXPECT_EQ(EncodeWithCodePage(1200, QStringView(lone, 2)), QByteArray("a\0?\0", 4));
    EXPECT_EQ(EncodeWithCodePage(932, QStringView(lone, 2)), QByteArray("a?")); // cut at the end
    // An undecodable byte becomes one replacement character.
    EXPECT_EQ(DecodeWithCodePage(65001, QByteArray("a\xff"
                                                   "b")),
              QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(DecodeWithCodePage(65001, QByteArray("\xe6\x97"
                                                   "a")),
              QStringLiteral("\uFFFD\uFFFDa"));
    EXPECT_EQ(DecodeWithCodePage(932, QByteArray("a\x82")), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(DecodeWithCodePage(1252, QByteArray("\x81\x80")), QStringLiteral("\uFFFD\u20AC"));
    EXPECT_EQ(DecodeWithCodePage(1200, QByteArray("a\0b", 3)), QStringLiteral("a\uFFFD"));
    // An unknown code page fails; nothing known fails on empty input.
    EXPECT_TRUE(EncodeWithCodePage(12345, u"x").isNull());
    EXPECT_TRUE(DecodeWithCodePage(12345, "x").isNull());
    EXPECT_TRUE(EncodeWithCodePage(50220, u"x").isNull());
    for (unsigned cp : {932u, 65001u, 1252u, 50225u}) {
        EXPECT_FALSE(DecodeWithCodePage(cp, QByteArray()).isNull()) << cp;
        EXPECT_FALSE(EncodeWithCodePage(cp, u"").isNull()) << cp;
    }
}

TEST(CodePage, UnmappedDoubleBytePairsAreOneCharacter)
{
    // 0x85 0x40 is a lead and a trail byte that code page 932 leaves unmapped: the "@" stays hidden.
    EXPECT_EQ(DecodeWithCodePage(932, QByteArray("\x85\x40x")), QStringLiteral("\uFFFDx"));
    // A lead byte before a byte that cannot trail is alone.
    EXPECT_EQ(DecodeWithCodePage(932, QByteArray("\x85 x")), QStringLiteral("\uFFFD x"));
    EXPECT_EQ(DecodeWithCodePage(936, QByteArray("\xff\x40x")), QStringLiteral("\uFFFD@x"));
}

TEST(CodePage, StatefulPagesAndLongTexts)
{
    const QString korean = QStringLiteral("abc 한국어 def 한");
    QByteArray iso = EncodeWithCodePage(50225, korean);
    EXPECT_EQ(DecodeWithCodePage(50225, iso), korean);
    EXPECT_EQ(DecodeWithCodePage(65000, EncodeWithCodePage(65000, korean)), korean);
    // An unencodable character inside a shifted run keeps the run's state.
    EXPECT_EQ(DecodeWithCodePage(50225, EncodeWithCodePage(50225, u"한é국")), QStringLiteral("한?국"));
    // Texts far longer than the first output guess.
    QString longText;
    for (int i = 0; i < 2000; ++i)
        longText += QStringLiteral("日本語の長い行 \U0001F600 ");
    for (unsigned cp : {932u, 54936u, 12000u, 65000u, 50225u}) {
        QByteArray bytes = EncodeWithCodePage(cp, longText);
        QString back = DecodeWithCodePage(cp, bytes);
        QString expected = longText;
        if (cp == 932u || cp == 50225u)
            expected.replace(QStringLiteral("\U0001F600"), QStringLiteral("?"));
        EXPECT_EQ(back, expected) << cp;
    }
}

TEST(CodePage, Utf8Validity)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xe6\x97\xa5"));
    EXPECT_TRUE(IsValidUtf8("\xf0\x9f\x98\x80 \xc3\xa9 \xef\xbb\xbf"));
    EXPECT_TRUE(IsValidUtf8("\xf4\x8f\xbf\xbf"));
    EXPECT_FALSE(IsValidUtf8("\x93\xfa\x96\x7b"));
    EXPECT_FALSE(IsValidUtf8("\xc0\x80"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xe0\x80\xaf"));     // overlong
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80")); // past U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xe6\x97"));         // cut
    EXPECT_FALSE(IsValidUtf8("\x80"));
}

TEST(CodePage, UserFileTextIsUtf8ElseShiftJis)
{
    EXPECT_EQ(DecodeUserFileText("\xef\xbb\xbf\xe6\x97\xa5\xe6\x9c\xac"), QString::fromUtf8("日本"));
    EXPECT_EQ(DecodeUserFileText("\xe6\x97\xa5\xe6\x9c\xac"), QString::fromUtf8("日本"));
    EXPECT_EQ(DecodeUserFileText("\x93\xfa\x96\x7b"), QString::fromUtf8("日本"));
    EXPECT_EQ(DecodeUserFileText(""), QString());
}

} // namespace
