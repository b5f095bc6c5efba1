#include "platform/wide_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Case
{
    const char16_t* format;
    QString actual;
    const char16_t* expected;
};

template <typename... Args> Case C(const char16_t* format, const char16_t* expected, const Args&... args)
{
    return {format, FormatString(format, args...), expected};
}

void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(c.actual.toStdString(), QString::fromUtf16(c.expected).toStdString())
            << "format: " << QString::fromUtf16(c.format).toStdString();
}

} // namespace

TEST(WideFormat, Integers)
{
    const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    const std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();
    Check({
        C(u"%d", u"-5", -5),
        C(u"%i", u"42", 42),
        C(u"%u", u"4294967295", 4294967295u),
        C(u"%u", u"4294967295", -1),
        C(u"%d", u"-1", 0xFFFFFFFFu),
        C(u"%x", u"ff", 255),
        C(u"%X", u"FF", 255),
        C(u"0x%08x", u"0x00001234", 0x1234),
        C(u"0x%08x", u"0xffffffff", -1),
        C(u"%02X%02X%02X", u"0102AB", 1, 2, 0xAB),
        C(u"Key.%02d", u"Key.07", 7),
        C(u"%02d", u"123", 123),
        C(u"%d:%02d:%02d", u"1:02:03", 1, 2, 3),
        C(u"[%4d]", u"[   7]", 7),
        C(u"[%-4d]", u"[7   ]", 7),
        C(u"[%+d|% d]", u"[+5| 5]", 5, 5),
        C(u"%05d", u"-0042", -42),
        C(u"%.3d", u"007", 7),
        C(u"[%5.3d]", u"[  007]", 7),
        C(u"[%05.3d]", u"[  007]", 7),
        C(u"[%.0d]", u"[]", 0),
        C(u"%#x %#X %#x", u"0xff 0XFF 0", 255, 255, 0),
        C(u"%#o %o", u"010 7", 8, 7),
        C(u"%I64d", u"-9223372036854775808", min64),
        C(u"%I64u", u"18446744073709551615", max64),
        C(u"%I64d", u"5000000000", std::int64_t(5000000000)),
        C(u"%I64d", u"-1", -1),
        C(u"%lld %llu", u"-3 3", std::int64_t(-3), std::uint64_t(3)),
        C(u"%ld %lu", u"-2 4294967294", -2L, -2L),
        C(u"%d", u"705032704", std::int64_t(5000000000)),
        C(u"%hd %hu", u"-1 65535", 65535, -1),
        C(u"%I32d", u"-1", std::int64_t(0xFFFFFFFF)),
        C(u"\\StringFileInfo\\%04x%04x\\FileVersion", u"\\StringFileInfo\\041104b0\\FileVersion", 0x0411, 0x04b0),
        C(u"%d %d", u"1 0", true, false),
    });
}

// Every combination of flags, width and precision of the integer conversions, against the C library.
TEST(WideFormat, IntegerDirectivesAgreeWithTheCLibrary)
{
    const char* flagSets[] = {"", "#", "0", "-", "#0", "-#", "+", " "};
    const char* widths[] = {"", "1", "5"};
    const char* precisions[] = {"", ".", ".0", ".1", ".3", ".5"};
    const int values[] = {0, 1, 7, 8, 63, 0777, 4096, -1, -42};
    for (const char conversion : {'o', 'x', 'X', 'u', 'd'}) {
        for (const char* flags : flagSets) {
            // "#" is not defined for the decimal conversions.
            if ((conversion == 'd' || conversion == 'u') && std::strchr(flags, '#'))
                continue;
            for (const char* width : widths) {
                for (const char* precision : precisions) {
                    const std::string directive = std::string("[%") + flags + width + precision + conversion + "]";
                    const QString format = QString::fromLatin1(directive.c_str());
                    for (const int value : values) {
                        char expected[64];
                        QString actual;
                        if (conversion == 'd') {
                            std::snprintf(expected, sizeof expected, directive.c_str(), value);
                            actual = FormatString(format, value);
                        } else {
                            std::snprintf(expected, sizeof expected, directive.c_str(), unsigned(value));
                            actual = FormatString(format, unsigned(value));
                        }
                        EXPECT_EQ(actual.toStdString(), std::string(expected)) << directive << " of " << value;
                    }
                }
            }
        }
    }
}

