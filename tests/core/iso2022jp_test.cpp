#include "core/code_converter.h"
#include "core/iso2022jp.h"
#include "core/jis0212.h"
#include "core/sjis_cp932.h"
#include "core/sjis_jis.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <iconv.h>
#include <string>

namespace {

// Bytes as "1b 24 42 ...", so that a failure shows where the sequences part.
std::string Hex(const QByteArray& bytes)
{
    std::string out;
    for (char byte : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, "%02x ", static_cast<unsigned char>(byte));
        out += text;
    }
    return out;
}

// Units as "U+6F22 U+5B57 ...".
std::string Units(const QString& text)
{
    std::string out;
    for (QChar unit : text) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "U+%04X ", unit.unicode());
        out += buffer;
    }
    return out;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(static_cast<char>(value));
    return out;
}

constexpr int ESC = 0x1B, SO = 0x0E, SI = 0x0F;

struct EncodeCase
{
    const char16_t* text;
    unsigned codePage;
    QByteArray expected;
};

TEST(Iso2022JpEncode, DesignatesOnlyWhenTheSetChanges)
{
    const EncodeCase cases[] = {
        {u"abc", 50220, "abc"},
        {u"", 50220, ""},
        // 漢 is JIS 0x3441, 字 0x3B7A; the CR of the line end follows ESC ( B.
        {u"漢字\r\n", 50220, Bytes({ESC, '$', 'B', 0x34, 0x41, 0x3B, 0x7A, ESC, '(', 'B', '\r', '\n'})},
        {u"漢a字", 50220, Bytes({ESC, '$', 'B', 0x34, 0x41, ESC, '(', 'B', 'a', ESC, '$', 'B', 0x3B, 0x7A})},
        // Half-width katakana: 8-bit after ESC ( J, 7-bit after ESC ( I, 7-bit between SO and SI.
        {u"ｱｲa", 50220, Bytes({ESC, '(', 'J', 0xB1, 0xB2, ESC, '(', 'B', 'a'})},
        {u"ｱｲa", 50221, Bytes({ESC, '(', 'I', 0x31, 0x32, ESC, '(', 'B', 'a'})},
        {u"ｱｲa", 50222, Bytes({ESC, '(', 'J', SO, 0x31, 0x32, SI, ESC, '(', 'B', 'a'})},
        {u"ｱ漢", 50222, Bytes({ESC, '(', 'J', SO, 0x31, SI, ESC, '$', 'B', 0x34, 0x41})},
        {u"ｱ漢", 50221, Bytes({ESC, '(', 'I', 0x31, ESC, '$', 'B', 0x34, 0x41})},
        // The user-defined area goes out as JIS X 0213 plane 2, row 1 cell 1 for U+E000.
        {u"\uE000", 50220, Bytes({ESC, '$', '(', 'P', 0x21, 0x21})},
        {u"日\uE000日", 50220,
         Bytes({ESC, '$', 'B', 0x46, 0x7C, ESC, '$', '(', 'P', 0x21, 0x21, ESC, '$', 'B', 0x46, 0x7C})},
        // NEC row 13 (Ⅰ 0x8754) and an IBM extension kanji (纊 0xFA5C, as its NEC-selected 0xED40, row 89).
        {u"Ⅰ", 50220, Bytes({ESC, '$', 'B', 0x2D, 0x35})},
        {u"纊", 50220, Bytes({ESC, '$', 'B', 0x79, 0x21})},
        // Characters that code page 932 lacks become one "?" each, surrogate pairs included.
        {u"a\U0001F600b\u00E9", 50220, "a?b?"},
        {u"漢\U0001F600", 50220, Bytes({ESC, '$', 'B', 0x34, 0x41, ESC, '(', 'B', '?'})},
    };
    for (const EncodeCase& c : cases) {
        QStringView text(c.text);
        QByteArray bytes = EncodeIso2022Jp(text, c.codePage);
        EXPECT_EQ(Hex(bytes), Hex(c.expected)) << text.toString().toStdString() << " / " << c.codePage;
        EXPECT_FALSE(bytes.isNull());
        EXPECT_EQ(Iso2022JpEncodedLength(text, c.codePage), c.expected.size());
        EXPECT_EQ(CCodeConverter(c.codePage).EncodedLength(text), c.expected.size());
    }
}

TEST(Iso2022JpEncode, LoneSurrogatesBecomeQuestionMarks)
{
    const char16_t text[] = {u'a', 0xD800, u'b', 0xDC00, 0xDC00, 0xD83D};
    EXPECT_EQ(EncodeIso2022Jp(QStringView(text, 6), 50220), QByteArray("a?b???"));
}

