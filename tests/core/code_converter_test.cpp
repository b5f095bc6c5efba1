#include "core/code_converter.h"
#include "core/code_page_detect.h"
#include "core/full_width_kana.h"
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// As std::u16string, which a failure prints unit by unit.
std::u16string Units(const QString& text)
{
    return text.toStdU16String();
}

std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

QString Text(const char16_t* units)
{
    return QString::fromUtf16(units);
}

TEST(CodeConverter, UsesTheCoderOfItsPage)
{
    const QString text = QStringLiteral("日本語 ｶﾅ abc");
    EXPECT_EQ(Hex(CCodeConverter(932).Encode(text)), Hex(EncodeWithCodePage(932, text)));
    EXPECT_EQ(CCodeConverter(932).Decode(EncodeWithCodePage(932, text)), text);
    EXPECT_EQ(CCodeConverter(65001).Encode(text), text.toUtf8());
    EXPECT_EQ(CCodeConverter(51932).Decode(CCodeConverter(51932).Encode(text)), text);
    EXPECT_EQ(CCodeConverter(50220).Decode(CCodeConverter(50220).Encode(text)), text);
    EXPECT_EQ(CCodeConverter().CodePage(), 50220u);
    EXPECT_EQ(CCodeConverter().ExtensionMode(), 2u);
}

TEST(CodeConverter, UnknownPagesFailAndEmptyTextsDoNot)
{
    for (unsigned codePage : {12345u, 50229u, 99999u}) {
        CCodeConverter converter(codePage);
        EXPECT_TRUE(converter.Encode(u"x").isNull()) << codePage;
        EXPECT_TRUE(converter.Encode(u"\uFF5E").isNull()) << codePage;
        EXPECT_TRUE(converter.Decode("x").isNull()) << codePage;
        EXPECT_EQ(converter.EncodedLength(u"xyz"), 0) << codePage;
    }
    for (unsigned codePage : {50220u, 50221u, 50222u, 932u, 65001u, 0u, 1252u, 936u, 1200u}) {
        CCodeConverter converter(codePage);
        EXPECT_FALSE(converter.Encode(u"").isNull()) << codePage;
        EXPECT_TRUE(converter.Encode(u"").isEmpty()) << codePage;
        EXPECT_FALSE(converter.Decode(QByteArray()).isNull()) << codePage;
        EXPECT_EQ(converter.EncodedLength(u"ab"), converter.Encode(u"ab").size()) << codePage;
    }
}

TEST(CodeConverter, LookalikesSwapOnBothSidesUnderUtf8)
{
    const char16_t inside[] = {0x2015, 0xFF5E, 0x2225, 0xFF0D, 0xFFE0, 0xFFE1, 0xFFE2, 0};
    const char16_t wire[] = {0x2014, 0x301C, 0x2016, 0x2212, 0x00A2, 0x00A3, 0x00AC, 0};
    CCodeConverter utf8(65001);
    EXPECT_EQ(Hex(utf8.Encode(Text(inside))), Hex(Text(wire).toUtf8()));
    EXPECT_EQ(Units(utf8.Decode(Text(wire).toUtf8())), Units(Text(inside)));
    // The fullwidth tilde arrives as the wave dash, and the wave dash is read back as the tilde.
    EXPECT_EQ(utf8.Encode(u"\uFF5E"), QByteArray("\xE3\x80\x9C"));
    EXPECT_EQ(utf8.Decode("\xE3\x80\x9C"), QStringLiteral("\uFF5E"));

    QString text = Text(wire);
    ReplaceLookalikeChars(text, false);
    EXPECT_EQ(Units(text), Units(Text(inside)));
    ReplaceLookalikeChars(text, true);
    EXPECT_EQ(Units(text), Units(Text(wire)));
}

TEST(CodeConverter, LookalikesNeverCostACharacterThePageHolds)
{
    // Code page 949 holds the fullwidth forms but none of the wire forms: they go out unchanged.
    const QString inside = Text(u"\u2015\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2");
    QByteArray korean = CCodeConverter(949).Encode(inside);
    EXPECT_EQ(Hex(korean), Hex(EncodeWithCodePage(949, inside)));
    EXPECT_FALSE(korean.contains('?'));
    // 950 lacks U+2015 but holds the em dash: that pair is swapped as usual.
    EXPECT_EQ(Hex(CCodeConverter(950).Encode(u"\u2015\uFF5E")), Hex(EncodeWithCodePage(950, u"\u2014\uFF5E")));
    // Where the page holds the wire form the swap happens (936 holds both dashes, as different codes).
    EXPECT_EQ(Hex(CCodeConverter(936).Encode(u"\u2015")), Hex(EncodeWithCodePage(936, u"\u2014")));
    // 1252 holds only the wire forms of the cent, pound and not signs.
    EXPECT_EQ(CCodeConverter(1252).Encode(u"\uFFE0\uFFE1\uFFE2\uFF5E"), QByteArray("\xA2\xA3\xAC?"));
    // Code page 932 maps both forms of each pair to one code, and decodes to the inside forms.
    const QString wire = Text(u"\u2014\u301C\u2016\u2212\u00A2\u00A3\u00AC");
    EXPECT_EQ(Hex(CCodeConverter(932).Encode(inside)), Hex(CCodeConverter(932).Encode(wire)));
    EXPECT_EQ(Units(CCodeConverter(932).Decode(CCodeConverter(932).Encode(wire))), Units(inside));
}

