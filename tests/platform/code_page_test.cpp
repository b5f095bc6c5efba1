#include "platform/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, RoundTripsJapaneseThroughCp932AndUtf8)
{
    const QString text = QStringLiteral("日本語テキスト ｶﾅ ①");
    for (unsigned cp : {932u, 65001u, 0u, 1200u}) {
        QByteArray bytes = EncodeWithCodePage(cp, text);
        ASSERT_FALSE(bytes.isNull()) << cp;
        EXPECT_EQ(DecodeWithCodePage(cp, bytes), text) << cp;
    }
    EXPECT_EQ(EncodeWithCodePage(932, u"日本"), QByteArray("\x93\xfa\x96\x7b"));
}

TEST(CodePage, DefaultCharacterRules)
{
    // A character the page cannot hold becomes one "?", a surrogate pair included.
    EXPECT_EQ(EncodeWithCodePage(1252, u"a日b\U0001F600c"), QByteArray("a?b?c"));
    // An undecodable byte becomes one replacement character.
    EXPECT_EQ(DecodeWithCodePage(65001, QByteArray("a\xff" "b")), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(DecodeWithCodePage(932, QByteArray("a\x82")), QStringLiteral("a\uFFFD"));
    // An unknown code page fails.
    EXPECT_TRUE(EncodeWithCodePage(12345, u"x").isNull());
    EXPECT_TRUE(DecodeWithCodePage(12345, "x").isNull());
    EXPECT_FALSE(DecodeWithCodePage(932, QByteArray()).isNull());
}

TEST(CodePage, Utf8Validity)
{
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xe6\x97\xa5"));
    EXPECT_FALSE(IsValidUtf8("\x93\xfa\x96\x7b"));
}