struct DecodeCase
{
    QByteArray bytes;
    const char16_t* expected;
};

TEST(Iso2022JpDecode, ReadsEveryDesignation)
{
    const DecodeCase cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {Bytes({ESC, '$', 'B', 0x34, 0x41, 0x3B, 0x7A, ESC, '(', 'B', 'x'}), u"漢字x"},
        {Bytes({ESC, '$', '@', 0x34, 0x41}), u"漢"},
        {Bytes({ESC, '$', '(', 'O', 0x34, 0x41}), u"漢"},
        {Bytes({ESC, '(', 'I', 0x31, 0x32}), u"ｱｲ"},
        {Bytes({ESC, '(', 'J', SO, 0x31, SI, 'a'}), u"ｱa"},
        // 8-bit kana and Shift_JIS bytes pass through in the ASCII and Roman sets.
        {Bytes({ESC, '(', 'J', 0xB1, 0x93, 0xFA}), u"ｱ日"},
        {Bytes({0x93, 0xFA, 0x96, 0x7B}), u"日本"},
        // Plane 2 row 1 cell 1 is the user-defined U+E000; rows without a Shift_JIS form become "?".
        {Bytes({ESC, '$', '(', 'P', 0x21, 0x21}), u"\uE000"},
        {Bytes({ESC, '$', '(', 'P', 0x22, 0x21}), u"?"},
        // Row 13 and the NEC-selected rows come back as the characters that were sent.
        {Bytes({ESC, '$', 'B', 0x2D, 0x35, 0x79, 0x21}), u"Ⅰ纊"},
        // The wave dash row 1 cell 33 is the fullwidth tilde, as code page 932 has it.
        {Bytes({ESC, '$', 'B', 0x21, 0x41}), u"\uFF5E"},
        // SO outside the Roman set and SI outside kana are ordinary bytes.
        {Bytes({SO, 'a', ESC, '$', 'B', SI}), u"\u000Ea\u000F"},
        // An unknown escape passes through, and the set stays: in JIS X 0208, "$Z" is a pair (ぺ).
        {Bytes({ESC, '(', 'Z', 'a'}), u"\u001B(Za"},
        {Bytes({ESC, '$', 'B', 0x34, 0x41, ESC, '$', 'Z'}), u"漢\u001Bぺ"},
    };
    for (const DecodeCase& c : cases) {
        QString text = DecodeIso2022Jp(c.bytes);
        EXPECT_EQ(Units(text), Units(QString::fromUtf16(c.expected))) << Hex(c.bytes);
        EXPECT_FALSE(text.isNull());
    }
}

TEST(Iso2022JpDecode, Jis0212KanjiDecodeToTheirOwnCharacters)
{
    // 侊 (0x3123) is in JIS X 0213 plane 1, 侅 (0x3121) in plane 2, 丂 (0x3021) in row 16; 侉 (0x3122)
    // has no JIS X 0213 form and becomes "?".
    QByteArray bytes = Bytes({ESC, '$', '(', 'D', 0x31, 0x23, 0x31, 0x21, 0x30, 0x21, 0x31, 0x22, ESC, '(', 'B', 'a'});
    EXPECT_EQ(Units(DecodeIso2022Jp(bytes)), Units(QStringLiteral("侊侅丂?a")));
    EXPECT_EQ(LookupJisTable(0x3123), 0x87B3u);
    EXPECT_EQ(LookupJisTable(0x3121), 0xF06Bu);
    EXPECT_EQ(LookupJisTable(0x3122), 0u);
    EXPECT_EQ(LookupJisTable(0x2F7E), 0u); // below the kanji rows
    EXPECT_EQ(LookupJisTable(0x6E21), 0u);
    EXPECT_EQ(LookupJisTable(0x3120), 0u);
}