TEST(WideFormat, FloatingPointDirectivesWithTheAlternateFormAgreeWithTheCLibrary)
{
    // "#" keeps the decimal point, and with g the trailing zeros.
    const double values[] = {0, 1, 1.5, 100, 0.0001, 123456789.0, -2.5};
    for (const char conversion : {'f', 'e', 'E', 'g', 'G', 'a'})
        for (const char* precision : {"", ".0", ".3"})
            for (const double value : values) {
                const std::string directive = std::string("[%#") + precision + conversion + "]";
                char expected[96];
                std::snprintf(expected, sizeof expected, directive.c_str(), value);
                EXPECT_EQ(FormatString(QString::fromLatin1(directive.c_str()), value).toStdString(),
                          std::string(expected))
                    << directive << " of " << value;
            }
}

TEST(WideFormat, FloatingPoint)
{
    Check({
        C(u"PING %.3fsec", u"PING 12.346sec", 12.3456),
        C(u"%.3f", u"1.500", 1.5),
        C(u"%f", u"3.141590", 3.14159),
        C(u"[%8.2f]", u"[   -3.14]", -3.14159),
        C(u"[%-6.1f]", u"[2.0   ]", 2.0),
        C(u"%06.1f", u"-002.3", -2.26),
        C(u"%+.1f", u"+1.0", 1.0),
        C(u"%.0f", u"3", 3.4),
        C(u"%e", u"1.234568e+04", 12345.678),
        C(u"%E", u"1.234568E+04", 12345.678),
        C(u"%g %g %G", u"0.0001 1e-05 1E+20", 0.0001, 1e-5, 1e20),
        C(u"%f %F", u"inf -INF", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()),
        C(u"[%05f]", u"[  nan]", std::numeric_limits<double>::quiet_NaN()),
        C(u"%a", u"0x1.8p+0", 1.5),
        C(u"%.2f", u"7.00", 7),
        C(u"%.1f", u"0.5", 0.5f),
    });
}

TEST(WideFormat, TextAndCharacters)
{
    const QString host = QStringLiteral("irc.example.net");
    const QByteArray narrow = QByteArray("日本");
    const char16_t* nullText = nullptr;
    const char* nullBytes = nullptr;
    Check({
        C(u"%s:%u", u"irc.example.net:6667", host, 6667u),
        C(u"%S    [%s]", u"日本    [plugin.so]", narrow, u"plugin.so"),
        C(u"%S", u"narrow", "narrow"),
        C(u"%s", u"narrow as wide", "narrow as wide"),
        C(u"%S", u"wide as narrow", QStringLiteral("wide as narrow")),
        C(u"%hs %ls %ws", u"a b c", "a", u"b", QStringView(u"c")),
        C(u"%s|%S", u"(null)|(null)", nullText, nullBytes),
        C(u"%s", u"", QString()),
        C(u"[%6s]", u"[   abc]", u"abc"),
        C(u"[%-6s]", u"[abc   ]", u"abc"),
        C(u"[%.3s]", u"[abc]", u"abcdef"),
        C(u"[%5.2s]", u"[   ab]", u"abcdef"),
        C(u"[%.1s]", u"[]", u"\U0001F600x"),
        C(u"[%.2s]", u"[\U0001F600]", u"\U0001F600x"),
        C(u"%c%c%c", u"xA\u3042", QChar(u'x'), 0x41, u'\u3042'),
        C(u"%c", u"\U0001F600", 0x1F600),
        C(u"[%3c][%-3c]", u"[  x][x  ]", QChar(u'x'), QChar(u'x')),
        C(u"%C", u"y", 'y'),
        C(u"MODE %s +%c", u"MODE #chan +b", u"#chan", QChar(u'b')),
    });
}

