#include "core/sjis_cp932.h"
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

// The generated tables against the platform's CP932, which they were made from.

namespace {

QString EveryBmpCharacter()
{
    QString text;
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            text += QChar(static_cast<char16_t>(c));
    return text;
}

TEST(Cp932Table, EncodesEveryCharacterAsThePlatformDoes)
{
    const QString all = EveryBmpCharacter();
    bool tableLossy = false;
    bool platformLossy = false;
    QByteArray table = EncodeCp932(all, &tableLossy);
    QByteArray platform = EncodeWithCodePage(932, all, &platformLossy);
    ASSERT_EQ(table.size(), platform.size());
    EXPECT_TRUE(table == platform);
    EXPECT_TRUE(tableLossy);
    EXPECT_TRUE(platformLossy);
    // ASCII is itself, which the coder's fast path takes for granted.
    for (char16_t c = 0; c < 0x80; ++c)
        EXPECT_EQ(Cp932CodeOf(c), c);
}

TEST(Cp932Table, DecodesEveryPairAsThePlatformDoes)
{
    QByteArray pairs;
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second)
            pairs += QByteArray({static_cast<char>(first), static_cast<char>(second)});
    QString table = DecodeCp932(pairs);
    QString platform = DecodeWithCodePage(932, pairs);
    ASSERT_EQ(table.size(), platform.size());
    EXPECT_TRUE(table == platform);
}

TEST(Cp932Table, DecodesRandomBytesAsThePlatformDoes)
{
    QRandomGenerator random(1);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(static_cast<int>(random.bounded(9)), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        ASSERT_EQ(DecodeCp932(bytes), DecodeWithCodePage(932, bytes)) << bytes.toHex().toStdString();
    }
}

TEST(Cp932Table, DefaultCharactersAndReplacements)
{
    const char16_t pair[] = {u'a', 0xD83D, 0xDE00, 0xDC00, u'b', 0xD800};
    bool lossy = false;
    EXPECT_EQ(EncodeCp932(QStringView(pair, 6), &lossy), QByteArray("a??b?"));
    EXPECT_TRUE(lossy);
    EXPECT_EQ(EncodeCp932(u"日本", &lossy), QByteArray("\x93\xfa\x96\x7b"));
    EXPECT_FALSE(lossy);
    // An unmapped pair is one replacement character; a lead byte before a non-trail is one too.
    EXPECT_EQ(DecodeCp932("\x85\x40z"), QStringLiteral("\uFFFDz"));
    EXPECT_EQ(DecodeCp932("\x81 z"), QStringLiteral("\uFFFD z"));
    EXPECT_EQ(DecodeCp932("\x80\xa0\xfd"), QStringLiteral("\uFFFD\uFFFD\uFFFD"));
    EXPECT_FALSE(DecodeCp932(QByteArray()).isNull());
    EXPECT_FALSE(EncodeCp932(u"").isNull());
}

} // namespace