TEST(Iso2022JpDecode, CutInputNeverReadsPastTheEnd)
{
    const DecodeCase cases[] = {
        {Bytes({ESC}), u"\u001B"},
        {Bytes({'a', ESC, '$'}), u"a\u001B$"},
        {Bytes({ESC, '$', '('}), u"\u001B$("},
        {Bytes({ESC, '$', 'B', 0x34}), u"?"},
        {Bytes({ESC, '$', 'B', 0x34, '\r', '\n'}), u"?\r\n"},
        {Bytes({ESC, '$', 'B', 0x34, 0x80}), u"?\uFFFD"},
        {Bytes({ESC, '$', '(', 'D', 0x31}), u"?"},
        // A lone Shift_JIS lead byte at the end.
        {Bytes({'a', 0x93}), u"a\uFFFD"},
    };
    for (const DecodeCase& c : cases) {
        // A copy in a buffer of its own, so that the sanitizers see any read past it.
        QByteArray exact(c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(Units(DecodeIso2022Jp(QByteArrayView(exact.constData(), exact.size()))),
                  Units(QString::fromUtf16(c.expected)))
            << Hex(c.bytes);
    }
}

TEST(ShiftJisArithmetic, RowsCellsAndPlanes)
{
    struct Case
    {
        unsigned sjis;
        unsigned jis;
        int plane;
    };
    const Case cases[] = {
        {0x8140, 0x2121, 1}, {0x817E, 0x215F, 1}, {0x8180, 0x2160, 1}, {0x819E, 0x217E, 1}, {0x819F, 0x2221, 1},
        {0x81FC, 0x227E, 1}, {0x889F, 0x3021, 1}, {0x9FFC, 0x5E7E, 1}, {0xE040, 0x5F21, 1}, {0xEAA4, 0x7426, 1},
        {0xEFFC, 0x7E7E, 1}, {0xF040, 0x2121, 2}, {0xF09F, 0x2821, 2}, {0xF140, 0x2321, 2}, {0xF19F, 0x2421, 2},
        {0xF240, 0x2521, 2}, {0xF29F, 0x2C21, 2}, {0xF340, 0x2D21, 2}, {0xF39F, 0x2E21, 2}, {0xF440, 0x2F21, 2},
        {0xF49F, 0x6E21, 2}, {0xF540, 0x6F21, 2}, {0xF59F, 0x7021, 2}, {0xFCFC, 0x7E7E, 2},
    };
    for (const Case& c : cases) {
        int plane = 0;
        EXPECT_EQ(SjisToJis(c.sjis, &plane), c.jis) << std::hex << c.sjis;
        EXPECT_EQ(plane, c.plane) << std::hex << c.sjis;
        EXPECT_EQ(JisToSjis(c.jis, c.plane), c.sjis) << std::hex << c.jis;
    }
    // Plane-2 rows outside the Shift_JIS-2004 layout have no code.
    for (unsigned row : {2u, 6u, 7u, 9u, 11u, 16u, 50u, 77u})
        EXPECT_EQ(JisToSjis(((row + 0x20) << 8) | 0x21, 2), 0u) << row;
}

TEST(ShiftJisArithmetic, InverseOverEveryValidCode)
{
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            unsigned sjis = lead << 8 | trail;
            int plane = 0;
            unsigned jis = SjisToJis(sjis, &plane);
            ASSERT_GE(jis >> 8, 0x21u);
            ASSERT_LE(jis >> 8, 0x7Eu);
            ASSERT_GE(jis & 0xFF, 0x21u);
            ASSERT_LE(jis & 0xFF, 0x7Eu);
            ASSERT_EQ(JisToSjis(jis, plane), sjis) << std::hex << sjis;
        }
    }
}

TEST(ShiftJisArithmetic, IbmExtensionRowsMoveToNecRows)
{
    struct Case
    {
        unsigned from;
        unsigned to;
    };
    const Case cases[] = {
        {0xFA40, 0xEEEF}, {0xFA49, 0xEEF8}, {0xFA4A, 0x8754}, {0xFA53, 0x875D}, {0xFA54, 0xFA54},
        {0xFA55, 0xEEFA}, {0xFA58, 0x878A}, {0xFA5B, 0x879A}, {0xFA5C, 0xED40}, {0xFA7E, 0xED62},
        {0xFA80, 0xED63}, {0xFA9B, 0xED7E}, {0xFA9C, 0xED80}, {0xFAFC, 0xEDE0}, {0xFB40, 0xEDE1},
        {0xFB5B, 0xEDFC}, {0xFB5C, 0xEE40}, {0xFB9B, 0xEE7E}, {0xFBFC, 0xEEE0}, {0xFC40, 0xEEE1},
        {0xFC4B, 0xEEEC}, {0xFC4C, 0xFC4C}, {0xFA7F, 0xFA7F}, {0x8140, 0x8140}, {0xF040, 0xF040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapIbmExtendedToNec(c.from), c.to) << std::hex << c.from;
    // 0xFA4A (IBM roman numeral one) goes out as the row-13 pair of 0x8754.
    int plane = 0;
    EXPECT_EQ(SjisToJis(MapIbmExtendedToNec(0xFA4A), &plane), 0x2D35u);
    EXPECT_EQ(plane, 1);
}

// glibc's ISO-2022-JP as an independent oracle on JIS X 0208 text.
QByteArray IconvIso2022Jp(const QString& text)
{
    iconv_t cd = iconv_open("ISO-2022-JP", "UTF-16LE");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    QByteArray out(text.size() * 8 + 16, Qt::Uninitialized);
    auto* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    EXPECT_NE(rc, static_cast<size_t>(-1));
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    iconv_close(cd);
    out.truncate(outPtr - out.constData());
    return out;
}

QString IconvDecode(const char* from, const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", from);
    QString out(bytes.size() + 1, Qt::Uninitialized);
    auto* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    auto* outPtr = reinterpret_cast<char*>(out.data());
    size_t outLeft = static_cast<size_t>(out.size()) * 2;
    EXPECT_NE(iconv(cd, &in, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1));
    iconv_close(cd);
    out.truncate(reinterpret_cast<QChar*>(outPtr) - out.constData());
    return out;
}

// Every character of JIS X 0208 (rows 1-84), as glibc's EUC-JP decodes it.
QString AllJis0208()
{
    QByteArray euc;
    for (int row = 0x21; row <= 0x74; ++row)
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            QByteArray pair = Bytes({row | 0x80, cell | 0x80});
            iconv_t cd = iconv_open("UTF-16LE", "EUC-JP");
            char16_t unit = 0;
            auto* in = pair.data();
            size_t inLeft = 2;
            auto* out = reinterpret_cast<char*>(&unit);
            size_t outLeft = 2;
            size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
            iconv_close(cd);
            if (rc != static_cast<size_t>(-1) && outLeft == 0)
                euc += pair;
        }
    return IconvDecode("EUC-JP", euc);
}