TEST(FullWidthKana, WidensAndJoinsVoicingMarks)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"\uFF76\uFF9E", u"\u30AC"},       // ka + dakuten: ga
        {u"\uFF8A\uFF9F", u"\u30D1"},       // ha + handakuten: pa
        {u"\uFF8E\uFF9E", u"\u30DC"},       // ho + dakuten: bo
        {u"\uFF84\uFF9E", u"\u30C9"},       // to + dakuten: do
        {u"\uFF73\uFF9E", u"\u30F4"},       // u + dakuten: vu
        {u"\uFF85\uFF9E", u"\u30CA\u309B"}, // na takes no dakuten
        {u"\uFF76\uFF9F", u"\u30AB\u309C"}, // ka takes no handakuten
        {u"\uFF9E", u"\u309B"},
        {u"\uFF9F", u"\u309C"},
        {u"\uFF61\uFF62\uFF63\uFF64\uFF65\uFF66\uFF67\uFF6F\uFF70",
         u"\u3002\u300C\u300D\u3001\u30FB\u30F2\u30A1\u30C3\u30FC"},
        {u"\uFF71\uFF9C\uFF9D", u"\u30A2\u30EF\u30F3"},
        {u"a\uFF76\uFF9E\uFF9Eb", u"a\u30AC\u309Bb"},
        {u"漢字 abc", u"漢字 abc"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(ToFullWidthKana(Text(c.text))), Units(Text(c.expected))) << Text(c.text).toStdString();
}

TEST(FullWidthKana, ATextWithoutKanaIsShared)
{
    QString text = QStringLiteral("plain text 漢字");
    QString widened = ToFullWidthKana(text);
    EXPECT_EQ(widened.constData(), text.constData());
}

TEST(DetectCodePage, GuessesFromTheBytes)
{
    auto detect = [](const QByteArray& bytes) { return DetectCodePage(bytes.constData(), int(bytes.size())); };
    const QString japanese = QStringLiteral("こんにちは、今日はいい天気ですね。\r\n");
    QByteArray utf16(reinterpret_cast<const char*>(japanese.utf16()), japanese.size() * 2);
    QByteArray utf16Ascii(reinterpret_cast<const char*>(u"hello\r\n"), 14);

    EXPECT_EQ(DetectCodePage("a", 1), -1);
    EXPECT_EQ(DetectCodePage(nullptr, 0), -1);
    EXPECT_EQ(detect(utf16Ascii), 1200);
    EXPECT_EQ(detect(QByteArray("ab\0\0cd", 6)), -1);
    EXPECT_EQ(detect(QByteArray("a\0b", 3)), -1);
    EXPECT_EQ(detect(QByteArray("abc \x1b$B4A\x1b(B")), 50220);
    EXPECT_EQ(detect(QByteArray("\x1b$(P!!")), 50220);
    EXPECT_EQ(detect(QByteArray("\x1b(Bplain")), 65000);
    EXPECT_EQ(detect(japanese.toUtf8()), 65001);
    EXPECT_EQ(detect(QStringLiteral("日本語").toUtf8()), 65001);
    EXPECT_EQ(detect(EncodeWithCodePage(932, japanese)), 932);
    EXPECT_EQ(detect(EncodeWithCodePage(20932, QStringLiteral("今日は晴れ"))), 51932);
    EXPECT_EQ(detect(QByteArray("plain 7-bit text\r\n")), 65000);
    EXPECT_EQ(detect(utf16), 1200);
    // A high byte at an odd position (Hangul here) rules UTF-16 out, and the zero bytes all else.
    const QString hangul = QStringLiteral("\uAC00\r\n");
    EXPECT_EQ(detect(QByteArray(reinterpret_cast<const char*>(hangul.utf16()), hangul.size() * 2)), -1);
    // A lead byte at the very end: the look-ahead reads 0 past the buffer.
    EXPECT_EQ(detect(QByteArray("ab\xe6")), 65000);
    EXPECT_EQ(detect(QByteArray("\x1b$(")), 65000);
}

} // namespace