TEST(WideFormat, MissingAndMismatchedArgumentsNeverBreakTheOutput)
{
    Check({
        C(u"<%d>", u"<>"),
        C(u"%s and %s", u"a and ", u"a"),
        C(u"[%d]", u"[]", QStringLiteral("12")),
        C(u"[%x]", u"[]", QByteArray("ff")),
        C(u"[%f]", u"[]", u"1.5"),
        C(u"%s %s", u"42 -7", 42, -7),
        C(u"%s", u"1.5", 1.5),
        C(u"%s", u"x", QChar(u'x')),
        C(u"%d", u"3", 3.9),
        C(u"%d", u"-3", -3.9),
        C(u"%I64d", u"9223372036854775807", 1e300),
        C(u"%d", u"0", std::numeric_limits<double>::quiet_NaN()),
        C(u"%d", u"65", QChar(u'A')),
        C(u"%f", u"2.000000", 2),
        C(u"%c", u"a", u"abc"),
        C(u"%c", u"\U0001F600", u"\U0001F600b"),
        C(u"[%c]", u"[]", 0),
        C(u"[%c]", u"[]", 1.0),
        C(u"[%n]", u"[]", 5),
        C(u"%n%d", u"7", 5, 7),
        C(u"%q and %y", u"%q and %y", 1, 2),
        C(u"100%", u"100%"),
        C(u"[%5", u"[%5", 1),
        C(u"%%d %d", u"%d 4", 4),
        C(u"%5%|", u"%|"),
        C(u"[%*d]", u"[   42]", 5, 42),
        C(u"[%*d]", u"[42   ]", -5, 42),
        C(u"[%*s]", u"[ ]", -1, u""),
        C(u"[%*s]", u"[]", u"x", u""),
        C(u"[%.*s]", u"[ab]", 2, u"abcdef"),
        C(u"[%.*s]", u"[abcdef]", -1, u"abcdef"),
        C(u"[%*d]", u"[]", 5),
    });
    EXPECT_EQ(FormatString(u"%999999999999d", 1).size(), 65535) << "widths are capped";
}

TEST(WideFormat, OutsideTextIsOnlyAnArgument)
{
    const QString topic = QStringLiteral("50% off %s%n%d %% %I64d %");
    EXPECT_EQ(FormatString(u"TOPIC %s :%s", u"#chan", topic), QStringLiteral("TOPIC #chan :") + topic);
    EXPECT_EQ(FormatString(u"%S", topic.toUtf8()), topic);
}

TEST(WideFormat, AppendFormatAddsToTheText)
{
    QString out = QStringLiteral("PRIVMSG nick :\x01");
    const FormatArg args[] = {FormatArg(u"PING"), FormatArg(123456u)};
    AppendFormat(out, u"%s %u\x01", args);
    EXPECT_EQ(out, QStringLiteral("PRIVMSG nick :\x01PING 123456\x01"));
    EXPECT_EQ(FormatString(u"plain"), QStringLiteral("plain"));
    EXPECT_TRUE(FormatString(u"").isEmpty());
}

TEST(WideFormat, DccOfferLine)
{
    const QString nick = QStringLiteral("guest");
    const QString file = QStringLiteral("a b.txt");
    EXPECT_EQ(FormatString(u"PRIVMSG %s :\x01"
                           u"DCC SEND %s %s %u %I64d\x01",
                           nick, file, u"3232235521", 5001u, std::int64_t(6000000000)),
              QStringLiteral("PRIVMSG guest :\x01"
                             "DCC SEND a b.txt 3232235521 5001 6000000000\x01"));
}