TEST(Iso2022JpOracle, AgreesWithIconvOnJis0208Text)
{
    const QString all = AllJis0208();
    ASSERT_GT(all.size(), 6800);
    // Lines of 40 characters mixed with ASCII, each ending in CR LF as sent.
    QRandomGenerator random(42);
    for (qsizetype start = 0; start < all.size(); start += 40) {
        QString line = all.mid(start, 40);
        line.insert(static_cast<int>(random.bounded(line.size() + 1)), QStringLiteral("ab c"));
        line += QStringLiteral("\r\n");
        QByteArray ours = EncodeIso2022Jp(line, 50220);
        ASSERT_EQ(Hex(ours), Hex(IconvIso2022Jp(line))) << start;
        // Decoding gives code page 932's forms of the look-alike characters; the oracle the JIS ones.
        QString back = DecodeIso2022Jp(ours);
        QString expected = IconvDecode("ISO-2022-JP", ours);
        ReplaceLookalikeChars(expected, false);
        ASSERT_EQ(Units(back), Units(expected)) << start;
    }
}

TEST(Iso2022JpRoundTrip, EncodingWhatWasDecodedGivesTheSameBytes)
{
    // Random text over kana, kanji, the extension rows, the user-defined area and characters that
    // code page 932 lacks: after one round every variant is stable.
    const char16_t pool[] = {u'a',  u' ',  u'\r', u'ｱ',   u'ﾞ',   u'漢', u'字',  u'Ⅰ',    u'纊',   u'ⅰ',
                             u'￢', u'～', u'〜', 0xE000, 0xE757, u'é',  0xD800, u'\x1b', u'\x0e', u'\x0f'};
    QRandomGenerator random(7);
    for (unsigned codePage : {50220u, 50221u, 50222u}) {
        for (int round = 0; round < 300; ++round) {
            QString text;
            int length = static_cast<int>(random.bounded(12));
            for (int i = 0; i < length; ++i)
                text += QChar(pool[random.bounded(static_cast<int>(std::size(pool)))]);
            QByteArray once = EncodeIso2022Jp(text, codePage);
            if (codePage != 50220) {
                for (char byte : once)
                    ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << codePage;
            }
            QByteArray twice = EncodeIso2022Jp(DecodeIso2022Jp(once), codePage);
            ASSERT_EQ(Hex(twice), Hex(once)) << codePage << " " << Units(text);
        }
    }
}

} // namespace

TEST(Iso2022JpDecode, WithoutDesignationsReadsAsCodePage932)
{
    // ASCII runs are copied as they stand; a Shift_JIS pair may still end on an ASCII trail byte.
    QRandomGenerator random(11);
    const unsigned char alphabet[] = {'a',  'Z',  '@',  '~',  '\\', '\r', 0x00, 0x7F,
                                      0x81, 0x93, 0x9F, 0xA1, 0xB1, 0xE0, 0xFC};
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int length = static_cast<int>(random.bounded(12));
        for (int i = 0; i < length; ++i)
            bytes += static_cast<char>(alphabet[random.bounded(static_cast<int>(sizeof(alphabet)))]);
        EXPECT_EQ(Units(DecodeIso2022Jp(bytes)), Units(DecodeCp932(bytes))) << Hex(bytes);
    }
}
